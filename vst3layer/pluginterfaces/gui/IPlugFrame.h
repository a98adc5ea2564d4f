#pragma once

#include "pluginterfaces/base/FUnknown.h"
#include "pluginterfaces/gui/ViewRect.h"

namespace Steinberg
{

class IPlugView;

// The host's side of an embedded view: the view asks it for a new size.
class IPlugFrame : public FUnknown
{
public:
    virtual tresult PLUGIN_API resizeView(IPlugView* view, ViewRect* newSize) = 0;

    SMTG_DECLARE_IID(0x367FAF01, 0xAFA94693, 0x8D4DA2A0, 0xED0882A3)

protected:
    ~IPlugFrame() = default;
};

} // namespace Steinberg
