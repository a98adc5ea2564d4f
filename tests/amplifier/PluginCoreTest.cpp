/*
 * Tests the plugin core through CoreRunner and compares its samples bit for bit with the bare
 * transcription or with the input. The checks cover routing by layout and channel settings,
 * power-off pass-through, the input squelch, silence before the first reset, and the sample-rate
 * rules of reset. They also cover when parameter changes reach the chains, MIDI delivery offsets,
 * the hooks the amplifier leaves to the kernel, and the floating-point mode around initialisation.
 * PluginCoreInspector reads private filter and control state where the output alone cannot show a
 * rule.
 */
#include "BareAmplifier.h"
#include "CoreRunner.h"
#include "FloatControlGuard.h"
#include "PluginCoreInspector.h"
#include "pluginkernel/DenormalFlushScope.h"
#include "pluginkernel/IMidiEventQueue.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

namespace
{

using CircuitNetworks::Side;
using CircuitNetworks::Voicing;

// Comparing bytes with memcmp means NaN matches a NaN of the same bits, and -0.0 differs from 0.0,
// which == would not show.
bool sameBits(const std::vector<float>& a, const std::vector<float>& b)
{
    return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(float)) == 0;
}

// Two sines of different frequency and level, so a swapped or duplicated source shows in the
// output.
Channels twoSignals(std::size_t frames = 2000)
{
    return {sine(1000.0, 0.5, frames), sine(330.0, 0.9, frames)};
}

// ======== routing, power, output mode and layouts ========

enum class Expect
{
    PassThrough, // every output equals its input (mono in: both outputs equal input 0)
    Chains,      // the chains of the bare transcription on the given sources
    Silence,     // unsupported layout: nothing written, the kernel delivers zeros
};

struct LayoutCase
{
    const char* name;
    ChannelLayout layout;
    // The channel counts the test builds and reads back. They can differ from the layout, as in
    // NoFormatIsSilent, whose layout is {0, 0} with two channels each way.
    uint32_t inputs;
    uint32_t outputs;
    bool power;
    // 0 stereo, 1 left, 2 right and 3 swap, as leftSource and rightSource show; 9 is an unknown
    // value that acts as stereo.
    int inputChannel;
    // Any nonzero value selects mono output, which the bare reference receives as Settings::mono.
    int outputChannel;
    Expect expect;
    int leftSource; // for Chains: input channel feeding each chain
    int rightSource;
};

const LayoutCase kLayoutCases[] = {
    {"OffStereo", {2, 2}, 2, 2, false, 0, 0, Expect::PassThrough, 0, 0},
    {"OffSwapMono", {2, 2}, 2, 2, false, 3, 1, Expect::PassThrough, 0, 0},
    {"OffMonoToMono", {1, 1}, 1, 1, false, 0, 0, Expect::PassThrough, 0, 0},
    {"OffMonoToStereo", {1, 2}, 1, 2, false, 2, 1, Expect::PassThrough, 0, 0},
    {"Stereo", {2, 2}, 2, 2, true, 0, 0, Expect::Chains, 0, 1},
    {"InputLeft", {2, 2}, 2, 2, true, 1, 0, Expect::Chains, 0, 0},
    {"InputRight", {2, 2}, 2, 2, true, 2, 0, Expect::Chains, 1, 1},
    {"InputSwap", {2, 2}, 2, 2, true, 3, 0, Expect::Chains, 1, 0},
    {"UnknownRoutingActsAsStereo", {2, 2}, 2, 2, true, 9, 0, Expect::Chains, 0, 1},
    {"MonoOutput", {2, 2}, 2, 2, true, 0, 1, Expect::Chains, 0, 1},
    {"SwapMonoOutput", {2, 2}, 2, 2, true, 3, 1, Expect::Chains, 1, 0},
    {"MonoToStereoIgnoresRouting", {1, 2}, 1, 2, true, 3, 0, Expect::Chains, 0, 0},
    {"MonoToStereoMonoOutput", {1, 2}, 1, 2, true, 2, 1, Expect::Chains, 0, 0},
    {"MonoToMono", {1, 1}, 1, 1, true, 3, 0, Expect::Chains, 0, 0},
    {"StereoToMonoIsSilent", {2, 1}, 2, 1, true, 0, 0, Expect::Silence, 0, 0},
    {"StereoToMonoIsSilentWhenOff", {2, 1}, 2, 1, false, 0, 0, Expect::Silence, 0, 0},
    {"SurroundIsSilent", {6, 6}, 6, 6, true, 0, 0, Expect::Silence, 0, 0},
    {"NoFormatIsSilent", {0, 0}, 2, 2, false, 0, 0, Expect::Silence, 0, 0},
};

