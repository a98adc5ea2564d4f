#pragma once

#include "HostObject.h"

#include "pluginterfaces/vst/IParamValueQueue.h"

#include <vector>

namespace vst3host
{

/** The automation points of one parameter within a block, in fixed storage.

    Points stay sorted by sample offset; a point at an offset that already has one replaces its
    value. Capacity is set at construction and never grows, so adding points (from the host before
    process, or from the plug-in during process) never allocates. A full queue answers
    kResultFalse; a negative offset is kInvalidArgument. */
class ParamValueQueue : public HostObject<Steinberg::Vst::IParamValueQueue>
{
public:
    struct Point
    {
        Steinberg::int32 sampleOffset;
        Steinberg::Vst::ParamValue value;
    };

    explicit ParamValueQueue(Steinberg::int32 capacity);

    Steinberg::Vst::ParamID PLUGIN_API getParameterId() override { return m_id; }
    Steinberg::int32 PLUGIN_API getPointCount() override { return m_count; }
    Steinberg::tresult PLUGIN_API getPoint(Steinberg::int32 index, Steinberg::int32& sampleOffset,
                                           Steinberg::Vst::ParamValue& value) override;
    Steinberg::tresult PLUGIN_API addPoint(Steinberg::int32 sampleOffset, Steinberg::Vst::ParamValue value,
                                           Steinberg::int32& index) override;

    /** Empties the queue and gives it to another parameter; keeps the storage. */
    void reset(Steinberg::Vst::ParamID id);

    Steinberg::int32 capacity() const { return static_cast<Steinberg::int32>(m_points.size()); }

private:
    Steinberg::Vst::ParamID m_id = Steinberg::Vst::kNoParamId;
    std::vector<Point> m_points;
    Steinberg::int32 m_count = 0;
};

} // namespace vst3host
