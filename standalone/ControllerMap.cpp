/*
 * Builds a 16-channel table of parameter ids from the plug-in's MIDI mapping once, then translates
 * each raw message with one look-up. Control changes index it by controller number, while channel
 * pressure and pitch bend use the VST 3 after-touch and pitch-bend controller numbers. Slots
 * without a mapping hold kNone.
 */
#include "ControllerMap.h"

#include "PluginInstance.h"

#include "pluginterfaces/vst/ControllerNumbers.h"

namespace marrowtone
{

ControllerMap::ControllerMap()
{
    for (auto& channel : m_ids)
        channel.fill(kNone);
}

ControllerMap::ControllerMap(const vst3host::PluginInstance& plugin) : ControllerMap()
{
    // Without a MIDI mapping every slot stays kNone.
    if (!plugin.midiMapping())
        return;
    for (int channel = 0; channel < 16; ++channel)
        for (int controller = 0; controller < kControllers; ++controller)
            if (auto id =
                    plugin.midiControllerAssignment(0, static_cast<Steinberg::int16>(channel),
                                                    static_cast<Steinberg::Vst::CtrlNumber>(controller)))
                m_ids[channel][controller] = *id;
}

ControllerMap::Change ControllerMap::translate(const std::uint8_t* message, std::size_t size) const
{
    Change change;
    if (size < 2)
        return change;
    // The low nibble gives channels 0 to 15, which always fall inside the table.
    const int status = message[0] & 0xF0;
    const int channel = message[0] & 0x0F;
    switch (status)
    {
    case 0xB0: // control change
        if (size >= 3 && message[1] < 128)
        {
            change.id = m_ids[channel][message[1]];
            // Seven-bit values scale to 0..1: 127 gives 1.0 and 64 gives about 0.504.
            change.value = (message[2] & 0x7F) / 127.0;
        }
        break;
    case 0xD0: // channel pressure
        change.id = m_ids[channel][Steinberg::Vst::kAfterTouch];
        change.value = (message[1] & 0x7F) / 127.0;
        break;
    case 0xE0: // pitch bend, 14 bits, centre 8192
        if (size >= 3)
        {
            change.id = m_ids[channel][Steinberg::Vst::kPitchBend];
            // The first data byte is the low seven bits: 0x00, 0x40 gives 8192 / 16383, about
            // 0.50003, and 0x7F, 0x7F gives 1.0.
            change.value = ((message[1] & 0x7F) | (message[2] & 0x7F) << 7) / 16383.0;
        }
        break;
    default:
        break;
    }
    return change;
}

Steinberg::Vst::ParamID ControllerMap::assignment(int channel, int controller) const
{
    // Out-of-range indexes answer kNone instead of reading outside the table.
    if (channel < 0 || channel >= 16 || controller < 0 || controller >= kControllers)
        return kNone;
    return m_ids[channel][controller];
}

int ControllerMap::mappedCount() const
{
    int count = 0;
    for (const auto& channel : m_ids)
        for (auto id : channel)
            count += id != kNone ? 1 : 0;
    return count;
}

} // namespace marrowtone
