#pragma once

#include <vector>

namespace vst3tool
{

/** Fits a file's channels to a plug-in bus's channels for one block, as a DAW routes a track
    into an insert:
    - same count: channel by channel;
    - a mono file: its channel into every bus channel;
    - a mono bus: the average of all file channels;
    - otherwise: the first channels of the file, repeated in order when the bus has more. */
class ChannelMapper
{
public:
    /** Writes `frames` samples into each of `bus` (one vector per bus channel, each at least
        `frames` long) from `file` (one vector per file channel). Leaves the rest of each bus
        vector untouched. */
    static void fit(const std::vector<std::vector<float>>& file, std::vector<float*>& bus, int frames);
};

} // namespace vst3tool
