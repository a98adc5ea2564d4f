// The whole core, driven through the kernel's buffer driver as a host would, must produce exactly
// the samples of the bare transcription of the chains (bench/amplifier/BareAmplifier.h), whose
// networks and stages are checked against the circuit values in CircuitNetworksTest and
// TubeStageTest. Any change of arithmetic order, grouping or rounding in the product shows here.

#include "BareAmplifier.h"
#include "CoreRunner.h"
#include "pluginkernel/DenormalFlushScope.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

namespace
{

struct GoldenCase
{
    const char* name;
    std::vector<std::pair<controlID, double>> controls;
    double sampleRate = 48000.0;
};

// The core sees every control value through a float.
double asStored(double v)
{
    return static_cast<float>(v);
}

bare::Settings bareSettingsFor(const GoldenCase& c)
{
    bare::Settings s;
    for (const auto& [id, v] : c.controls)
    {
        switch (id)
        {
        case controlID::m_dTrim:
            s.trim = asStored(v);
            break;
        case controlID::m_dGain:
            s.gain = asStored(v);
            break;
        case controlID::m_dTone:
            s.tone = asStored(v);
            break;
        case controlID::m_dVolume:
            s.volume = asStored(v);
            break;
        case controlID::m_dTrimR:
            s.trimR = asStored(v);
            break;
        case controlID::m_dGainR:
            s.gainR = asStored(v);
            break;
        case controlID::m_dToneR:
            s.toneR = asStored(v);
            break;
        case controlID::m_dVolumeR:
            s.volumeR = asStored(v);
            break;
        case controlID::m_dLS1Push:
            s.push1 = asStored(v);
            break;
        case controlID::m_dLS2Push:
            s.push2 = asStored(v);
            break;
        case controlID::m_dLS3Push:
            s.push3 = asStored(v);
            break;
        case controlID::m_uGuitarType:
            s.bass = v == 1.0;
            break;
        case controlID::m_uOutputChannel:
            s.mono = v != 0.0;
            break;
        default:
            ADD_FAILURE() << "no bare counterpart for control " << toId(id);
        }
    }
    return s;
}

const GoldenCase kGoldenCases[] = {
    {"Defaults", {}},
    {"Defaults441", {}, 44100.0},
    {"Bass", {{controlID::m_uGuitarType, 1.0}}},
    {"ToneSettings", {{controlID::m_dTone, 0.1}, {controlID::m_dToneR, 1.0}}},
    // Values that are not powers of two, so a regrouped product changes bits.
    {"HeavyDrive",
     {{controlID::m_dTrim, 3.3},
      {controlID::m_dGain, 0.83},
      {controlID::m_dTrimR, 0.37},
      {controlID::m_dGainR, 0.41},
      {controlID::m_dLS1Push, 1.7},
      {controlID::m_dLS2Push, 0.61},
      {controlID::m_dLS3Push, 1.33},
      {controlID::m_dVolume, 1.9},
      {controlID::m_dVolumeR, 0.07}}},
    {"LightDrive",
     {{controlID::m_dTrim, 1.3},
      {controlID::m_dTrimR, 0.7},
      {controlID::m_dLS1Push, 0.9},
      {controlID::m_dLS3Push, 0.55},
      {controlID::m_dTone, 0.77},
      {controlID::m_dToneR, 0.23}}},
    {"MonoOutput", {{controlID::m_uOutputChannel, 1.0}, {controlID::m_dVolumeR, 1.5}}},
};

const std::vector<uint32_t> kBlockPatterns[] = {
    {512},
    {1, 7, 64, 511, 13, 4096, 3},
};

void PrintTo(const GoldenCase& c, std::ostream* os)
{
    *os << c.name;
}

class GoldenOutput : public ::testing::TestWithParam<GoldenCase>
{
};

TEST_P(GoldenOutput, EqualsBareTranscriptionBitForBit)
{
    const GoldenCase& c = GetParam();
    const Channels input = {goldenInput(), sine(220.0, 0.8, goldenInput().size())};

    bare::Amplifier reference(bareSettingsFor(c), static_cast<uint32_t>(c.sampleRate));
    Channels expected(2, std::vector<float>(input[0].size()));
    reference.process(input[0].data(), input[1].data(), expected[0].data(), expected[1].data(),
                      input[0].size());

    for (const auto& blocks : kBlockPatterns)
    {
        // The shell processes with flush-to-zero and denormals-are-zero on, which must not change
        // a bit either.
        const DenormalFlushScope flushDenormals;
        CoreRunner runner(c.sampleRate);
        for (const auto& [id, v] : c.controls)
            runner.set(id, v);
        runner.powerOn();
        // A reset after the controls are in designs every network for them, as a host's activation does.
        runner.reset(c.sampleRate);

        const Channels output = runner.render(input, {2, 2}, 2, blocks);
        for (std::size_t ch = 0; ch < 2; ++ch)
        {
            std::size_t mismatches = 0, first = 0;
            for (std::size_t n = 0; n < expected[ch].size(); ++n)
            {
                if (std::bit_cast<uint32_t>(output[ch][n]) != std::bit_cast<uint32_t>(expected[ch][n]) &&
                    mismatches++ == 0)
                    first = n;
            }
            EXPECT_EQ(mismatches, 0u)
                << "channel " << ch << ", first at frame " << first << ": " << output[ch][first] << " vs "
                << expected[ch][first] << " with blocks of " << blocks.size() << " sizes";
        }
    }

    // The reference itself is no trivial signal: it is finite, loud in the burst and decays afterwards.
    float peak = 0.0f;
    for (float v : expected[0])
    {
        ASSERT_TRUE(std::isfinite(v));
        peak = std::max(peak, std::fabs(v));
    }
    EXPECT_GT(peak, 0.05f);
    EXPECT_LT(std::fabs(expected[0].back()), peak / 10.0f);
}

INSTANTIATE_TEST_SUITE_P(Settings, GoldenOutput, ::testing::ValuesIn(kGoldenCases),
                         [](const auto& param) { return std::string(param.param.name); });

// Tone walks up from 0.1 to 1.0 and ToneR down from 1.0 to 0.1, in steps of 0.001, while the
// amplifier plays. Each change reaches the chains at the next full sync (the fourth buffer of every
// group of four here) and re-designs the tone networks in place, under the running history; the
// bare transcription re-designs at the same frame. A regrouped product in the tone design changes
// a bit for a few of these values only, so every step of the control is taken.
TEST(GoldenOutputWhilePlaying, ToneChangesEqualBareTranscriptionBitForBit)
{
    constexpr std::size_t kBlock = 64, kGroup = 4 * kBlock, kGroups = 901;
    const DenormalFlushScope flushDenormals;
    const Channels input = {sine(440.0, 0.7, kGroup * kGroups), sine(97.0, 0.9, kGroup * kGroups)};

    CoreRunner runner(48000.0);
    runner.powerOn();
    bare::Amplifier reference(bare::Settings{}, 48000);
    std::size_t mismatches = 0, first = 0;
    for (std::size_t g = 0; g < kGroups; ++g)
    {
        const double tone = static_cast<double>(100 + g) / 1000.0;
        const double toneR = static_cast<double>(1000 - g) / 1000.0;
        runner.set(controlID::m_dTone, tone);
        runner.set(controlID::m_dToneR, toneR);
        const std::size_t start = g * kGroup;
        const Channels part = {std::vector<float>(input[0].begin() + static_cast<long>(start),
                                                  input[0].begin() + static_cast<long>(start + kGroup)),
                               std::vector<float>(input[1].begin() + static_cast<long>(start),
                                                  input[1].begin() + static_cast<long>(start + kGroup))};
        const Channels output = runner.render(part, {2, 2}, 2, {kBlock});

        Channels expected(2, std::vector<float>(kGroup));
        constexpr std::size_t syncFrame = 3 * kBlock;
        reference.process(part[0].data(), part[1].data(), expected[0].data(), expected[1].data(), syncFrame);
        reference.setTone(asStored(tone), asStored(toneR), 48000);
        reference.process(part[0].data() + syncFrame, part[1].data() + syncFrame,
                          expected[0].data() + syncFrame, expected[1].data() + syncFrame, kGroup - syncFrame);
        for (std::size_t ch = 0; ch < 2; ++ch)
            for (std::size_t n = 0; n < kGroup; ++n)
                if (std::bit_cast<uint32_t>(output[ch][n]) != std::bit_cast<uint32_t>(expected[ch][n]) &&
                    mismatches++ == 0)
                    first = start + n;
    }
    EXPECT_EQ(mismatches, 0u) << "first at frame " << first;
}

} // namespace
