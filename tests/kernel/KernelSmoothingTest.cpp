// The per-frame parameter step: one-pole and linear-ramp smoothing, and sample-accurate automation.

#include "TestCore.h"

#include "pluginkernel/IParameterUpdateQueue.h"

#include "CaseLabel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <deque>
#include <optional>
#include <random>

namespace
{

// Checks the per-frame parameter step by registering parameters with a TestCore, closing
// registration, moving targets and then driving updateParametersForFrame, either directly or from
// the per-frame action that processBuffer calls. Each check looks at the current value, the bound
// variable and the update records gathered in core.updates. The Smoothing fixture gives each test
// a fresh core and one shared bound double, with addSmoothed doing the setup. ReferenceOnePole
// recomputes the one-pole step on its own so the settled shortcut can be compared bit for bit.
// ScriptedQueue feeds values to the sample-accurate path, where a frame that takes a queued value
// runs no smoothing.
class Smoothing : public ::testing::Test
{
protected:
    TestCore core;
    // Starts at -1 so the test can tell whether the bound variable was ever written.
    double bound = -1.0;

    // A smoothed double parameter 0..1 starting at `initial`, bound to `bound`, registered at `rate`.
    PluginParameter* addSmoothed(int32_t id, double initial, double timeMs, int32_t kind, double rate)
    {
        PluginParameter* p = makeDouble(id, 0.0, 1.0, initial, true, timeMs);
        p->smoothingKind = kind;
        p->bindVariable(&bound, PluginParameter::bindDouble);
        // The rate is given here because the smoothing coefficients depend on it together with the
        // smoothing time.
        core.registerParameter(p, rate);
        return p;
    }
};

TEST_F(Smoothing, OnePoleReachesTargetThenStopsReporting)
{
    PluginParameter* p = addSmoothed(41, 0.0, 1.0, PluginParameter::smoothOnePole, 48000.0);
    core.finishParameterRegistration();

    core.setParameterValue(41, 0.8);
    // setParameterValue moves only the target; the current value stays at 0 until a step runs.
    EXPECT_EQ(p->value, 0.0f) << "the current value waits for the next smoothing step";

    int frames = 0;
    int oneTimeConstant = 0;
    float previous = p->value;
    // The loop ends on the first frame that reports no change, which is when the smoother has
    // settled.
    while (core.updateParametersForFrame())
    {
        ASSERT_LT(++frames, 100000) << "the smoother never settled";
        EXPECT_GE(p->value, previous) << "rises monotonically";
        previous = p->value;
        if (oneTimeConstant == 0 && p->value >= 0.8 * (1.0 - std::exp(-1.0)))
            oneTimeConstant = frames;
    }
    // The first frame at or past 63.2 % of 0.8 is frame 8, since 7.6 frames is not a whole number.
    EXPECT_EQ(oneTimeConstant, 8) << "1 ms at 48 kHz: 63.2 % of the step after 48 / (2 pi) = 7.6 frames";
    EXPECT_NEAR(p->value, 0.8f, 1e-6);
    EXPECT_EQ(bound, static_cast<double>(p->value));

    const size_t reported = core.updates.size();
    // Exactly one update record per changing frame, so the count of records equals the count of
    // frames.
    EXPECT_EQ(reported, static_cast<size_t>(frames));
    const auto& last = core.updates.back();
    EXPECT_EQ(last.id, 41);
    EXPECT_TRUE(last.flags.fromSmoothing);
    EXPECT_TRUE(last.flags.applyTaper);
    EXPECT_TRUE(last.flags.boundVariableWritten);
    EXPECT_FALSE(last.flags.fromSampleAccurateQueue);

    // A settled smoother must stay quiet for any number of later frames.
    for (int i = 0; i < 100; ++i)
        EXPECT_FALSE(core.updateParametersForFrame());
    EXPECT_EQ(core.updates.size(), reported) << "a settled smoother reports nothing";

    core.setParameterValue(41, 0.2);
    EXPECT_TRUE(core.updateParametersForFrame()) << "a new target wakes the smoother";
    EXPECT_LT(p->value, 0.8f);
}

struct RampCase
{
    const char* label;
    double start, target;
    std::vector<float> values; // value after each changing frame
};

const RampCase kRampCases[] = {
    {"up_clamps_at_target", 0.0, 0.35, {0.1f, 0.2f, 0.3f, 0.35f}},
    {"down_clamps_at_target", 1.0, 0.75, {0.9f, 0.8f, 0.75f}},
    {"already_there", 0.5, 0.5, {}},
};

class LinearRamp : public Smoothing, public ::testing::WithParamInterface<RampCase>
{
};

TEST_P(LinearRamp, StepsAndClampsAtTarget)
{
    const RampCase& c = GetParam();
    // 10 ms at 1 kHz: ten samples across the whole 0..1 range, a step of 0.1.
    PluginParameter* p = addSmoothed(42, c.start, 10.0, PluginParameter::smoothLinearRamp, 1000.0);
    core.finishParameterRegistration();
    core.setParameterValue(42, c.target);

    std::vector<float> seen;
    // Twenty frames is twice the longest possible ramp of ten steps, so every case finishes inside
    // the loop.
    for (int i = 0; i < 20; ++i)
    {
        if (core.updateParametersForFrame())
            seen.push_back(p->value);
    }
    ASSERT_EQ(seen.size(), c.values.size());
    for (size_t i = 0; i < seen.size(); ++i)
        EXPECT_NEAR(seen[i], c.values[i], 1e-6) << "frame " << i;
    EXPECT_EQ(p->value, static_cast<float>(c.target));
    // The stored ramp state ends on the float-rounded target, not the double that was passed in.
    EXPECT_EQ(p->smoothedValue, static_cast<double>(static_cast<float>(c.target)));
}

INSTANTIATE_TEST_SUITE_P(Kinds, LinearRamp, ::testing::ValuesIn(kRampCases), CaseLabel());

TEST_F(Smoothing, SwitchTurnedOffAfterRegistrationIsNotStepped)
{
    PluginParameter* p = addSmoothed(43, 0.0, 1.0, PluginParameter::smoothOnePole, 48000.0);
    core.finishParameterRegistration();
    core.setParameterValue(43, 1.0);
    // The switch is read on every step, not only at registration, so the target of 1.0 is never
    // reached.
    p->smoothingEnabled = false;
    EXPECT_FALSE(core.updateParametersForFrame());
    EXPECT_EQ(p->value, 0.0f);
}

// The plain one-pole step, frame by frame, with no shortcut for settled smoothers.
struct ReferenceOnePole
{
    // a and b are the feedback and input coefficients, state is the double filter memory, and
    // output is the last state that was reported.
    double a, b, state, output;
    float value;

