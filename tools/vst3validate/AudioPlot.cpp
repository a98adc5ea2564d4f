/*
 * Cuts the frames around a bad frame out of every channel of a render, clamped to the audio
 * actually held, so a report can draw them.
 */
#include "AudioPlot.h"

#include <algorithm>

namespace vst3validate
{

AudioPlot AudioPlot::around(const std::string& caption, const std::vector<std::vector<float>>& audio,
                            std::int64_t badFrame, int badChannel, std::int64_t frameOffset)
{
    AudioPlot plot;
    plot.caption = caption;
    plot.badFrame = badFrame;
    plot.badChannel = badChannel;
    const std::int64_t frames = audio.empty() ? 0 : static_cast<std::int64_t>(audio[0].size());
    const std::int64_t local = badFrame - frameOffset;
    // Example: badFrame 1000, frameOffset 512 and 1024 frames give local 488, begin 296, end 553
    // and firstFrame 808.
    const std::int64_t begin = std::clamp<std::int64_t>(local - kBefore, 0, frames);
    const std::int64_t end = std::clamp<std::int64_t>(local + kAfter + 1, begin, frames);
    plot.firstFrame = frameOffset + begin;
    // The per-channel min keeps a channel shorter than the first inside its own bounds.
    for (const auto& channel : audio)
        plot.channels.emplace_back(
            channel.begin() + std::min<std::int64_t>(begin, static_cast<std::int64_t>(channel.size())),
            channel.begin() + std::min<std::int64_t>(end, static_cast<std::int64_t>(channel.size())));
    return plot;
}

} // namespace vst3validate
