/*
 * Keeps a fixed pool of parameter queues; the first m_count are in use, in the order their ids
 * were first added, and clear only resets that count. addParameterData resets and hands out the
 * next pooled queue, and add, find and lastValue build on it by linear search over the used
 * queues.
 */
#include "ParameterChanges.h"

#include <algorithm>

namespace vst3host
{

using namespace Steinberg;

ParameterChanges::ParameterChanges(int32 maxParameters, int32 maxPointsPerParameter)
{
    resize(maxParameters, maxPointsPerParameter);
}

void ParameterChanges::resize(int32 maxParameters, int32 maxPointsPerParameter)
{
    // Both sizes are raised to at least 1, so resize(0, 0) gives one queue of one point.
    m_pointsPerQueue = std::max(maxPointsPerParameter, 1);
    m_queues.clear();
    m_queues.reserve(static_cast<std::size_t>(std::max(maxParameters, 1)));
    for (int32 i = 0; i < std::max(maxParameters, 1); ++i)
        m_queues.push_back(ComPtr<ParamValueQueue>::adopt(new ParamValueQueue(m_pointsPerQueue)));
    m_count = 0;
}

Vst::IParamValueQueue* PLUGIN_API ParameterChanges::getParameterData(int32 index)
{
    if (index < 0 || index >= m_count)
        return nullptr;
    return m_queues[static_cast<std::size_t>(index)].get();
}

Vst::IParamValueQueue* PLUGIN_API ParameterChanges::addParameterData(const Vst::ParamID& id, int32& index)
{
    for (int32 i = 0; i < m_count; ++i)
    {
        if (m_queues[static_cast<std::size_t>(i)]->getParameterId() == id)
        {
            index = i;
            return m_queues[static_cast<std::size_t>(i)].get();
        }
    }
    // The pool size is the limit: once every queue is claimed, a new id gets null and index -1.
    if (m_count >= maxParameters())
    {
        index = -1;
        return nullptr;
    }
    ParamValueQueue* queue = m_queues[static_cast<std::size_t>(m_count)].get();
    queue->reset(id);
    index = m_count++;
    return queue;
}

tresult ParameterChanges::add(Vst::ParamID id, int32 sampleOffset, Vst::ParamValue value)
{
    int32 index = -1;
    // The queue is claimed before the point is added, so if addPoint then fails (negative offset
    // or full queue) the id stays listed with the points it had, possibly none.
    Vst::IParamValueQueue* queue = addParameterData(id, index);
    if (queue == nullptr)
        return kResultFalse;
    int32 pointIndex = -1;
    return queue->addPoint(sampleOffset, value, pointIndex);
}

ParamValueQueue* ParameterChanges::find(Vst::ParamID id) const
{
    for (int32 i = 0; i < m_count; ++i)
        if (m_queues[static_cast<std::size_t>(i)]->getParameterId() == id)
            return m_queues[static_cast<std::size_t>(i)].get();
    return nullptr;
}

bool ParameterChanges::lastValue(Vst::ParamID id, Vst::ParamValue& value) const
{
    ParamValueQueue* queue = find(id);
    if (queue == nullptr || queue->getPointCount() == 0)
        return false;
    // Points are sorted by offset, so the last one is the latest value in the block.
    int32 offset = 0;
    return queue->getPoint(queue->getPointCount() - 1, offset, value) == kResultOk;
}

} // namespace vst3host
