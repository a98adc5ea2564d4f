#pragma once

#include "ComPtr.h"
#include "HostObject.h"
#include "ParamValueQueue.h"

#include "pluginterfaces/vst/IParameterChanges.h"

#include <vector>

namespace vst3host
{

/** The parameter changes of one block (input or output), in fixed storage.

    Holds up to `maxParameters` queues of `maxPointsPerParameter` points each, created up front;
    clear() keeps them, so filling the list before process and the plug-in adding output changes
    during process never allocate. addParameterData returns the existing queue of an id or takes
    a free one; with none left it answers null and index -1. Queues are borrowed by the plug-in. */
class ParameterChanges : public HostObject<Steinberg::Vst::IParameterChanges>
{
public:
    ParameterChanges(Steinberg::int32 maxParameters, Steinberg::int32 maxPointsPerParameter);

    Steinberg::int32 PLUGIN_API getParameterCount() override { return m_count; }
    Steinberg::Vst::IParamValueQueue* PLUGIN_API getParameterData(Steinberg::int32 index) override;
    Steinberg::Vst::IParamValueQueue* PLUGIN_API addParameterData(const Steinberg::Vst::ParamID& id,
                                                                  Steinberg::int32& index) override;

    /** Host side: one automation point for `id` at `sampleOffset`. kResultFalse when the list or
        the parameter's queue is full. */
    Steinberg::tresult add(Steinberg::Vst::ParamID id, Steinberg::int32 sampleOffset,
                           Steinberg::Vst::ParamValue value);

    /** The queue of `id`, or null. */
    ParamValueQueue* find(Steinberg::Vst::ParamID id) const;

    /** The last value of `id` in this block (what most processors apply), if it has a point. */
    bool lastValue(Steinberg::Vst::ParamID id, Steinberg::Vst::ParamValue& value) const;

    void clear() { m_count = 0; }

    Steinberg::int32 maxParameters() const { return static_cast<Steinberg::int32>(m_queues.size()); }
    Steinberg::int32 maxPointsPerParameter() const { return m_pointsPerQueue; }

    /** Re-creates the storage (allocates: call only while not processing). */
    void resize(Steinberg::int32 maxParameters, Steinberg::int32 maxPointsPerParameter);

private:
    std::vector<ComPtr<ParamValueQueue>> m_queues;
    Steinberg::int32 m_pointsPerQueue = 0;
    Steinberg::int32 m_count = 0;
};

} // namespace vst3host
