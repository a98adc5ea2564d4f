// Audio through the bundle: power, bypass, routing layouts, side chain and bad input, each compared
// bit for bit with the processing core driven directly.

#include "PluginHarness.h"

#include "ControlId.h"
#include "PluginCore.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace
{

constexpr ParamID powerId = 50;
constexpr ParamID bypassId = 0x20000;

struct Setting
{
    ParamID id;
    const char* text; // as the user types it
};

// The core alone, driven the way the shell drives it: the same block sizes, the values a host
// change stores (the kernel's own taper on the normalized value), the same reset.
harness::Stereo renderDirect(const harness::Stereo& input, int32_t inputFormat, int32_t outputFormat,
                             const std::vector<std::pair<ParamID, double>>& normalizedSettings,
                             const std::vector<int>& blockSizes, size_t outputChannels)
{
    PluginCore core;
    ShellInfo shell;
    core.initializeCore(shell);
    ResetContext reset{48000.0, 0};
    core.resetCore(reset);
    for (const auto& [id, normalized] : normalizedSettings)
        core.setParameterValue(id, core.findParameter(id)->plainFromNormalized(normalized, true));

    const size_t frames = input[0].size();
    harness::Stereo output(outputChannels, std::vector<float>(frames));
    harness::Stereo in = input;
    std::vector<float*> inputs(input.size());
    std::vector<float*> outputs(outputChannels);
    for (size_t position = 0, block = 0; position < frames; ++block)
    {
        const size_t size =
            std::min<size_t>(static_cast<size_t>(blockSizes[block % blockSizes.size()]), frames - position);
        for (size_t c = 0; c < inputs.size(); ++c)
            inputs[c] = in[c].data() + position;
        for (size_t c = 0; c < outputChannels; ++c)
            outputs[c] = output[c].data() + position;
        HostTimeInfo time;
        BufferContext buffer;
        buffer.inputs = inputs.data();
        buffer.outputs = outputs.data();
        buffer.numInputChannels = static_cast<uint32_t>(inputs.size());
        buffer.numOutputChannels = static_cast<uint32_t>(outputChannels);
        buffer.numFrames = static_cast<uint32_t>(size);
        buffer.layout = {inputFormat, outputFormat};
        buffer.auxLayout = {0, 0};
        buffer.hostTime = &time;
        core.processBuffer(buffer);
        position += size;
    }
    return output;
}

struct LayoutCase
{
    const char* name;
    SpeakerArrangement input;
    SpeakerArrangement output;
    int32_t inputFormat;
    int32_t outputFormat;
    std::vector<Setting> settings;
};

class PowerOn : public testing::TestWithParam<LayoutCase>
{
};

TEST_P(PowerOn, EqualsTheCoreDrivenDirectlyBitForBit)
{
    const LayoutCase& c = GetParam();
    const std::vector<int> blocks{512, 100, 1, 77, 333};
    auto plugin = vst3host::PluginInstance::create(harness::bundle());
    ASSERT_EQ(plugin->setBusArrangements(std::vector{c.input}, std::vector{c.output}), kResultOk);
    ASSERT_EQ(plugin->setupProcessing(48000.0, 512), kResultOk);
    ASSERT_EQ(plugin->activate(), kResultOk);

    std::vector<std::pair<ParamID, double>> normalized{
        {powerId, harness::normalizedFromText(*plugin, powerId, "SWITCH ON")}};
    for (const Setting& s : c.settings)
        normalized.emplace_back(s.id, harness::normalizedFromText(*plugin, s.id, s.text));
    for (const auto& [id, value] : normalized)
        ASSERT_EQ(plugin->setParameter(id, value), kResultTrue);

    harness::Stereo input = harness::testSignal(6000);
    const size_t inputChannels = SpeakerArr::getChannelCount(c.input);
    const size_t outputChannels = SpeakerArr::getChannelCount(c.output);
    input.resize(inputChannels);
    const auto viaHost = harness::render(*plugin, input, blocks, outputChannels);
    const auto direct =
        renderDirect(input, c.inputFormat, c.outputFormat, normalized, blocks, outputChannels);

    for (size_t ch = 0; ch < outputChannels; ++ch)
        for (size_t i = 0; i < input[0].size(); ++i)
            ASSERT_EQ(std::bit_cast<uint32_t>(viaHost[ch][i]), std::bit_cast<uint32_t>(direct[ch][i]))
                << "channel " << ch << ", frame " << i;

    // The amplifier is really on: after the first full parameter sync the output is not the input.
    EXPECT_NE(viaHost[0][3000], input[0][3000]);
}

INSTANTIATE_TEST_SUITE_P(
    Plugin, PowerOn,
    testing::Values(LayoutCase{"StereoDefaults", SpeakerArr::kStereo, SpeakerArr::kStereo, 2, 2, {}},
                    LayoutCase{"StereoDriven",
                               SpeakerArr::kStereo,
                               SpeakerArr::kStereo,
                               2,
                               2,
                               {{4, "0.4"}, {64, "0.8"}, {0, "0.5"}, {1, "0.2"}, {7, "BASS"}, {8, "Swap"}}},
                    LayoutCase{
                        "StereoMonoOutput", SpeakerArr::kStereo, SpeakerArr::kStereo, 2, 2, {{49, "Mono"}}},
                    LayoutCase{"MonoToStereo", SpeakerArr::kMono, SpeakerArr::kStereo, 1, 2, {{8, "Right"}}},
                    LayoutCase{"MonoToMono", SpeakerArr::kMono, SpeakerArr::kMono, 1, 1, {{9, "2.5"}}},
                    LayoutCase{"StereoToMonoIsSilent", SpeakerArr::kStereo, SpeakerArr::kMono, 2, 1, {}}),
    [](const testing::TestParamInfo<LayoutCase>& param) { return std::string(param.param.name); });

TEST(Plugin, FreshInstancePassesAudioUntouched)
{
    auto plugin = harness::activeInstance();
    // Routing and output mode do not matter while the power is off.
    ASSERT_EQ(plugin->setParameter(8, harness::normalizedFromText(*plugin, 8, "Swap")), kResultTrue);
    ASSERT_EQ(plugin->setParameter(49, harness::normalizedFromText(*plugin, 49, "Mono")), kResultTrue);
    const auto input = harness::testSignal(4096);
    const auto output = harness::render(*plugin, input, {512, 31, 500});
    EXPECT_EQ(output, input);
}

TEST(Plugin, BypassPassesInputAndFreezesTheCore)
{
    const std::vector<int> blocks{256};
    const auto input = harness::testSignal(256 * 12);
    const auto section = [&](int first, int count)
    {
        harness::Stereo part(2);
        for (int c = 0; c < 2; ++c)
            part[static_cast<size_t>(c)].assign(input[static_cast<size_t>(c)].begin() + first * 256,
                                                input[static_cast<size_t>(c)].begin() +
                                                    (first + count) * 256);
        return part;
    };

    auto plugin = harness::activeInstance();
    ASSERT_EQ(plugin->setParameter(powerId, 1.0), kResultTrue);
    ASSERT_EQ(plugin->setParameter(bypassId, 0.5), kResultTrue); // 0.5 is not bypass
    const auto before = harness::render(*plugin, section(0, 4), blocks);
    EXPECT_NE(before, section(0, 4));

    ASSERT_EQ(plugin->setParameter(bypassId, 0.51), kResultTrue);
    EXPECT_EQ(harness::render(*plugin, section(4, 4), blocks), section(4, 4));

    ASSERT_EQ(plugin->setParameter(bypassId, 0.0), kResultTrue);
    const auto after = harness::render(*plugin, section(8, 4), blocks);

    // The core neither ran nor counted buffers while bypassed: it continues as if those blocks had
    // never been there.
    auto reference = harness::activeInstance();
    ASSERT_EQ(reference->setParameter(powerId, 1.0), kResultTrue);
    harness::render(*reference, section(0, 4), blocks);
    EXPECT_EQ(harness::render(*reference, section(8, 4), blocks), after);
}

TEST(Plugin, SideChainChangesNothing)
{
    const auto input = harness::testSignal(3000);
    harness::Stereo withNoise = input;
    withNoise.push_back(input[1]);
    withNoise.push_back(input[0]);
    harness::Stereo withSilence = input;
    withSilence.resize(4, std::vector<float>(input[0].size(), 0.0f));

    auto a = harness::activeInstance();
    auto b = harness::activeInstance();
    for (auto* plugin : {a.get(), b.get()})
        ASSERT_EQ(plugin->setParameter(powerId, 1.0), kResultTrue);
    EXPECT_EQ(harness::render(*a, withNoise, {512}), harness::render(*b, withSilence, {512}));
}

TEST(Plugin, NanAndHugeInputNeverBreakTheChain)
{
    auto plugin = harness::activeInstance();
    ASSERT_EQ(plugin->setParameter(powerId, 1.0), kResultTrue);
    auto input = harness::testSignal(4096);
    for (size_t i = 0; i < 4096; i += 7)
        input[0][i] = std::numeric_limits<float>::quiet_NaN();
    input[1][100] = std::numeric_limits<float>::infinity();
    input[1][101] = -std::numeric_limits<float>::infinity();
    // Four buffers first, so that the core's full parameter sync has switched the power on (while
    // it is off, NaN passes through untouched like every other sample).
    harness::render(*plugin, harness::Stereo(2, std::vector<float>(256)), {64});
    const auto output = harness::render(*plugin, input, {64, 500});
    for (size_t c = 0; c < 2; ++c)
        for (size_t i = 0; i < 4096; ++i)
            ASSERT_TRUE(std::isfinite(output[c][i])) << "channel " << c << ", frame " << i;
}

TEST(Plugin, EmptyAndOddBlocks)
{
    auto plugin = harness::activeInstance(44100.5, 4096);
    ASSERT_EQ(plugin->setParameter(powerId, 1.0), kResultTrue);
    float* none[] = {nullptr, nullptr};
    EXPECT_EQ(plugin->process(none, none, 0), kResultOk) << "a parameter flush with no audio";
    const auto output = harness::render(*plugin, harness::testSignal(5000, 44100.5), {1, 4096, 3});
    for (const auto& channel : output)
        for (float v : channel)
            ASSERT_TRUE(std::isfinite(v));
}

} // namespace