void PrintTo(const LayoutCase& c, std::ostream* os)
{
    *os << c.name;
}

class CoreLayout : public ::testing::TestWithParam<LayoutCase>
{
};

TEST_P(CoreLayout, RoutesPowersAndMixesAsConfigured)
{
    const LayoutCase& c = GetParam();
    Channels input = twoSignals();
    while (input.size() < c.inputs)
        input.push_back(sine(50.0 * static_cast<double>(input.size()), 0.3, input[0].size()));
    // Also trims the two signals down to one for the mono-input cases.
    input.resize(c.inputs);

    CoreRunner runner;
    runner.set(controlID::m_uPowerOnOff, c.power ? 1.0 : 0.0);
    runner.set(controlID::m_uInputChannel, c.inputChannel);
    runner.set(controlID::m_uOutputChannel, c.outputChannel);
    // Syncing here puts power and routing into the bound variables before the first buffer,
    // instead of at the fourth.
    runner.sync();
    // Buffers of 64 and 37 frames cycled over 2000 frames, so the buffer edges fall at uneven
    // places.
    const Channels output = runner.render(input, c.layout, c.outputs, {64, 37});

    switch (c.expect)
    {
    case Expect::PassThrough:
        for (uint32_t ch = 0; ch < c.outputs; ++ch)
            EXPECT_TRUE(sameBits(output[ch], input[c.inputs == 1 ? 0 : ch])) << "output " << ch;
        break;
    case Expect::Silence:
        for (uint32_t ch = 0; ch < c.outputs; ++ch)
            EXPECT_TRUE(sameBits(output[ch], std::vector<float>(input[0].size(), 0.0f))) << "output " << ch;
        break;
    case Expect::Chains:
    {
        bare::Settings s;
        s.mono = c.outputChannel != 0;
        bare::Amplifier reference(s, 48000);
        Channels expected(2, std::vector<float>(input[0].size()));
        reference.process(input[c.leftSource].data(), input[c.rightSource].data(), expected[0].data(),
                          expected[1].data(), input[0].size());
        // With one output only the left chain's result is compared.
        for (uint32_t ch = 0; ch < c.outputs; ++ch)
            EXPECT_TRUE(sameBits(output[ch], expected[ch])) << "output " << ch;
        if (c.outputs == 2 && c.outputChannel != 0)
        {
            // Mono output writes the same samples to both outputs.
            EXPECT_TRUE(sameBits(output[1], output[0]));
        }
        break;
    }
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, CoreLayout, ::testing::ValuesIn(kLayoutCases),
                         [](const auto& param) { return std::string(param.param.name); });

TEST(PluginCore, UnsupportedLayoutReturnsFalseAndWritesNothing)
{
    CoreRunner runner;
    runner.powerOn();
    // Only the first two slots are set; the rest of each array is zero.
    float in[PluginBase::maxFrameChannels] = {0.5f, -0.5f};
    float out[PluginBase::maxFrameChannels] = {7.0f, 7.0f};
    FrameContext frame;
    frame.inputs = in;
    frame.outputs = out;
    frame.numInputChannels = 2;
    frame.numOutputChannels = 1;
    frame.layout = {2, 1};
    // A stereo-to-mono frame is refused, and both output slots keep the marker 7.0.
    EXPECT_FALSE(runner.core.processFrame(frame));
    EXPECT_EQ(out[0], 7.0f);
    EXPECT_EQ(out[1], 7.0f);

    frame.layout = {2, 2};
    // The same frame with a stereo layout is accepted.
    EXPECT_TRUE(runner.core.processFrame(frame));
}

// ======== power and input squelch ========

TEST(PluginCore, PowerOffPassesEveryBitIncludingOddValues)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const std::vector<float> odd = {nan, -nan, inf, -inf, 1e-40f, -0.0f, 0.0f, 3e38f, -1e-13f, 0.25f};
    CoreRunner runner; // a fresh instance is powered off
    // Buffers of three frames, so the odd values cross buffer edges.
    const Channels output = runner.render({odd, odd}, {2, 2}, 2, {3});
    EXPECT_TRUE(sameBits(output[0], odd));
    EXPECT_TRUE(sameBits(output[1], odd));
}

