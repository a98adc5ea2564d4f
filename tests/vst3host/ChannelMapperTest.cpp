/*
 * Tests ChannelMapper::fit, which copies a block of file channels onto a different number of bus
 * channels. Every file channel holds a constant value, so the value a bus channel ends up with
 * shows which file channels reached it. Each case gives the counts and the expected value per bus
 * channel.
 */
#include "ChannelMapper.h"

#include <gtest/gtest.h>

#include <vector>

namespace vst3tool
{
namespace
{

struct MapCase
{
    const char* name;
    int fileChannels;
    int busChannels;
    std::vector<float> expected; ///< the first sample of each bus channel
};

void PrintTo(const MapCase& c, std::ostream* os)
{
    *os << c.name;
}

class ChannelMapperFits : public ::testing::TestWithParam<MapCase>
{
};

TEST_P(ChannelMapperFits, FileChannelsOntoBusChannels)
{
    const MapCase& c = GetParam();
    constexpr int kFrames = 3;
    // File channel n holds the value n + 1 in every frame.
    std::vector<std::vector<float>> file;
    for (int n = 0; n < c.fileChannels; ++n)
        file.emplace_back(kFrames, static_cast<float>(n + 1));
    // Each bus channel has one frame more than the block, preset to -9, to catch writes past
    // kFrames.
    std::vector<std::vector<float>> bus(static_cast<std::size_t>(c.busChannels),
                                        std::vector<float>(kFrames + 1, -9.0f));
    std::vector<float*> pointers;
    for (auto& channel : bus)
        pointers.push_back(channel.data());

    ChannelMapper::fit(file, pointers, kFrames);

    ASSERT_EQ(c.expected.size(), bus.size());
    for (std::size_t b = 0; b < bus.size(); ++b)
    {
        for (int i = 0; i < kFrames; ++i)
            EXPECT_EQ(bus[b][static_cast<std::size_t>(i)], c.expected[b])
                << "bus channel " << b << ", frame " << i;
        EXPECT_EQ(bus[b][kFrames], -9.0f) << "nothing written past the block";
    }
}

// Fewer bus channels average their file channels: 2 -> 1 gives (1 + 2) / 2 = 1.5, and 3 -> 1 gives
// (1 + 2 + 3) / 3 = 2. With 3 -> 2 the first two are taken, and 2 -> 4 repeats the file channels
// in turn.
INSTANTIATE_TEST_SUITE_P(Cases, ChannelMapperFits,
                         ::testing::Values(MapCase{"MonoToMono", 1, 1, {1}},
                                           MapCase{"MonoToStereo", 1, 2, {1, 1}},
                                           MapCase{"StereoToStereo", 2, 2, {1, 2}},
                                           MapCase{"StereoToMonoAverages", 2, 1, {1.5f}},
                                           MapCase{"ThreeToMonoAverages", 3, 1, {2}},
                                           MapCase{"ThreeToStereoTakesTheFirst", 3, 2, {1, 2}},
                                           MapCase{"StereoToFourRepeats", 2, 4, {1, 2, 1, 2}}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

} // namespace
} // namespace vst3tool
