#pragma once

#include "vstgui/lib/controls/CXYPad.h"

#include <cstdint>

namespace VSTGUI
{

// An XY pad whose two axes drive two parameters: the editor binds it under tagX and tagY, which
// the view factory takes from the pad's custom-view name. -1 leaves an axis unbound. Unlike the
// base pad, a press does not jump the handle to the pointer: it follows from the first movement.
class CXYPadEx : public CXYPad
{
public:
    explicit CXYPadEx(const CRect& size);

    CMouseEventResult onMouseDown(CPoint& where, const CButtonState& buttons) override;
    CMouseEventResult onMouseUp(CPoint& where, const CButtonState& buttons) override;

    int32_t tagX = -1;
    int32_t tagY = -1;
};

} // namespace VSTGUI
