// Audio through the bundle: power, bypass, routing layouts, side chain and bad input, each compared
// bit for bit with the processing core driven directly.

#include "PluginHarness.h"

#include "ControlId.h"
#include "PluginCore.h"
#include "pluginkernel/DenormalFlushScope.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#if defined(__x86_64__) || defined(_M_X64)
#include <xmmintrin.h>
#endif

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
// change stores (the kernel's own taper on the normalized value; the entry it shows for a list),
// the same reset, and as many empty buffers first as the host sent.
harness::Stereo renderDirect(const harness::Stereo& input, int32_t inputFormat, int32_t outputFormat,
                             const std::vector<std::pair<ParamID, double>>& normalizedSettings,
                             const std::vector<int>& blockSizes, size_t outputChannels, double rate = 48000.0,
                             int emptyBuffersFirst = 0)
{
    const DenormalFlushScope flushDenormals; // as the shell processes
    PluginCore core;
    ResetContext reset{rate, 0};
    reset.clearSignalState = true;
    core.resetCore(reset);
    for (const auto& [id, normalized] : normalizedSettings)
    {
        const PluginParameter& p = *core.findParameter(id);
        const double entries = static_cast<double>(p.listEntries.size());
        core.setParameterValue(id, p.variableType == PluginParameter::typeList
                                       ? std::min(std::floor(normalized * entries), entries - 1.0)
                                       : p.plainFromNormalized(normalized, true));
    }
    for (int k = 0; k < emptyBuffersFirst; ++k)
    {
        BufferContext empty;
        core.processBuffer(empty);
    }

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
                    LayoutCase{"MonoToMono", SpeakerArr::kMono, SpeakerArr::kMono, 1, 1, {{9, "2.5"}}}),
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

struct BypassCase
{
    const char* name;
    SpeakerArrangement input;
    SpeakerArrangement output;
};

class BypassLayout : public testing::TestWithParam<BypassCase>
{
};

// Host bypass sounds like the amplifier's own power switch: every output passes its input, and a
// mono input feeds both sides of a stereo output.
TEST_P(BypassLayout, SoundsLikePowerOff)
{
    const BypassCase& c = GetParam();
    const size_t inputs = SpeakerArr::getChannelCount(c.input);
    const size_t outputs = SpeakerArr::getChannelCount(c.output);
    harness::Stereo input = harness::testSignal(3000);
    input.resize(inputs);

    const auto makeInstance = [&]
    {
        auto plugin = vst3host::PluginInstance::create(harness::bundle());
        EXPECT_EQ(plugin->setBusArrangements(std::vector{c.input}, std::vector{c.output}), kResultOk);
        EXPECT_EQ(plugin->setupProcessing(48000.0, 512), kResultOk);
        EXPECT_EQ(plugin->activate(), kResultOk);
        return plugin;
    };
    auto bypassed = makeInstance();
    ASSERT_EQ(bypassed->setParameter(powerId, 1.0), kResultTrue);
    ASSERT_EQ(bypassed->setParameter(bypassId, 1.0), kResultTrue);
    auto poweredOff = makeInstance();

    const auto viaBypass = harness::render(*bypassed, input, {512, 77}, outputs);
    EXPECT_EQ(viaBypass, harness::render(*poweredOff, input, {512, 77}, outputs));
    for (size_t ch = 0; ch < outputs; ++ch)
        EXPECT_EQ(viaBypass[ch], input[inputs == 1 ? 0 : ch]) << "output " << ch;
}

INSTANTIATE_TEST_SUITE_P(Plugin, BypassLayout,
                         testing::Values(BypassCase{"MonoToMono", SpeakerArr::kMono, SpeakerArr::kMono},
                                         BypassCase{"MonoToStereo", SpeakerArr::kMono, SpeakerArr::kStereo},
                                         BypassCase{"StereoToStereo", SpeakerArr::kStereo,
                                                    SpeakerArr::kStereo}),
                         [](const testing::TestParamInfo<BypassCase>& param)
                         { return std::string(param.param.name); });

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

