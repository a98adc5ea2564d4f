#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vst3validate
{

/** A short stretch of a render kept as evidence: the output of every channel around the first bad
    frame, for the HTML report to draw. */
struct AudioPlot
{
    static constexpr std::int64_t kBefore = 192; ///< frames kept before the bad one
    static constexpr std::int64_t kAfter = 64;   ///< and after it

    std::string caption;
    std::int64_t firstFrame = 0; ///< frame number of the first kept sample
    std::int64_t badFrame = 0;
    int badChannel = 0;
    std::vector<std::vector<float>> channels;

    /** The stretch of `audio` (frames numbered from `frameOffset`) around `badFrame`. */
    static AudioPlot around(const std::string& caption, const std::vector<std::vector<float>>& audio,
                            std::int64_t badFrame, int badChannel, std::int64_t frameOffset = 0);
};

} // namespace vst3validate
