/*
 * Fills a plug-in bus's channel buffers for one block from a file's channels, either averaging
 * them into a mono bus or cycling through them; an empty file or a non-positive frame count leaves
 * the bus untouched.
 */
#include "ChannelMapper.h"

#include <algorithm>

namespace vst3tool
{

void ChannelMapper::fit(const std::vector<std::vector<float>>& file, std::vector<float*>& bus, int frames)
{
    const auto fileChannels = file.size();
    if (fileChannels == 0 || frames <= 0)
        return;

    if (bus.size() == 1 && fileChannels > 1)
    {
        // For a mono bus fed by several channels, each frame is the mean; file samples 0.2 and 0.6
        // give 0.4.
        const float scale = 1.0f / static_cast<float>(fileChannels);
        for (int i = 0; i < frames; ++i)
        {
            float sum = 0.0f;
            for (const auto& channel : file)
                sum += channel[static_cast<std::size_t>(i)];
            bus[0][i] = sum * scale;
        }
        return;
    }
    for (std::size_t b = 0; b < bus.size(); ++b)
        std::copy_n(file[b % fileChannels].data(), frames, bus[b]);
}

} // namespace vst3tool
