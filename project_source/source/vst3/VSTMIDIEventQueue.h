#pragma once

#include "pluginkernel/IMidiEventQueue.h"
#include "pluginkernel/MidiEventRecord.h"
#include "pluginterfaces/vst/IEventList.h"

#include <vector>

class PluginBase;

namespace Steinberg::Vst::Quillon
{

// Hands the current block's MIDI to the core frame by frame: the records made from MIDI proxy
// parameter changes at frame 0, then the host's note events at their sample offsets. The host's
// events are expected in ascending offset order. Audio thread only.
class VSTMIDIEventQueue : public IMidiEventQueue
{
public:
    explicit VSTMIDIEventQueue(PluginBase* core);
    ~VSTMIDIEventQueue() override;

    // Starts a block: the host's event list (may be null) from its first event.
    void setHostEvents(IEventList* events);

    // Drops the proxy records of the previous block.
    void clearProxyEvents() { proxyEvents.clear(); }
    // A record made from a MIDI proxy parameter change, delivered at frame 0 of this block. The
    // room for one record per proxy parameter is reserved up front, so this does not allocate.
    void addProxyEvent(const MidiEventRecord& record) { proxyEvents.push_back(record); }

    // True when the block has something to deliver: a proxy record or a host event with a valid
    // offset. Without either, every deliverEvents call of the block would do nothing.
    bool hasEventsToDeliver() const { return !proxyEvents.empty() || nextEventOffset != noEvent; }

    uint32_t eventCount() override;
    bool deliverEvents(uint32_t sampleOffset) override;

private:
    bool deliverHostEvent(const Event& event);

    // The sample offset of the host event at nextEventIndex, read once when the index moves, so
    // that a frame without an event costs one comparison; noEvent when there is none.
    static constexpr int64 noEvent = -1;
    int64 offsetAtIndex(int32 index) const;

    PluginBase* core;
    IEventList* hostEvents = nullptr;
    int32 nextEventIndex = 0;
    int64 nextEventOffset = noEvent;
    std::vector<MidiEventRecord> proxyEvents;
};

} // namespace Steinberg::Vst::Quillon
