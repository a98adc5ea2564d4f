#pragma once

#include "pluginkernel/MidiEventRecord.h"
#include "pluginterfaces/vst/VstTypes.h"

#include <string>

namespace Steinberg::Vst::Quillon::MidiProxies
{

// The controller parameters that stand for MIDI input: ids 1000 to 1127 for control changes 0 to
// 127, 1128 for channel pressure and 1129 for pitch bend. Hosts map incoming controllers onto them
// (IMidiMapping); their changes reach the core as MIDI records.
constexpr ParamID firstId = 1000;
constexpr int32 count = 130;
constexpr int32 channelPressure = 128;
constexpr int32 pitchBend = 129;

constexpr bool contains(ParamID id)
{
    return id >= firstId && id < firstId + static_cast<ParamID>(count);
}

// "midiCC_<n>" for controllers 0 to 127, "midiAT", "midiPB".
std::string title(int32 index);

// Default normalized value: 1 for controller 7 (channel volume), 0 otherwise.
constexpr ParamValue defaultValue(int32 index)
{
    return index == 7 ? 1.0 : 0.0;
}

// The MIDI record for a proxy parameter at normalized value v, at sample offset 0 on channel 0.
MidiEventRecord recordFor(ParamID id, ParamValue v);

} // namespace Steinberg::Vst::Quillon::MidiProxies
