/*
 * Declares a controller extension. The host sets one of three KnobModes for knob handling and asks
 * the controller to open help or an about box; both of those calls take a TBool onlyCheck.
 */
#pragma once

#include "pluginterfaces/base/FUnknown.h"
#include "pluginterfaces/vst/VstTypes.h"

namespace Steinberg
{
namespace Vst
{

enum KnobModes
{
    kCircularMode = 0,
    kRelativCircularMode,
    kLinearMode
};

// Controller extension: knob mode, help and about box.
class IEditController2 : public FUnknown
{
public:
    virtual tresult PLUGIN_API setKnobMode(KnobMode mode) = 0;
    virtual tresult PLUGIN_API openHelp(TBool onlyCheck) = 0;
    virtual tresult PLUGIN_API openAboutBox(TBool onlyCheck) = 0;

    SMTG_DECLARE_IID(0x7F4EFE59, 0xF3204967, 0xAC27A3AE, 0xAFB63038)

protected:
    ~IEditController2() = default;
};

} // namespace Vst
} // namespace Steinberg