    bool step(float target)
    {
        state = static_cast<double>(target) * b + state * a;
        // The check uses exact double equality: a change is reported only while the recursion
        // still moves the state, and once it reaches a fixed point the step reports nothing.
        if (state == output)
            return false;
        output = state;
        value = static_cast<float>(state);
        return true;
    }
};

TEST_F(Smoothing, SettledShortcutMatchesThePlainStepBitForBit)
{
    PluginParameter* p = addSmoothed(44, 0.25, 0.5, PluginParameter::smoothOnePole, 44100.0);
    core.finishParameterRegistration();
    // Seeded from the parameter's own coefficients and state after registration, so both start
    // identical.
    ReferenceOnePole ref{p->smoothCoeffA, p->smoothCoeffB, p->smoothedValue, p->smoothedOutput, p->value};

    std::mt19937 rng(1234);
    std::uniform_real_distribution<float> targets(0.0f, 1.0f);
    std::uniform_int_distribution<int> gap(1, 400);
    int nextChange = 0;
    int skippedFrames = 0;
    // -0.0 sits next to 0.0 because only the bit comparisons below can tell the two apart.
    const float specials[] = {0.0f, -0.0f, 1.0f, 0.25f};
    for (int frame = 0; frame < 40000; ++frame)
    {
        if (frame == nextChange)
        {
            // On change frames that are multiples of 7, a special target is taken by frame % 4;
            // for example, frame 14 takes -0.0.
            const float t = frame % 7 == 0 ? specials[frame % 4] : targets(rng);
            core.setParameterValue(44, t);
            nextChange += gap(rng);
        }
        // Counted before the step, so a frame counts as skipped when the core begins it with the
        // smoother idle.
        skippedFrames += p->smootherIdle ? 1 : 0;
        const bool refChanged = ref.step(p->targetValue.load());
        ASSERT_EQ(core.updateParametersForFrame(), refChanged) << "frame " << frame;
        // Bit patterns are compared instead of using ==, which would treat -0.0 as equal to 0.0
        // and could hide a difference in sign.
        ASSERT_EQ(std::bit_cast<uint32_t>(p->value.load()), std::bit_cast<uint32_t>(ref.value))
            << "frame " << frame;
        ASSERT_EQ(std::bit_cast<uint64_t>(p->smoothedValue), std::bit_cast<uint64_t>(ref.state))
            << "frame " << frame;
    }
    // More than a quarter of the 40000 frames must begin idle for the shortcut to have been
    // tested.
    EXPECT_GT(skippedFrames, 10000) << "the settled shortcut was hardly exercised";
}

TEST_F(Smoothing, ResetWakesASettledSmoother)
{
    PluginParameter* p = addSmoothed(45, 0.0, 1.0, PluginParameter::smoothOnePole, 48000.0);
    core.finishParameterRegistration();
    core.setParameterValue(45, 0.5);
    while (core.updateParametersForFrame())
    {
    }
    // Looping until a frame reports no change leaves the smoother marked idle.
    ASSERT_TRUE(p->smootherIdle);
    ResetContext ctx{96000.0, 24};
    core.resetCore(ctx);
    EXPECT_FALSE(p->smootherIdle) << "new coefficients: the next step must run again";
}

// While every smoother is settled the per-frame step is skipped; a target set in the middle of a
// buffer, by any of the ways there are, must still move its parameter from the very next frame.
struct TargetWriter
{
    const char* label;
    void (*write)(TestCore& core, PluginParameter& p);
    bool settlesAtOnce; // a restored value: reported once, without a glide
};

const TargetWriter kTargetWriters[] = {
    {"setParameterValue", [](TestCore& c, PluginParameter&) { c.setParameterValue(41, 0.9); }, false},
    {"setParameterNormalized", [](TestCore& c, PluginParameter&) { c.setParameterNormalized(41, 0.9, true); },
     false},
    {"parameter_setFromNormalized",
     [](TestCore&, PluginParameter& p) { p.setFromNormalized(0.9, true, false); }, false},
    {"setParameterFromPlain",
     [](TestCore& c, PluginParameter&)
     {
         ParameterChangeFlags flags;
         c.setParameterFromPlain(41, 0.9, flags);
     },
     false},
    {"restoreParameterValue", [](TestCore& c, PluginParameter& p) { c.restoreParameterValue(p, 0.9); }, true},
};

class SettledSmoothers : public ::testing::TestWithParam<TargetWriter>
{
};

TEST_P(SettledSmoothers, WakeAtTheNextFrameWhenATargetIsSetInsideABuffer)
{
    const TargetWriter& writer = GetParam();
    for (int32_t kind : {PluginParameter::smoothOnePole, PluginParameter::smoothLinearRamp})
    {
        SCOPED_TRACE(kind);
        TestCore core;
        double variables[3] = {};
        for (int32_t i = 0; i < 3; ++i)
        {
            PluginParameter* p = makeDouble(40 + i, 0.0, 1.0, 0.2, true, 5.0);
            // Only parameter 41 uses the kind under test; its neighbours 40 and 42 stay one-pole
            // and must not be disturbed.
            p->smoothingKind = i == 1 ? kind : PluginParameter::smoothOnePole;
            p->bindVariable(&variables[i], PluginParameter::bindDouble);
            core.registerParameter(p, 48000.0);
        }
        core.finishParameterRegistration();
        PluginParameter& p = *core.findParameter(41);

        constexpr uint32_t kFrames = 256;
        constexpr uint32_t kWriteAt = 100;
        std::vector<int> changed;
        std::vector<float> values;
        bool writeNow = false;
        // The step runs before the write in each frame, so a target written at frame 100 can first
        // show up at index 101.
        core.frameAction = [&](FrameContext& frame)
        {
            changed.push_back(core.updateParametersForFrame() ? 1 : 0);
            values.push_back(p.value);
            if (writeNow && frame.frameIndex == kWriteAt)
                writer.write(core, p);
        };
        float in[kFrames] = {}, out[kFrames] = {};
        float* ins[] = {in};
        float* outs[] = {out};
        BufferContext buffer;
        buffer.inputs = ins;
        buffer.outputs = outs;
        buffer.numInputChannels = 1;
        buffer.numOutputChannels = 1;
        buffer.numFrames = kFrames;
        buffer.layout = {1, 1};
        // Buffers are repeated, at most 20, until one whole buffer reports no change; the empty
        // check lets the first pass run.
        for (int settle = 0; settle < 20 && (changed.empty() || changed.back() == 1); ++settle)
        {
            changed.clear();
            core.processBuffer(buffer); // everything settles at its initial value
        }
        ASSERT_EQ(std::count(changed.begin(), changed.end(), 1), 0);

        changed.clear();
        values.clear();
        writeNow = true;
        core.processBuffer(buffer);
        for (uint32_t i = 0; i <= kWriteAt; ++i)
            ASSERT_EQ(changed[i], 0) << "frame " << i;
        EXPECT_EQ(changed[kWriteAt + 1], 1) << "the frame after the write";
        if (writer.settlesAtOnce)
        {
            EXPECT_EQ(values[kWriteAt + 1], 0.9f);
            EXPECT_EQ(std::count(changed.begin(), changed.end(), 1), 1) << "reported once";
        }
        else
        {
            EXPECT_GT(values[kWriteAt + 1], 0.2f);
            EXPECT_LT(values[kWriteAt + 1], 0.9f) << "a glide, not a jump";
            // At 48 kHz, 5 ms is 240 frames for the full range. A linear glide over 0.7 therefore
            // needs about 168 frames, but only 155 frames remain after frame 100.
            EXPECT_EQ(changed[kFrames - 1], 1) << "still gliding at the end of the buffer";
        }
        EXPECT_EQ(variables[1], static_cast<double>(p.value));
        // The neighbours keep the float-rounded initial 0.2 widened to double.
        EXPECT_EQ(variables[0], static_cast<double>(0.2f)) << "the others stay";
    }
}

INSTANTIATE_TEST_SUITE_P(Writers, SettledSmoothers, ::testing::ValuesIn(kTargetWriters), CaseLabel());

TEST(SettledSmoothersBetweenBuffers, StatesAndSwitchesChangedByOtherMeansCountFromTheNextBuffer)
{
    TestCore core;
    double variable = 0.0;
    PluginParameter* p = makeDouble(41, 0.0, 1.0, 0.5, true, 5.0);
    p->bindVariable(&variable, PluginParameter::bindDouble);
    core.registerParameter(p, 48000.0);
    core.finishParameterRegistration();
    int changes = 0;
    core.frameAction = [&](FrameContext&) { changes += core.updateParametersForFrame() ? 1 : 0; };
    BufferContext buffer; // no channels: frames only
    buffer.numFrames = 64;
    // settle == 0 forces the first buffer to run even though changes starts at 0.
    for (int settle = 0; settle < 20 && (settle == 0 || changes > 0); ++settle)
    {
        changes = 0;
        core.processBuffer(buffer);
    }
    ASSERT_EQ(changes, 0);
    changes = 0;

    // The ramp kind and a state away from the target, written directly between buffers.
    p->smoothingKind = PluginParameter::smoothLinearRamp;
    p->smoothedValue = 0.25;
    core.processBuffer(buffer);
    // Writing the state directly between buffers does not wake the smoother by itself; the first
    // frame of the next buffer finds it.
    EXPECT_GT(changes, 0) << "the first frame of the buffer looks at every smoother";
    // At 1/240 per frame, the ramp from 0.25 reaches 0.5 after 60 frames and clamps there, inside
    // the 64-frame buffer.
    EXPECT_EQ(p->value, 0.5f);
}

// ---- sample-accurate automation ----

class ScriptedQueue : public IParameterUpdateQueue
{
public:
    explicit ScriptedQueue(uint32_t id, std::deque<std::optional<double>> script)
        : parameterId(id), values(std::move(script))
    {
    }
    uint32_t queuedParameterId() override { return parameterId; }
    bool valueAtSample(uint32_t, double, double&) override { return false; }
    // Each call uses up one script entry. An empty entry stands for a frame with nothing queued
    // and returns false, and an empty script also returns false.
    bool nextValue(double& newValue) override
    {
        if (values.empty())
            return false;
        const std::optional<double> v = values.front();
        values.pop_front();
        if (!v)
            return false;
        newValue = *v;
        return true;
    }

private:
    uint32_t parameterId;
    std::deque<std::optional<double>> values;
};

TEST_F(Smoothing, RestoredValueStaysWhereItWasRestored)
{
    for (int32_t kind : {PluginParameter::smoothOnePole, PluginParameter::smoothLinearRamp})
    {
        SCOPED_TRACE(kind);
        TestCore fresh;
        PluginParameter* p = makeDouble(41, 0.0, 1.0, 0.2, true, 20.0);
        p->smoothingKind = kind;
        double variable = -1.0;
        p->bindVariable(&variable, PluginParameter::bindDouble);
        fresh.registerParameter(p, 48000.0);
        fresh.finishParameterRegistration();

        // Mid-glide from 0.2 toward 0.9, a saved 0.6 comes back.
        fresh.setParameterValue(41, 0.9);
        // Fifty frames of a 20 ms glide (960 frames at 48 kHz) leave the parameter partway toward
        // 0.9.
        for (int i = 0; i < 50; ++i)
            fresh.updateParametersForFrame();
        fresh.restoreParameterValue(*p, 0.6);
        EXPECT_EQ(p->value, 0.6f) << "the current value changes at once";

        // The restore leaves exactly one report so that the bound variable takes the restored
        // value.
        EXPECT_TRUE(fresh.updateParametersForFrame()) << "the settle is reported once";
        EXPECT_EQ(variable, static_cast<double>(0.6f));
        for (int i = 0; i < 5000; ++i)
            ASSERT_FALSE(fresh.updateParametersForFrame()) << "frame " << i;
        EXPECT_EQ(p->value, 0.6f);

        // A later change glides from the restored value.
        fresh.setParameterValue(41, 0.7);
        EXPECT_TRUE(fresh.updateParametersForFrame());
        EXPECT_GT(p->value, 0.6f);
        EXPECT_LT(p->value, 0.7f);
    }
}

TEST_F(Smoothing, SampleAccurateStepTakesQueuedValuesAndSkipsSmoothing)
{
    auto* automated = new PluginParameter(10, "Cutoff", "Hz", PluginParameter::typeDouble, 100.0, 300.0,
                                          100.0, PluginParameter::taperLog, 2);
    double cutoff = 0.0;
    automated->bindVariable(&cutoff, PluginParameter::bindDouble);
    core.registerParameter(automated, 48000.0);
    PluginParameter* smoothed = addSmoothed(41, 0.0, 1.0, PluginParameter::smoothOnePole, 48000.0);
    core.finishParameterRegistration();

    // One entry per frame: 0.5 at frame 0, nothing at frame 1, and 1.0 at frame 2.
    ScriptedQueue queue(10, {0.5, std::nullopt, 1.0});
    automated->updateQueue = &queue;
    core.description.sampleAccurateAutomation = true;
    core.setParameterValue(41, 1.0);

    // Frame 0: a queued value is due; the taper is not applied, and smoothing waits.
    EXPECT_TRUE(core.updateParametersForFrame());
    // The queued 0.5 maps linearly over 100..300 to 200 and does not go through the log taper,
    // even though applyTaper is set on the record.
    EXPECT_EQ(automated->value, 200.0f);
    EXPECT_EQ(cutoff, 200.0);
    // On a frame that takes a queued value, the pending target of the smoothed parameter is not
    // stepped.
    EXPECT_EQ(smoothed->value, 0.0f);
    ASSERT_EQ(core.updates.size(), 1u);
    EXPECT_TRUE(core.updates[0].flags.fromSampleAccurateQueue);
    EXPECT_TRUE(core.updates[0].flags.applyTaper);
    EXPECT_TRUE(core.updates[0].flags.boundVariableWritten);
    EXPECT_FALSE(core.updates[0].flags.fromSmoothing);

    // Frame 1: nothing queued, so smoothing runs.
    EXPECT_TRUE(core.updateParametersForFrame());
    EXPECT_GT(smoothed->value, 0.0f);
    EXPECT_EQ(automated->value, 200.0f);

    // Frame 2: the next queued value. Frame 3: with the switch off the queue is not read.
    EXPECT_TRUE(core.updateParametersForFrame());
    EXPECT_EQ(automated->value, 300.0f);
    core.description.sampleAccurateAutomation = false;
    // This queue would give 100 if it were read; the value staying at 300 shows it was not.
    ScriptedQueue ignored(10, {0.0});
    automated->updateQueue = &ignored;
    core.updateParametersForFrame();
    EXPECT_EQ(automated->value, 300.0f);
}

} // namespace
