#pragma once

#include "HostObject.h"

#include "pluginterfaces/vst/Event.h"
#include "pluginterfaces/vst/IEventList.h"

#include <cstdint>
#include <span>
#include <vector>

namespace vst3host
{

/** The events of one block (input or output), in fixed storage.

    The host side adds events in sample-offset order (an event goes after every event with the
    same or an earlier offset), as plug-ins expect; the plug-in's own addEvent (output events)
    appends. The payload of data events added by the host is copied into a byte pool sized at
    construction, so nothing allocates while processing. A full list answers kResultFalse;
    getEvent with a bad index answers kInvalidArgument. */
class EventList : public HostObject<Steinberg::Vst::IEventList>
{
public:
    EventList(Steinberg::int32 maxEvents, Steinberg::int32 dataPoolBytes);

    Steinberg::int32 PLUGIN_API getEventCount() override { return m_count; }
    Steinberg::tresult PLUGIN_API getEvent(Steinberg::int32 index, Steinberg::Vst::Event& e) override;
    Steinberg::tresult PLUGIN_API addEvent(Steinberg::Vst::Event& e) override;

    /** Host side: inserts in sample-offset order. */
    Steinberg::tresult add(const Steinberg::Vst::Event& e);

    Steinberg::tresult addNoteOn(Steinberg::int32 sampleOffset, Steinberg::int16 channel,
                                 Steinberg::int16 pitch, float velocity, Steinberg::int32 noteId = -1,
                                 Steinberg::int32 busIndex = 0);
    Steinberg::tresult addNoteOff(Steinberg::int32 sampleOffset, Steinberg::int16 channel,
                                  Steinberg::int16 pitch, float velocity = 0.0f, Steinberg::int32 noteId = -1,
                                  Steinberg::int32 busIndex = 0);
    /** A data event (SysEx by default); the bytes are copied into the list's pool. */
    Steinberg::tresult addData(Steinberg::int32 sampleOffset, std::span<const std::uint8_t> bytes,
                               Steinberg::uint32 type = Steinberg::Vst::DataEvent::kMidiSysEx,
                               Steinberg::int32 busIndex = 0);

    const Steinberg::Vst::Event& at(Steinberg::int32 index) const
    {
        return m_events[static_cast<std::size_t>(index)];
    }

    /** Empties the list and its data pool; keeps the storage. */
    void clear()
    {
        m_count = 0;
        m_poolUsed = 0;
    }

    Steinberg::int32 capacity() const { return static_cast<Steinberg::int32>(m_events.size()); }

private:
    std::vector<Steinberg::Vst::Event> m_events;
    Steinberg::int32 m_count = 0;
    std::vector<std::uint8_t> m_pool;
    std::size_t m_poolUsed = 0;
};

} // namespace vst3host
