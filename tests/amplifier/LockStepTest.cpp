// Both chains in lock-step (packed lanes, and the scalar lanes other processors take) must give
// exactly the samples of the left chain followed by the right chain. Three cores receive the same
// random settings, random input with the awkward values mixed in, odd block sizes and parameter
// changes between and inside buffers; every output sample is compared bit for bit.

#include "BareLockStepAmplifier.h"
#include "ChainScheduleSelector.h"
#include "CoreRunner.h"
#include "pluginkernel/DenormalFlushScope.h"

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cstdint>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace
{

using Schedule = ChainScheduleSelector::Schedule;

constexpr std::array kSchedules = {Schedule::Sequential, Schedule::LockStep, Schedule::LockStepScalar};

struct LockStepCase
{
    const char* name;
    ChannelLayout layout;
    bool flushDenormals; // as the shell processes, or with the processor's default mode
    double sampleRate;
};

const LockStepCase kCases[] = {
    {"StereoFlushed", {2, 2}, true, 48000.0},
    {"StereoUnflushed", {2, 2}, false, 44100.0},
    {"MonoInStereoOut", {1, 2}, true, 96000.0},
};

// Mostly audio from quiet to far past the valve tables, with runs of denormal-range, below-squelch,
// signed-zero, NaN and infinite samples.
std::vector<float> randomInput(std::mt19937& rng, std::size_t frames)
{
    std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
    std::uniform_int_distribution<int> kind(0, 15);
    const float awkward[] = {1e-40f,
                             -1e-40f,
                             5e-13f,
                             -0.0f,
                             0.0f,
                             std::numeric_limits<float>::quiet_NaN(),
                             std::numeric_limits<float>::infinity(),
                             -std::numeric_limits<float>::infinity(),
                             std::numeric_limits<float>::max(),
                             std::numeric_limits<float>::denorm_min()};
    std::uniform_int_distribution<std::size_t> pick(0, std::size(awkward) - 1);
    std::vector<float> s(frames);
    float scale = 0.5f;
    for (std::size_t n = 0; n < frames; ++n)
    {
        if (n % 256 == 0)
            scale = std::array{1e-9f, 1e-3f, 0.1f, 0.5f, 4.0f}[static_cast<std::size_t>(kind(rng)) % 5];
        const int k = kind(rng);
        s[n] = k == 0 ? awkward[pick(rng)] : (k == 1 ? unit(rng) * 1e-38f : unit(rng) * scale);
    }
    return s;
}

// Every parameter to a random normalized value, the power on and the output in stereo so both
// chains run.
void randomSettings(std::mt19937& rng, std::array<CoreRunner, 3>& runners, bool all)
{
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    const auto& parameters = runners[0].core.parameters;
    for (const auto& p : parameters)
    {
        const double u = unit(rng);
        if (!all && u > 0.2)
            continue;
        const double normalized = unit(rng);
        for (CoreRunner& r : runners)
            r.core.setParameterNormalized(static_cast<uint32_t>(p->id), normalized, true);
    }
    for (CoreRunner& r : runners)
    {
        r.set(controlID::m_uPowerOnOff, 1.0);
        r.set(controlID::m_uOutputChannel, 0.0);
    }
}

class LockStep : public ::testing::TestWithParam<LockStepCase>
{
};

TEST_P(LockStep, EqualsSequentialChainsBitForBit)
{
    const LockStepCase& c = GetParam();
    std::mt19937 rng(20261213u);
    std::uniform_int_distribution<uint32_t> blockSize(1, 97);

    for (int round = 0; round < 8; ++round)
    {
        std::array<CoreRunner, 3> runners{CoreRunner(c.sampleRate), CoreRunner(c.sampleRate),
                                          CoreRunner(c.sampleRate)};
        for (std::size_t i = 0; i < runners.size(); ++i)
            ChainScheduleSelector::select(runners[i].core, kSchedules[i]);
        randomSettings(rng, runners, true);
        for (CoreRunner& r : runners)
            r.sync();

        std::size_t mismatches = 0;
        std::size_t frame = 0;
        for (int part = 0; part < 12; ++part)
        {
            const std::size_t frames = 1 + (blockSize(rng) * 13) % 800;
            Channels input;
            for (int32_t ch = 0; ch < c.layout.inputFormat; ++ch)
                input.push_back(randomInput(rng, frames));
            // Odd block sizes, cycled; some changes land on a full sync inside this part, and the
            // smoothed controls glide across its blocks.
            const std::vector<uint32_t> blocks = {blockSize(rng) | 1u, blockSize(rng) | 1u, blockSize(rng)};
            std::array<Channels, 3> outputs;
            for (std::size_t i = 0; i < runners.size(); ++i)
            {
                std::optional<DenormalFlushScope> flush;
                if (c.flushDenormals)
                    flush.emplace();
                outputs[i] = runners[i].render(input, c.layout, 2, blocks);
            }
            for (std::size_t i = 1; i < runners.size(); ++i)
                for (std::size_t ch = 0; ch < 2; ++ch)
                    for (std::size_t n = 0; n < frames; ++n)
                        if (std::bit_cast<uint32_t>(outputs[i][ch][n]) !=
                                std::bit_cast<uint32_t>(outputs[0][ch][n]) &&
                            mismatches++ == 0)
                            ADD_FAILURE() << "schedule " << i << ", round " << round << ", channel " << ch
                                          << ", frame " << frame + n << ": " << outputs[i][ch][n]
                                          << " instead of " << outputs[0][ch][n];
            frame += frames;
            randomSettings(rng, runners, false);
        }
        EXPECT_EQ(mismatches, 0u) << "round " << round;
    }
}

// The lock-step bare loop the benchmark measures against the sequential one.
TEST(BareLockStep, EqualsSequentialBareLoopBitForBit)
{
    const DenormalFlushScope flushDenormals;
    std::mt19937 rng(7u);
    const std::vector<float> inL = goldenInput(), inR = randomInput(rng, inL.size());
    bare::Settings settings;
    settings.trimR = static_cast<float>(3.7);
    settings.gain = static_cast<float>(0.9);
    settings.push2 = static_cast<float>(1.8);
    settings.bass = true;
    bare::Amplifier sequential(settings, 44100);
    bare::LockStepAmplifier lockStep(sequential);
    Channels expected(2, std::vector<float>(inL.size())), actual = expected;
    sequential.process(inL.data(), inR.data(), expected[0].data(), expected[1].data(), inL.size());
    lockStep.process(inL.data(), inR.data(), actual[0].data(), actual[1].data(), inL.size());
    for (std::size_t ch = 0; ch < 2; ++ch)
        for (std::size_t n = 0; n < inL.size(); ++n)
            ASSERT_EQ(std::bit_cast<uint32_t>(actual[ch][n]), std::bit_cast<uint32_t>(expected[ch][n]))
                << "channel " << ch << ", frame " << n;
}

INSTANTIATE_TEST_SUITE_P(Cases, LockStep, ::testing::ValuesIn(kCases),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

} // namespace
