/*
 * Declares the host callbacks a controller uses to report parameter edits and to ask for a
 * restart, together with the bit flags that say what changed.
 */
#pragma once

#include "pluginterfaces/base/FUnknown.h"
#include "pluginterfaces/vst/VstTypes.h"

namespace Steinberg
{
namespace Vst
{

// Flags are OR'ed into restartComponent's int32, e.g. kParamValuesChanged | kLatencyChanged = 4 |
// 8 = 12.
enum RestartFlags
{
    kReloadComponent = 1 << 0,
    kIoChanged = 1 << 1,
    kParamValuesChanged = 1 << 2,
    kLatencyChanged = 1 << 3,
    kParamTitlesChanged = 1 << 4,
    kMidiCCAssignmentChanged = 1 << 5,
    kNoteExpressionChanged = 1 << 6,
    kIoTitlesChanged = 1 << 7,
    kPrefetchableSupportChanged = 1 << 8,
    kRoutingInfoChanged = 1 << 9
};

// The host's side of the controller. Every call belongs to the UI thread.
class IComponentHandler : public FUnknown
{
public:
    // beginEdit and endEdit bracket the performEdit calls for the same parameter id.
    virtual tresult PLUGIN_API beginEdit(ParamID id) = 0;
    virtual tresult PLUGIN_API performEdit(ParamID id, ParamValue valueNormalized) = 0;
    virtual tresult PLUGIN_API endEdit(ParamID id) = 0;
    virtual tresult PLUGIN_API restartComponent(int32 flags) = 0;

    SMTG_DECLARE_IID(0x93A0BEA3, 0x0BD045DB, 0x8E890B0C, 0xC1E46AC6)

protected:
    ~IComponentHandler() = default;
};

} // namespace Vst
} // namespace Steinberg
