#pragma once

#include "vstgui/lib/controls/CXYPad.h"

namespace VSTGUI
{

// An XY pad whose two axes drive two parameters: the editor binds it under tagX and tagY, which
// the view factory takes from the pad's custom-view name. -1 leaves an axis unbound.
class CXYPadEx : public CXYPad
{
public:
    explicit CXYPadEx(const CRect& size);

    int32_t tagX = -1;
    int32_t tagY = -1;
};

} // namespace VSTGUI
