/*
 * Holds one block's events in storage sized at construction. Host-side adders build a zeroed Event
 * with makeEvent and insert it in sample-offset order through add, while the plug-in's addEvent
 * appends. Data event payloads are copied into a pool that is never resized, so the bytes pointer
 * stored in each event stays valid until clear.
 */
#include "EventList.h"

#include <algorithm>
#include <cstring>

namespace vst3host
{

using namespace Steinberg;

// At least one event slot is always made, and a negative pool size gives an empty pool.
EventList::EventList(int32 maxEvents, int32 dataPoolBytes)
    : m_events(static_cast<std::size_t>(std::max(maxEvents, 1))),
      m_pool(static_cast<std::size_t>(std::max(dataPoolBytes, 0)))
{
}

tresult PLUGIN_API EventList::getEvent(int32 index, Vst::Event& e)
{
    if (index < 0 || index >= m_count)
        return kInvalidArgument;
    e = m_events[static_cast<std::size_t>(index)];
    return kResultOk;
}

tresult PLUGIN_API EventList::addEvent(Vst::Event& e)
{
    if (m_count >= capacity())
        return kResultFalse;
    m_events[static_cast<std::size_t>(m_count++)] = e;
    return kResultOk;
}

tresult EventList::add(const Vst::Event& e)
{
    if (m_count >= capacity())
        return kResultFalse;
    const auto begin = m_events.begin();
    const auto end = begin + m_count;
    // upper_bound finds the first event with a later offset, so equal offsets keep insertion
    // order. With offsets 0, 10, 10, 20, a new 10 goes at index 3. Moving one past end stays in
    // bounds because m_count < capacity.
    const auto at =
        std::upper_bound(begin, end, e.sampleOffset,
                         [](int32 offset, const Vst::Event& x) { return offset < x.sampleOffset; });
    std::move_backward(at, end, end + 1);
    *at = e;
    ++m_count;
    return kResultOk;
}

namespace
{

Vst::Event makeEvent(int32 sampleOffset, int32 busIndex, Vst::Event::EventTypes type)
{
    Vst::Event e;
    // Zeroing the whole event clears the fields the add methods leave unset, such as flags and
    // ppqPosition.
    std::memset(&e, 0, sizeof e);
    e.busIndex = busIndex;
    e.sampleOffset = sampleOffset;
    e.type = static_cast<uint16>(type);
    return e;
}

} // namespace

tresult EventList::addNoteOn(int32 sampleOffset, int16 channel, int16 pitch, float velocity, int32 noteId,
                             int32 busIndex)
{
    Vst::Event e = makeEvent(sampleOffset, busIndex, Vst::Event::kNoteOnEvent);
    e.noteOn.channel = channel;
    e.noteOn.pitch = pitch;
    e.noteOn.velocity = velocity;
    e.noteOn.noteId = noteId;
    return add(e);
}

tresult EventList::addNoteOff(int32 sampleOffset, int16 channel, int16 pitch, float velocity, int32 noteId,
                              int32 busIndex)
{
    Vst::Event e = makeEvent(sampleOffset, busIndex, Vst::Event::kNoteOffEvent);
    e.noteOff.channel = channel;
    e.noteOff.pitch = pitch;
    e.noteOff.velocity = velocity;
    e.noteOff.noteId = noteId;
    return add(e);
}

tresult EventList::addData(int32 sampleOffset, std::span<const std::uint8_t> bytes, uint32 type,
                           int32 busIndex)
{
    // Both limits are checked before anything is copied, so a full list uses no pool bytes, and
    // the later add cannot fail on capacity.
    if (m_count >= capacity() || bytes.size() > m_pool.size() - m_poolUsed)
        return kResultFalse;
    std::uint8_t* copy = m_pool.data() + m_poolUsed;
    // memcpy is skipped for an empty span, whose data() may be null.
    if (!bytes.empty())
        std::memcpy(copy, bytes.data(), bytes.size());
    m_poolUsed += bytes.size();

    Vst::Event e = makeEvent(sampleOffset, busIndex, Vst::Event::kDataEvent);
    e.data.size = static_cast<uint32>(bytes.size());
    e.data.type = type;
    e.data.bytes = copy;
    return add(e);
}

} // namespace vst3host