TEST(PluginCore, SquelchesTinyAndNanInputToExactZero)
{
    std::vector<float> quiet = sine(1000.0, 0.5, 600);
    std::vector<float> zeroed = quiet;
    // The reference signal has exact zeros where the other carries tiny, NaN or denormal samples.
    for (std::size_t n : {10u, 11u, 12u, 300u})
        zeroed[n] = 0.0f;
    quiet[10] = 9.9e-13f;
    quiet[11] = -5e-13f;
    quiet[12] = std::numeric_limits<float>::quiet_NaN();
    quiet[300] = 1e-40f;

    CoreRunner a, b;
    a.powerOn();
    b.powerOn();
    // Identical output proves each of the four odd samples was replaced by 0.0 before it reached a
    // chain.
    const Channels withOdd = a.render({quiet, quiet}, {2, 2}, 2);
    const Channels withZero = b.render({zeroed, zeroed}, {2, 2}, 2);
    EXPECT_TRUE(sameBits(withOdd[0], withZero[0]));
    EXPECT_TRUE(sameBits(withOdd[1], withZero[1]));
}

TEST(PluginCore, OutputsSilenceUntilFirstReset)
{
    PluginCore core;
    core.setParameterValue(toId(controlID::m_uPowerOnOff), 1.0);
    // Powers on in the bound variables without the reset CoreRunner would do, so processing runs
    // with no designed networks.
    core.pushAllToBoundVariables();
    float in0[32], in1[32], out0[32], out1[32];
    std::fill(std::begin(in0), std::end(in0), 0.5f);
    std::fill(std::begin(in1), std::end(in1), -0.5f);
    float* ins[] = {in0, in1};
    float* outs[] = {out0, out1};
    BufferContext buffer;
    buffer.inputs = ins;
    buffer.outputs = outs;
    buffer.numInputChannels = buffer.numOutputChannels = 2;
    buffer.numFrames = 32;
    buffer.layout = {2, 2};
    core.processBuffer(buffer);
    for (int n = 0; n < 32; ++n)
    {
        // Comparing bits requires positive zero, not -0.0 or a tiny value.
        EXPECT_EQ(std::bit_cast<uint32_t>(out0[n]), 0u);
        EXPECT_EQ(std::bit_cast<uint32_t>(out1[n]), 0u);
    }
}

// ======== reset ========

TEST(PluginCore, FractionalHostRateDesignsForItsIntegerPart)
{
    const Channels input = twoSignals();
    // 48000.75 Hz designs for 48000, while the description keeps the fractional rate.
    CoreRunner whole(48000.0), fractional(48000.75);
    whole.powerOn();
    fractional.powerOn();
    EXPECT_EQ(PluginCoreInspector(fractional.core).sampleRate(), 48000);
    EXPECT_EQ(fractional.core.description.sampleRate, 48000.75);

    const Channels a = whole.render(input, {2, 2}, 2);
    const Channels b = fractional.render(input, {2, 2}, 2);
    EXPECT_TRUE(sameBits(a[0], b[0]));
    EXPECT_TRUE(sameBits(a[1], b[1]));
}

TEST(PluginCore, RefusesRatesItCannotDesignFor)
{
    CoreRunner runner(44100.0);
    // Covers zero and negative rates, 0.5 whose integer part is zero, NaN, infinity, and 1e12,
    // which is beyond the int32_t range of the stored rate.
    for (double rate : {0.0, -48000.0, 0.5, std::numeric_limits<double>::quiet_NaN(),
                        std::numeric_limits<double>::infinity(), 1e12})
    {
        EXPECT_FALSE(runner.reset(rate)) << rate;
        EXPECT_EQ(PluginCoreInspector(runner.core).sampleRate(), 44100) << rate;
        // A refused reset changes neither the design rate nor the reported rate.
        EXPECT_EQ(runner.core.description.sampleRate, 44100.0) << rate;
    }
    // A refusal leaves the core able to accept a valid rate afterwards.
    EXPECT_TRUE(runner.reset(96000.0));
    EXPECT_EQ(PluginCoreInspector(runner.core).sampleRate(), 96000);
}

