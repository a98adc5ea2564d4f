#pragma once

#include "pluginterfaces/base/Types.h"

namespace vst3host
{

/** How a PluginInstance is brought up and how much it can carry per block. */
struct InstanceOptions
{
    /** Single-component plug-ins: also initialize and terminate through the controller pointer,
        as a common Linux host does (so each runs twice). */
    bool initializeControllerTwice = true;
    /** Per-block capacity of the host's parameter-change and event lists. */
    Steinberg::int32 maxPointsPerParameter = 64;
    Steinberg::int32 maxEvents = 1024;
    Steinberg::int32 eventDataBytes = 64 * 1024;
};

} // namespace vst3host