TEST(Plugin, NanAndInfiniteInputPlayAsSilenceInTheirPlace)
{
    auto input = harness::testSignal(4096);
    auto zeroed = input;
    for (size_t i = 0; i < 4096; i += 7)
    {
        input[0][i] = std::numeric_limits<float>::quiet_NaN();
        zeroed[0][i] = 0.0f;
    }
    input[1][100] = std::numeric_limits<float>::infinity();
    input[1][101] = -std::numeric_limits<float>::infinity();
    zeroed[1][100] = zeroed[1][101] = 0.0f;

    harness::Stereo outputs[2];
    for (int k = 0; k < 2; ++k)
    {
        auto plugin = harness::activeInstance();
        ASSERT_EQ(plugin->setParameter(powerId, 1.0), kResultTrue);
        // Four buffers first, so that the core's full parameter sync has switched the power on
        // (while it is off, NaN passes through untouched like every other sample).
        harness::render(*plugin, harness::Stereo(2, std::vector<float>(256)), {64});
        outputs[k] = harness::render(*plugin, k == 0 ? input : zeroed, {64, 500});
    }
    EXPECT_EQ(outputs[0], outputs[1]);
    EXPECT_NE(outputs[0], zeroed) << "the chains ran";
}

TEST(Plugin, EmptyAndOddBlocks)
{
    auto plugin = harness::activeInstance(44100.5, 4096);
    ASSERT_EQ(plugin->setParameter(powerId, 1.0), kResultTrue);
    float* none[] = {nullptr, nullptr};
    EXPECT_EQ(plugin->process(none, none, 0), kResultOk) << "a parameter flush with no audio";
    const auto input = harness::testSignal(5000, 44100.5);
    const std::vector<int> blocks{1, 4096, 3};
    const auto output = harness::render(*plugin, input, blocks);
    // The empty block counts as a buffer for the core's parameter sync, as it does for the shell.
    EXPECT_EQ(output, renderDirect(input, 2, 2, {{powerId, 1.0}}, blocks, 2, 44100.5, 1));
    EXPECT_NE(output, input);
}

// A rate no audio interface has is refused, and the instance goes on at the rate it had.
TEST(Plugin, SampleRateFarAboveAnyRealOneIsRefused)
{
    const auto input = harness::testSignal(3000);
    auto plugin = vst3host::PluginInstance::create(harness::bundle());
    ASSERT_EQ(plugin->setupProcessing(48000.0, 512), kResultOk);
    EXPECT_EQ(plugin->setupProcessing(1e9, 512), kResultFalse);
    EXPECT_EQ(plugin->processSetup().sampleRate, 48000.0);
    ASSERT_EQ(plugin->activate(), kResultOk);
    ASSERT_EQ(plugin->setParameter(powerId, 1.0), kResultTrue);
    EXPECT_EQ(harness::render(*plugin, input, {512}), renderDirect(input, 2, 2, {{powerId, 1.0}}, {512}, 2));
}

// Reactivation (a transport restart, an offline bounce) starts from silence: nothing played before
// rings into it, so two bounces of the same input are the same, and silence after a loud signal
// sounds exactly as silence into a fresh instance (the valves' own bias settling, nothing else).
TEST(Plugin, ReactivationStartsFromSilence)
{
    const auto makeInstance = []
    {
        auto plugin = vst3host::PluginInstance::create(harness::bundle());
        for (auto [id, text] :
             std::vector<std::pair<ParamID, const char*>>{{powerId, "SWITCH ON"}, {4, "0.8"}})
            EXPECT_EQ(plugin->setParameter(id, harness::normalizedFromText(*plugin, id, text)), kResultTrue);
        EXPECT_EQ(plugin->setupProcessing(48000.0, 512), kResultOk);
        EXPECT_EQ(plugin->activate(), kResultOk);
        return plugin;
    };
    auto plugin = makeInstance();
    const auto input = harness::testSignal(4000);
    const auto firstBounce = harness::render(*plugin, input, {512, 100});
    plugin->deactivate();
    ASSERT_EQ(plugin->activate(), kResultOk);
    EXPECT_EQ(harness::render(*plugin, input, {512, 100}), firstBounce);

    const harness::Stereo loud(2, std::vector<float>(512, 0.9f));
    const harness::Stereo silence(2, std::vector<float>(2048, 0.0f));
    auto fresh = makeInstance();
    const auto freshSilence = harness::render(*fresh, silence, {512});
    auto unrestarted = makeInstance();
    harness::render(*unrestarted, loud, {512});
    EXPECT_NE(harness::render(*unrestarted, silence, {512}), freshSilence) << "the loud signal rings on";

    harness::render(*plugin, loud, {512});
    plugin->deactivate();
    ASSERT_EQ(plugin->activate(), kResultOk);
    EXPECT_EQ(harness::render(*plugin, silence, {512}), freshSilence);
}

