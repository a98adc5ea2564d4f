// A plug-in that refuses set-up, activation, its states or processing, or that reports latency:
// what the host library and the renderer make of it.

#include "ToolProcess.h"

#include "AudioBuffers.h"
#include "AudioFileReader.h"
#include "Module.h"
#include "PluginInstance.h"
#include "TestEnvironment.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <numbers>
#include <sndfile.h>

namespace validatetest
{
namespace
{

namespace fs = std::filesystem;
using namespace vst3host;
using namespace Steinberg;
using namespace Steinberg::Vst;

/** A fixture instance with the given faults (read by the plug-in when it is created). */
std::unique_ptr<PluginInstance> faultyInstance(const std::string& faults)
{
    // Loaded once and shared by every instance this helper makes; only the environment differs
    // between calls.
    static const auto module = Module::load(testsupport::TestEnvironment::path("FAULTY_BUNDLE_PATH"));
    // Set just around create, because the constructor reads it. Unsetting it afterwards keeps it
    // from reaching later instances.
    setenv("FAULTY_PLUGIN_FAULTS", faults.c_str(), 1);
    auto instance = PluginInstance::create(module);
    unsetenv("FAULTY_PLUGIN_FAULTS");
    return instance;
}

TEST(HostRefusal, RefusedSetupOrActivationIsAnErrorAndTheInstanceStaysInactive)
{
    // Two scopes, each with its own instance; the buffers are shared.
    AudioBuffers in(2, 64), out(2, 64);
    {
        auto instance = faultyInstance("refuse-setup");
        // The fixture answers kResultFalse. The host library then keeps the instance un-set-up, so
        // activation and process return kNotInitialized.
        EXPECT_EQ(instance->setupProcessing(48000, 64), kResultFalse);
        EXPECT_EQ(instance->setActive(true), kNotInitialized) << "no activation without a set-up";
        EXPECT_EQ(instance->activate(), kNotInitialized);
        EXPECT_FALSE(instance->isActive());
        EXPECT_EQ(instance->process(in.pointers(), out.pointers(), 64), kNotInitialized);
    }
    {
        auto instance = faultyInstance("refuse-activate");
        ASSERT_EQ(instance->setupProcessing(48000, 64), kResultOk);
        EXPECT_EQ(instance->activate(), kResultFalse);
        EXPECT_FALSE(instance->isActive());
        EXPECT_FALSE(instance->isProcessing()) << "setProcessing is not tried after a refused activation";
        EXPECT_EQ(instance->process(in.pointers(), out.pointers(), 64), kNotInitialized);
    }
}

TEST(HostRefusal, RefusedStatesAndProcessCallsAreReported)
{
    {
        auto instance = faultyInstance("refuse-state");
        // The state comes from the same instance, so only the fault can make restoreState fail,
        // not the data.
        const PluginState state = instance->saveState();
        EXPECT_EQ(instance->restoreState(state), kResultFalse);
    }
    {
        // The component half restores on its own. The refusal comes from setEditorState, and
        // restoreState must pass it on.
        auto instance = faultyInstance("refuse-controller-state");
        const PluginState state = instance->saveState();
        ASSERT_TRUE(state.controller.has_value()) << "the fixture's controller has a state of its own";
        EXPECT_EQ(instance->setComponentState(state.component), kResultOk) << "the component side takes it";
        EXPECT_EQ(instance->restoreState(state), kResultFalse) << "the controller's refusal is not swallowed";
    }
    {
        // Parses into one fault and a latency of 32. The refused process call must not hide the
        // reported latency.
        auto instance = faultyInstance("refuse-process,latency=32");
        ASSERT_EQ(instance->setupProcessing(48000, 64), kResultOk);
        ASSERT_EQ(instance->activate(), kResultOk);
        AudioBuffers in(2, 64), out(2, 64);
        EXPECT_EQ(instance->process(in.pointers(), out.pointers(), 64), kResultFalse);
        EXPECT_EQ(instance->latencySamples(), 32u);
    }
}

// ---- The renderer --------------------------------------------------------------------------------

class RenderThroughFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        scratch = makeScratch();
        input = scratch / "in.wav";
        writeInput(input, kFrames);
    }
    void TearDown() override { fs::remove_all(scratch); }

    // 10007 = 39 × 256 + 23, so with --block 256 the last block is partial.
    static constexpr int kFrames = 10007;

    /** Stereo float WAV: a sine on the left, a ramp on the right, so any shift or swap shows. */
    static void writeInput(const fs::path& path, int frames)
    {
        SF_INFO info{};
        info.channels = 2;
        info.samplerate = 48000;
        info.format = SF_FORMAT_WAV | SF_FORMAT_FLOAT;
        SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
        // A failing ASSERT here returns from writeInput only, not from SetUp.
        ASSERT_NE(file, nullptr);
        std::vector<float> samples(static_cast<std::size_t>(frames) * 2);
        for (int i = 0; i < frames; ++i)
        {
            // Left channel: a 440 Hz sine at amplitude 0.5. Right channel: a ramp from -0.5 up to
            // just under 0.5.
            samples[static_cast<std::size_t>(2 * i)] =
                static_cast<float>(0.5 * std::sin(2.0 * std::numbers::pi * 440.0 * i / 48000.0));
            samples[static_cast<std::size_t>(2 * i + 1)] =
                static_cast<float>(i) / static_cast<float>(frames) - 0.5f;
        }
        ASSERT_EQ(sf_writef_float(file, samples.data(), frames), frames);
        sf_close(file);
    }

