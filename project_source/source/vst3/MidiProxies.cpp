/*
 * Turns MIDI proxy parameters into titles and MIDI records. The index past firstId picks channel
 * pressure, pitch bend or a control change, and the normalized value is scaled into that message's
 * data range.
 */
#include "vst3/MidiProxies.h"

namespace Steinberg::Vst::Quillon::MidiProxies
{

namespace
{
constexpr uint32_t controlChange = 176;
constexpr uint32_t channelPressureStatus = 208;
constexpr uint32_t pitchBendStatus = 224;

// Truncates v * scale into 0..limit; values outside 0..1 (or NaN) cannot push it out of range.
uint32_t scaled(ParamValue v, double scale, uint32_t limit)
{
    const double x = v * scale;
    if (!(x > 0.0))
        return 0;
    return x < static_cast<double>(limit) ? static_cast<uint32_t>(x) : limit;
}
} // namespace

std::string title(int32 index)
{
    if (index == channelPressure)
        return "midiAT";
    if (index == pitchBend)
        return "midiPB";
    return "midiCC_" + std::to_string(index);
}

MidiEventRecord recordFor(ParamID id, ParamValue v)
{
    MidiEventRecord record;
    const auto index = static_cast<int32>(id - firstId);
    if (index == channelPressure)
    {
        record.message = channelPressureStatus;
        record.data1 = scaled(v, 127.0, 127);
    }
    else if (index == pitchBend)
    {
        // v = 0.5 gives 8192: data1 = 8192 & 0x7F = 0 and data2 = 64, the centre of the bend
        // range.
        const uint32_t bend = scaled(v, 16384.0, 16383);
        record.message = pitchBendStatus;
        record.data1 = bend & 0x7F;
        record.data2 = (bend >> 7) & 0x7F;
    }
    else
    {
        record.message = controlChange;
        record.data1 = static_cast<uint32_t>(index);
        // Truncates rather than rounds: v = 0.5 gives 63 (63.5 cut), and only v = 1 reaches 127.
        record.data2 = scaled(v, 127.0, 127);
    }
    return record;
}

} // namespace Steinberg::Vst::Quillon::MidiProxies