// A block with an output bus and no input bus: silence, never what the host's buffers held.
TEST(Plugin, BlockWithoutInputBusWritesSilence)
{
    for (bool bypass : {false, true})
    {
        SCOPED_TRACE(bypass ? "bypassed" : "processing");
        auto plugin = harness::activeInstance();
        ASSERT_EQ(plugin->setParameter(powerId, 1.0), kResultTrue);
        ASSERT_EQ(plugin->setParameter(bypassId, bypass ? 1.0 : 0.0), kResultTrue);
        harness::render(*plugin, harness::testSignal(2048), {512}); // the chains have run

        std::vector<float> left(256, 0.7f), right(256, -0.7f); // stale audio in the host's buffers
        float* channels[] = {left.data(), right.data()};
        AudioBusBuffers output{};
        output.numChannels = 2;
        output.channelBuffers32 = channels;
        ProcessData data{};
        data.processMode = kRealtime;
        data.symbolicSampleSize = kSample32;
        data.numSamples = 256;
        data.numOutputs = 1;
        data.outputs = &output;
        EXPECT_EQ(plugin->processor()->process(data), kResultOk);
        EXPECT_EQ(left, std::vector<float>(256, 0.0f));
        EXPECT_EQ(right, std::vector<float>(256, 0.0f));
    }
}

#if defined(__x86_64__) || defined(_M_X64)

// Host events whose reads, which the plug-in makes from inside process, record the thread's
// floating-point mode and whether a denormal operand and a denormal result are flushed there.
class ModeProbeEvents : public vst3host::EventList
{
public:
    ModeProbeEvents() : vst3host::EventList(4, 64) {}

    tresult PLUGIN_API getEvent(int32 index, Event& e) override
    {
        csr = _mm_getcsr();
        volatile double denormal = 1e-310;
        volatile double tiny = 1e-300;
        denormalOperandIsZero = denormal + 0.0 == 0.0;
        denormalResultIsZero = tiny * 1e-10 == 0.0;
        ++reads;
        return vst3host::EventList::getEvent(index, e);
    }

    uint32_t csr = 0;
    bool denormalOperandIsZero = false;
    bool denormalResultIsZero = false;
    int reads = 0;
};

// Flush-to-zero and denormals-are-zero hold inside process, on the thread that processes, and
// nowhere else: the host's thread leaves initialize and process in the mode it entered them.
TEST(Plugin, FlushesDenormalsInsideProcessOnly)
{
    constexpr uint32_t flushBits = 0x8040u;
    const uint32_t saved = _mm_getcsr();
    for (uint32_t hostBits : {0u, flushBits})
    {
        SCOPED_TRACE(hostBits);
        _mm_setcsr((saved & ~flushBits) | hostBits);
        const uint32_t hostMode = _mm_getcsr();

        auto plugin = harness::activeInstance();
        EXPECT_EQ(_mm_getcsr(), hostMode) << "initialize and set-up";

        ModeProbeEvents events;
        vst3host::ParameterChanges changes(4, 4);
        std::vector<float> in(64, 0.25f), out(64);
        float* inputs[] = {in.data(), in.data()};
        float* outputs[] = {out.data(), out.data()};
        ASSERT_EQ(plugin->process(inputs, outputs, 64, changes, events), kResultOk);
        EXPECT_EQ(_mm_getcsr(), hostMode) << "process";

        ASSERT_GT(events.reads, 0) << "the probe was never read inside process";
        EXPECT_EQ(events.csr & flushBits, flushBits);
        EXPECT_TRUE(events.denormalOperandIsZero);
        EXPECT_TRUE(events.denormalResultIsZero);
    }
    _mm_setcsr(saved);
}

#endif

} // namespace