    static std::vector<std::vector<float>> read(const fs::path& path)
    {
        vst3tool::AudioFileReader reader(path);
        // Sized to the whole file, so one read call fills every channel.
        std::vector<std::vector<float>> samples(
            static_cast<std::size_t>(reader.channels()),
            std::vector<float>(static_cast<std::size_t>(reader.frames())));
        reader.read(samples, static_cast<int>(reader.frames()));
        return samples;
    }

    fs::path scratch, input;
};

TEST_F(RenderThroughFixture, EachRefusalIsOneLineErrorAndNoFile)
{
    struct Case
    {
        const char* faults;
        const char* message;
    };
    // Each refusal must end with exit code 1 and exactly one stderr line. kResultFalse is shown as
    // result 1.
    for (const Case& c :
         {Case{"refuse-setup", "'FaultyPlugin' refused to process at 48000 Hz with blocks of 256 (result 1)"},
          Case{"refuse-activate", "'FaultyPlugin' refused to start processing (result 1)"},
          Case{"refuse-process", "'FaultyPlugin' refused to process (result 1 in pre-roll block 0)"}})
    {
        SCOPED_TRACE(c.faults);
        const auto output = scratch / "out.wav";
        const ToolRun run = runTool({"render", testsupport::TestEnvironment::path("FAULTY_BUNDLE_PATH"),
                                     input.string(), output.string(), "--block", "256"},
                                    c.faults, scratch);
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_EQ(run.err, std::string("vst3tool: error: ") + c.message + "\n");
        EXPECT_TRUE(run.out.empty()) << run.out;
        EXPECT_FALSE(fs::exists(output));
        // No .wav file other than the input may remain, so output written under another name also
        // fails the test.
        for (const auto& entry : fs::directory_iterator(scratch))
            EXPECT_TRUE(entry.path().extension() != ".wav" || entry.path() == input)
                << "left behind: " << entry.path();
    }
}

TEST_F(RenderThroughFixture, LatencyIsCompensatedSoTheOutputLinesUpWithTheInput)
{
    const auto original = read(input);
    // Latencies run from one frame to 20000, about twice the input's length; each must still come
    // out aligned.
    for (const char* faults : {"latency=1", "latency=300", "latency=4000", "latency=20000"})
    {
        SCOPED_TRACE(faults);
        const auto output = scratch / "out.wav";
        const ToolRun run = runTool({"render", testsupport::TestEnvironment::path("FAULTY_BUNDLE_PATH"),
                                     input.string(), output.string(), "--block", "256"},
                                    faults, scratch);
        ASSERT_EQ(run.exitCode, 0) << run.err;
        // faults + 8 skips "latency=", so "latency=300" expects "latency 300)" in the output.
        EXPECT_NE(run.out.find("latency " + std::string(faults + 8) + ")"), std::string::npos) << run.out;
        const auto rendered = read(output);
        ASSERT_EQ(rendered.size(), 2u);
        ASSERT_EQ(rendered[0].size(), original[0].size()) << "the input's length";
        // Exact equality holds because the default gain 0.5 gives a factor of exactly 1, and the
        // delay line copies samples unchanged.
        EXPECT_EQ(rendered, original)
            << "the fixture at its default gain passes audio unchanged, only delayed";
    }
}

TEST(RenderPreRoll, SettingsAreInForceFromTheFirstSample)
{
    // Our plug-in takes a switched setting at its next full parameter sync, some blocks in: the
    // pre-roll must hide that, so the first frames are already amplified.
    const fs::path scratch = makeScratch();
    const fs::path input = scratch / "in.wav";
    {
        SF_INFO info{};
        info.channels = 2;
        info.samplerate = 48000;
        info.format = SF_FORMAT_WAV | SF_FORMAT_FLOAT;
        SNDFILE* file = sf_open(input.c_str(), SFM_WRITE, &info);
        ASSERT_NE(file, nullptr);
        // 4800 frames is 0.1 s at 48000 Hz. i / 2 maps each interleaved sample to its frame, so
        // both channels carry the same 220 Hz sine at 0.3.
        std::vector<float> samples(4800 * 2);
        for (std::size_t i = 0; i < samples.size(); ++i)
            samples[i] = static_cast<float>(
                0.3 * std::sin(2.0 * std::numbers::pi * 220.0 * static_cast<double>(i / 2) / 48000.0));
        sf_writef_float(file, samples.data(), 4800);
        sf_close(file);
    }
    const fs::path output = scratch / "out.wav";
    // Renders through another bundle, setting its parameters by name with --param.
    const ToolRun run =
        runTool({"render", testsupport::TestEnvironment::path("MT_BUNDLE_PATH"), input.string(),
                 output.string(), "--param", "PowerOnOff=SWITCH ON", "--param", "Gain=0.8", "--block", "128"},
                "", scratch);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.out.find("Pre-roll: 48000 frames of silence"), std::string::npos) << run.out;

    vst3tool::AudioFileReader dry(input), wet(output);
    std::vector<std::vector<float>> in(2, std::vector<float>(4800)), out(2, std::vector<float>(4800));
    dry.read(in, 4800);
    wet.read(out, 4800);
    // Every one of the first 16 blocks already differs from the dry signal.
    for (int block = 0; block < 16; ++block)
    {
        // This is the largest left-channel difference from the dry input within one 128-frame
        // block. The 16 blocks checked cover frames 0 to 2047.
        double difference = 0.0;
        for (int i = block * 128; i < (block + 1) * 128; ++i)
            difference =
                std::max(difference, static_cast<double>(std::fabs(out[0][static_cast<std::size_t>(i)] -
                                                                   in[0][static_cast<std::size_t>(i)])));
        EXPECT_GT(difference, 0.01) << "block " << block << " is still dry";
    }
    // Removed by hand because this test has no fixture TearDown; an ASSERT failure above returns
    // before this line.
    fs::remove_all(scratch);
}

} // namespace
} // namespace validatetest