TEST(PluginCore, ResetKeepsFilterHistory)
{
    CoreRunner runner;
    runner.powerOn();
    runner.render(twoSignals(300), {2, 2}, 2);
    const PluginCoreInspector inspect(runner.core);
    const BiQuad before = inspect.filter(NetworkKind::Tone, Side::Right);
    // Without a nonzero history, equal values after the reset would prove nothing.
    ASSERT_NE(before.y1(), 0.0);
    runner.reset(44100.0);
    const BiQuad after = inspect.filter(NetworkKind::Tone, Side::Right);
    // The reset re-designs the coefficients for 44100 Hz but keeps the state values.
    EXPECT_EQ(after.y1(), before.y1());
    EXPECT_EQ(after.x1(), before.x1());
}

// ======== parameter reactions ========

TEST(PluginCore, OnParameterUpdatedAnswersTrueOnlyForTheToneControls)
{
    CoreRunner runner;
    ParameterChangeFlags flags;
    for (controlID id : {controlID::m_dTone, controlID::m_dToneR})
        EXPECT_TRUE(runner.core.onParameterUpdated(toId(id), 0.5, flags)) << toId(id);
    // Covers volume, gain, guitar type, input channel, LS4Push, output channel, power, Scale GUI,
    // and the unknown ids -1 and 12345.
    for (int32_t id : {0, 4, 7, 8, 47, 49, 50, 131077, -1, 12345})
        EXPECT_FALSE(runner.core.onParameterUpdated(id, 0.5, flags)) << id;
}

TEST(PluginCore, ToneChangeRedesignsOnlyItsChannel)
{
    CoreRunner runner;
    const PluginCoreInspector inspect(runner.core);
    const double rightB0 = inspect.filter(NetworkKind::Tone, Side::Right).b0();

    ParameterChangeFlags flags;
    // This changes only the parameter; lastToneL keeps 0.5 until the sync below.
    runner.core.setParameterFromPlain(toId(controlID::m_dTone), 0.1, flags);
    // The bound variable follows at the sync, and the re-design with it.
    EXPECT_EQ(inspect.lastToneL(), 0.5);
    runner.sync();
    // The design sees the value after it passes through a float, so the expected design uses 0.1
    // rounded the same way.
    const double tone = static_cast<float>(0.1);
    EXPECT_EQ(inspect.lastToneL(), tone);

    BiQuad expected;
    expected.setAnalogPrototype(prototypeOf(NetworkKind::Tone, Side::Left, Voicing::Guitar, tone), 48000.0);
    EXPECT_EQ(inspect.filter(NetworkKind::Tone, Side::Left).b1(), expected.b1());
    EXPECT_EQ(inspect.filter(NetworkKind::Tone, Side::Left).a1(), expected.a1());
    // The right tone filter keeps the coefficients it had before the left change.
    EXPECT_EQ(inspect.filter(NetworkKind::Tone, Side::Right).b0(), rightB0);
    EXPECT_EQ(inspect.lastToneR(), 0.5);
}

// Copies the five coefficients only and leaves the state values of the target, as a re-design
// under running history does.
void copyCoefficients(bare::Biquad& to, const bare::Biquad& from)
{
    to.b0 = from.b0;
    to.b1 = from.b1;
    to.b2 = from.b2;
    to.a1 = from.a1;
    to.a2 = from.a2;
}

