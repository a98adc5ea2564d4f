#pragma once

#include "pluginterfaces/base/FUnknown.h"
#include "pluginterfaces/vst/ControllerNumbers.h"

namespace Steinberg
{
namespace Vst
{

// Controller extension: which parameter a MIDI controller drives.
class IMidiMapping : public FUnknown
{
public:
    virtual tresult PLUGIN_API getMidiControllerAssignment(int32 busIndex, int16 channel,
                                                           CtrlNumber midiControllerNumber, ParamID& id) = 0;

    SMTG_DECLARE_IID(0xDF0FF9F7, 0x49B74669, 0xB63AB732, 0x7ADBF5E5)

protected:
    ~IMidiMapping() = default;
};

} // namespace Vst
} // namespace Steinberg
