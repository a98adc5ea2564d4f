#include "vst3/VSTMIDIEventQueue.h"

#include "pluginkernel/PluginBase.h"
#include "vst3/MidiProxies.h"

namespace Steinberg::Vst::Quillon
{

namespace
{
constexpr uint32_t noteOff = 128;
constexpr uint32_t noteOn = 144;
constexpr uint32_t polyPressure = 160;

// A normalized 0..1 event value as a 7-bit MIDI value, truncated. Values a host should never send
// (negative, NaN, above 1) are held to 0..127 rather than converted out of range.
uint32_t toMidiValue(float normalized)
{
    const float v = normalized * 127.f;
    if (!(v > 0.f))
        return 0;
    return v < 127.f ? static_cast<uint32_t>(v) : 127;
}
} // namespace

VSTMIDIEventQueue::VSTMIDIEventQueue(PluginBase* core_) : core(core_)
{
    proxyEvents.reserve(MidiProxies::count);
}

VSTMIDIEventQueue::~VSTMIDIEventQueue() = default;

void VSTMIDIEventQueue::setHostEvents(IEventList* events)
{
    hostEvents = events;
    nextEventIndex = 0;
    nextEventOffset = offsetAtIndex(0);
}

int64 VSTMIDIEventQueue::offsetAtIndex(int32 index) const
{
    Event event{};
    if (!hostEvents || hostEvents->getEvent(index, event) != kResultOk || event.sampleOffset < 0)
        return noEvent;
    return event.sampleOffset;
}

uint32_t VSTMIDIEventQueue::eventCount()
{
    if (!hostEvents)
        return 0;
    const int32 count = hostEvents->getEventCount();
    return count > 0 ? static_cast<uint32_t>(count) : 0;
}

bool VSTMIDIEventQueue::deliverEvents(uint32_t sampleOffset)
{
    if (sampleOffset == 0 && core)
        for (MidiEventRecord& record : proxyEvents)
            core->handleMidiEvent(record);

    // The host's list does not change during the block, so the event at nextEventIndex is due
    // exactly when its remembered offset is this one.
    if (nextEventOffset != static_cast<int64>(sampleOffset))
        return false;
    Event event{};
    if (hostEvents->getEvent(nextEventIndex, event) != kResultOk)
        return false;

    bool delivered = false;
    for (;;)
    {
        delivered |= deliverHostEvent(event);
        Event next{};
        if (hostEvents->getEvent(nextEventIndex + 1, next) != kResultOk)
            break; // the index stays on the last event, as delivered
        ++nextEventIndex;
        if (next.sampleOffset != event.sampleOffset)
        {
            nextEventOffset = next.sampleOffset < 0 ? noEvent : next.sampleOffset;
            break;
        }
        event = next;
    }
    return delivered;
}

bool VSTMIDIEventQueue::deliverHostEvent(const Event& event)
{
    MidiEventRecord record;
    record.sampleOffset = event.sampleOffset;
    const auto fill = [&record](uint32_t status, int16 channel, int16 pitch, float value)
    {
        record.message = status;
        record.channel = static_cast<uint32_t>(channel);
        record.data1 = static_cast<uint32_t>(pitch);
        record.data2 = toMidiValue(value);
    };
    switch (event.type)
    {
    case Event::kNoteOnEvent:
        fill(noteOn, event.noteOn.channel, event.noteOn.pitch, event.noteOn.velocity);
        break;
    case Event::kNoteOffEvent:
        fill(noteOff, event.noteOff.channel, event.noteOff.pitch, event.noteOff.velocity);
        break;
    case Event::kPolyPressureEvent:
        fill(polyPressure, event.polyPressure.channel, event.polyPressure.pitch, event.polyPressure.pressure);
        break;
    default:
        return false; // the core takes no other kind of event
    }
    if (!core)
        return false;
    core->handleMidiEvent(record);
    return true;
}

} // namespace Steinberg::Vst::Quillon