// Switching to the bass voicing while running re-designs the input, coupling 1, tone and output
// networks at once; the first-order couplings 2 and 3 follow only at the next reset, under the
// running history.
TEST(PluginCore, GuitarTypeChangeRedesignsCouplings2And3OnlyAtReset)
{
    const Channels input = twoSignals(3000);
    const Channels first = {std::vector<float>(input[0].begin(), input[0].begin() + 1500),
                            std::vector<float>(input[1].begin(), input[1].begin() + 1500)};
    const Channels second = {std::vector<float>(input[0].begin() + 1500, input[0].end()),
                             std::vector<float>(input[1].begin() + 1500, input[1].end())};

    CoreRunner runner;
    runner.powerOn();
    // Powered on first and then switched by a sync alone, with no reset, so couplings 2 and 3 keep
    // their guitar design.
    runner.set(controlID::m_uGuitarType, 1.0);
    runner.sync();
    EXPECT_EQ(PluginCoreInspector(runner.core).lastGuitarType(), 1);
    const Channels before = runner.render(first, {2, 2}, 2, {100});
    runner.reset(48000.0);
    const Channels after = runner.render(second, {2, 2}, 2, {100});

    bare::Settings guitarSettings, bassSettings;
    bassSettings.bass = true;
    bare::Amplifier guitar(guitarSettings, 48000);
    bare::Amplifier hybrid(bassSettings, 48000);
    // A copy taken before the couplings are overwritten keeps the full bass design for later.
    bare::Amplifier bass = hybrid;
    for (NetworkKind n : {NetworkKind::Coupling2, NetworkKind::Coupling3})
        for (Side side : {Side::Left, Side::Right})
            copyCoefficients(bareFilterOf(hybrid, n, side), bareFilterOf(guitar, n, side));

    Channels expected(2, std::vector<float>(1500));
    hybrid.process(first[0].data(), first[1].data(), expected[0].data(), expected[1].data(), 1500);
    EXPECT_TRUE(sameBits(before[0], expected[0]));
    EXPECT_TRUE(sameBits(before[1], expected[1]));

    for (NetworkKind n : {NetworkKind::Coupling2, NetworkKind::Coupling3})
        for (Side side : {Side::Left, Side::Right})
            copyCoefficients(bareFilterOf(hybrid, n, side), bareFilterOf(bass, n, side));
    hybrid.process(second[0].data(), second[1].data(), expected[0].data(), expected[1].data(), 1500);
    EXPECT_TRUE(sameBits(after[0], expected[0]));
    EXPECT_TRUE(sameBits(after[1], expected[1]));
}

// Host changes reach the chains at the next full sync (every fourth buffer) and from then on act
// exactly as if the control had always had the new value.
TEST(PluginCore, ControlChangesTakeEffectAtTheSync)
{
    constexpr std::size_t kBlock = 64;
    const Channels input = twoSignals(8 * kBlock);
    CoreRunner runner;
    runner.powerOn();
    // Four buffers of 64 end on a sync, so the next sync in this run comes at its fourth buffer.
    runner.render(twoSignals(4 * kBlock), {2, 2}, 2, {kBlock}); // four buffers, the fourth synced

    bare::Amplifier reference(bare::Settings{}, 48000);
    const Channels warmup = twoSignals(4 * kBlock);
    Channels scratch(2, std::vector<float>(4 * kBlock));
    // The reference runs the same warm-up signal, so both filter histories match before the
    // change.
    reference.process(warmup[0].data(), warmup[1].data(), scratch[0].data(), scratch[1].data(), 4 * kBlock);

    runner.set(controlID::m_dVolume, 1.7);
    runner.set(controlID::m_dTrim, 2.3);
    runner.set(controlID::m_dGainR, 0.31);
    const Channels output = runner.render(input, {2, 2}, 2, {kBlock});

    Channels expected(2, std::vector<float>(8 * kBlock));
    const std::size_t syncFrame = 3 * kBlock; // start of the fourth buffer of this render
    reference.process(input[0].data(), input[1].data(), expected[0].data(), expected[1].data(), syncFrame);
    // The bare reference takes the new values as floats directly on the chain that each control
    // drives.
    reference.left.volume = static_cast<float>(1.7);
    reference.left.trim = static_cast<float>(2.3);
    reference.right.gain = static_cast<float>(0.31);
    reference.process(input[0].data() + syncFrame, input[1].data() + syncFrame,
                      expected[0].data() + syncFrame, expected[1].data() + syncFrame, 8 * kBlock - syncFrame);
    EXPECT_TRUE(sameBits(output[0], expected[0]));
    EXPECT_TRUE(sameBits(output[1], expected[1]));
}

