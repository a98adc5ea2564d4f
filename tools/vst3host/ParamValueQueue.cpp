/*
 * Stores one parameter's points in a preallocated vector; only the first m_count entries are used,
 * sorted by offset, and reset reuses them for another parameter.
 */
#include "ParamValueQueue.h"

#include <algorithm>

namespace vst3host
{

using namespace Steinberg;

// A capacity of 0 or less still gets one slot.
ParamValueQueue::ParamValueQueue(int32 capacity) : m_points(static_cast<std::size_t>(std::max(capacity, 1)))
{
}

tresult PLUGIN_API ParamValueQueue::getPoint(int32 index, int32& sampleOffset, Vst::ParamValue& value)
{
    if (index < 0 || index >= m_count)
        return kInvalidArgument;
    const Point& point = m_points[static_cast<std::size_t>(index)];
    sampleOffset = point.sampleOffset;
    value = point.value;
    return kResultOk;
}

tresult PLUGIN_API ParamValueQueue::addPoint(int32 sampleOffset, Vst::ParamValue value, int32& index)
{
    if (sampleOffset < 0)
        return kInvalidArgument;

    const auto begin = m_points.begin();
    const auto end = begin + m_count;
    const auto at = std::lower_bound(begin, end, sampleOffset,
                                     [](const Point& p, int32 offset) { return p.sampleOffset < offset; });
    // This check comes before the capacity check, so a full queue still takes a new value at an
    // offset it already holds.
    if (at != end && at->sampleOffset == sampleOffset)
    {
        at->value = value;
        index = static_cast<int32>(at - begin);
        return kResultOk;
    }
    if (m_count >= capacity())
        return kResultFalse;

    // There is room for the shift because m_count is below capacity; e.g. with points at 0 and 64,
    // adding 32 moves 64 to slot 2 and returns index 1.
    std::move_backward(at, end, end + 1);
    *at = Point{sampleOffset, value};
    ++m_count;
    index = static_cast<int32>(at - begin);
    return kResultOk;
}

void ParamValueQueue::reset(Vst::ParamID id)
{
    m_id = id;
    m_count = 0;
}

} // namespace vst3host