TEST(PluginCore, Ls4PushIsSmoothedWhileLs3PushStepsAtOnce)
{
    CoreRunner runner;
    const PluginCoreInspector inspect(runner.core);
    runner.set(controlID::m_dLS3Push, 2.0);
    runner.set(controlID::m_dLS4Push, 2.0);
    runner.sync();
    EXPECT_EQ(inspect.ls3Push(), 2.0);
    // LS3Push takes its new value at the sync; LS4Push stays at 1.0 and starts gliding from there.
    EXPECT_EQ(inspect.ls4Push(), 1.0);

    // A render of one frame advances the smoother by one step, so the loop counts frames exactly.
    const Channels silence(2, std::vector<float>(1, 0.0f));
    double previous = inspect.ls4Push();
    int frames = 0;
    int oneTimeConstant = 0;
    while (inspect.ls4Push() < 2.0 && frames < 48000)
    {
        runner.render(silence, {2, 2}, 2);
        ++frames;
        EXPECT_GE(inspect.ls4Push(), previous);
        previous = inspect.ls4Push();
        EXPECT_EQ(inspect.ls3Push(), 2.0);
        // After one time constant the value passes 1 + (1 - e^-1), about 1.632.
        if (oneTimeConstant == 0 && inspect.ls4Push() >= 1.0 + (1.0 - std::exp(-1.0)))
            oneTimeConstant = frames;
    }
    // A 20 ms one-pole at 48 kHz: 63.2 % of the step after one time constant, 20 * 48 / (2 pi) =
    // 152.8 frames; it rounds to the float 2.0 after some 2500 frames.
    EXPECT_EQ(oneTimeConstant, 153);
    // The glide ends well before 4800 frames, which is 100 ms at 48 kHz.
    EXPECT_LT(frames, 4800);
    EXPECT_EQ(inspect.ls4Push(), 2.0);
}

// ======== buffers, MIDI and the remaining hooks ========

class RecordingMidiQueue : public IMidiEventQueue
{
public:
    // Reports no events but records each offset it is asked to deliver.
    uint32_t eventCount() override { return 0; }
    bool deliverEvents(uint32_t sampleOffset) override
    {
        offsets.push_back(sampleOffset);
        return true;
    }
    std::vector<uint32_t> offsets;
};

TEST(PluginCore, DeliversMidiOncePerFrameAndToleratesNoQueue)
{
    CoreRunner runner;
    RecordingMidiQueue queue;
    runner.midiQueue = &queue;
    runner.render(twoSignals(10), {2, 2}, 2, {4, 6});
    // Offsets restart at 0 in each buffer: the 4-frame buffer gives 0 to 3, and the 6-frame buffer
    // gives 0 to 5.
    EXPECT_EQ(queue.offsets, (std::vector<uint32_t>{0, 1, 2, 3, 0, 1, 2, 3, 4, 5}));

    runner.midiQueue = nullptr;
    runner.powerOn();
    // Rendering with no queue and the power on must complete without a call through a null queue.
    runner.render(twoSignals(10), {2, 2}, 2);
}

TEST(PluginCore, SyncsBoundVariablesEveryFourthBuffer)
{
    CoreRunner runner;
    runner.set(controlID::m_uPowerOnOff, 1.0);
    // Buffers of one frame, so the count of renders is the count of buffers.
    const Channels one = {{0.5f}, {0.5f}};
    std::vector<float> seen;
    for (int k = 0; k < 5; ++k)
        seen.push_back(runner.render(one, {2, 2}, 2)[0][0]);
    // Buffers 1 to 3 still pass the input through; the fourth syncs first and is processed.
    EXPECT_EQ(seen[0], 0.5f);
    EXPECT_EQ(seen[2], 0.5f);
    EXPECT_NE(seen[3], 0.5f);
    EXPECT_NE(seen[4], 0.5f);
}

TEST(PluginCore, AnswersTheRemainingHooksAsAnEffectWithoutMidiOrEditorLogic)
{
    PluginCore core;
    CoreMessage message;
    MidiEventRecord event;
    ParameterChangeFlags flags;
    EXPECT_FALSE(core.onGuiParameterChange(0, 0.5, 0.5));
    EXPECT_FALSE(core.handleMessage(message));
    EXPECT_TRUE(core.handleMidiEvent(event));
    EXPECT_TRUE(core.blockMidiEvents.empty());
    EXPECT_TRUE(core.spareHook());
    // An unknown id is still answered true by both setters.
    EXPECT_TRUE(core.setParameterFromPlain(12345, 1.0, flags));
    EXPECT_TRUE(core.setParameterFromNormalized(12345, 1.0, flags));

    flags.applyTaper = true;
    // With the taper applied, normalized 0.5 on the volt-octave volume gives 0.2, the geometric
    // middle the table test checks.
    EXPECT_TRUE(core.setParameterFromNormalized(toId(controlID::m_dVolume), 0.5, flags));
    EXPECT_FLOAT_EQ(core.findParameter(toId(controlID::m_dVolume))->value, 0.2f);
}

TEST(PluginCore, BlockHooksPassAudioThrough)
{
    PluginCore core;
    std::vector<float> in0 = sine(100.0, 0.5, 100), in1 = sine(200.0, 0.5, 100);
    std::vector<float> out0(100, 0.0f), out1(100, 0.0f);
    float* ins[] = {in0.data(), in1.data()};
    float* outs[] = {out0.data(), out1.data()};
    BlockContext block;
    block.inputs = ins;
    block.outputs = outs;
    block.numInputChannels = 2;
    block.numOutputChannels = 1;
    block.blockStart = 10;
    block.blockSize = 20;
    EXPECT_TRUE(core.processBlock(block));
    for (int n = 0; n < 100; ++n)
    {
        // Only frames 10 to 29 of output 0 get input 0; one output channel is declared, so the
        // second output stays zero.
        EXPECT_EQ(out0[n], n >= 10 && n < 30 ? in0[n] : 0.0f) << n;
        EXPECT_EQ(out1[n], 0.0f) << n;
    }

    RecordingMidiQueue queue;
    core.blockContext.blockStart = 64;
    core.blockContext.blockSize = 3;
    EXPECT_TRUE(core.beginBlock(&queue));
    // MIDI is delivered at each absolute offset of the block, 64, 65 and 66 for a start of 64 and
    // a size of 3.
    EXPECT_EQ(queue.offsets, (std::vector<uint32_t>{64, 65, 66}));
    // A null queue is accepted.
    EXPECT_TRUE(core.beginBlock(nullptr));
}

// Initialisation runs on the host's main thread: it must leave that thread's floating-point mode
// as it found it, with flush-to-zero and denormals-are-zero off or on. The flush scope the shell
// opens around processing sets both bits and restores the mode it found.
TEST(PluginCore, InitializeLeavesTheFloatingPointModeAloneAndTheFlushScopeRestoresIt)
{
#if defined(__x86_64__) || defined(_M_X64)
    // Restores the whole control and status register once the test ends, whatever the loop leaves
    // behind.
    const FloatControlGuard guard;
    // Runs once with both flush bits cleared and once with both set.
    for (uint32_t bits : {0u, DenormalFlushScope::flushBits})
    {
        // Keeps every other control bit and sets only the flush bits chosen for this pass.
        FloatControlGuard::write((FloatControlGuard::read() & ~DenormalFlushScope::flushBits) | bits);
        // The sticky exception flags are masked off, since any arithmetic during initialisation
        // may raise them.
        const uint32_t before = FloatControlGuard::readControl();
        PluginCore core;
        ShellInfo shell;
        shell.folderPath = "/somewhere";
        EXPECT_TRUE(core.initializeCore(shell));
        EXPECT_EQ(FloatControlGuard::readControl(), before) << bits;
        // The core does not keep the folder path it is given.
        EXPECT_TRUE(core.folderPath.empty());
        {
            const DenormalFlushScope flush;
            // Inside the scope both flush bits are set, on top of whatever mode was there before.
            EXPECT_EQ(FloatControlGuard::readControl(), before | DenormalFlushScope::flushBits) << bits;
        }
        // Leaving the scope restores the mode it found, even when the bits were already set.
        EXPECT_EQ(FloatControlGuard::readControl(), before) << bits;
    }
#else
    // On other processors there is no register to inspect, so the test is skipped.
    GTEST_SKIP() << "x86-64 only";
#endif
}

} // namespace
