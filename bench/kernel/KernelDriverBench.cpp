// Cost of the kernel's frame driver: a core with a realistic parameter set (46 parameters, 7 of
// them one-pole smoothed over 20 ms, 9 lists) that only runs the per-frame parameter step and
// copies two inputs to two outputs, next to a bare copy loop over the same buffers.

#include "pluginkernel/PluginBase.h"

#include <benchmark/benchmark.h>

#include <random>
#include <vector>

namespace
{

// Frames per buffer for every benchmark here, and the per-iteration item count in reportPerFrame.
constexpr uint32_t kFrames = 512;

// A core whose own per-frame work is only the parameter step and a two-channel copy, so the timing
// shows the driver and its parameter handling.
class BenchCore : public PluginBase
{
public:
    static constexpr int kSmoothed = 7;
    static constexpr int kLists = 9;
    static constexpr int kPlain = 30;

    // Variables bound to the registered parameters; the constructor binds each element through
    // bindVariable.
    double smoothedVars[kSmoothed] = {};
    int32_t listVars[kLists] = {};
    double plainVars[kPlain] = {};

    explicit BenchCore(bool withParameters = true)
    {
        // Without parameters the constructor stops here, so finishParameterRegistration is not
        // called either.
        if (!withParameters)
            return;
        // Ids run consecutively: the plain parameters get 0 to 29, the lists 30 to 38 and the
        // smoothed ones 39 to 45.
        int32_t id = 0;
        for (double& v : plainVars)
        {
            auto* p = new PluginParameter(id++, "Plain", "", PluginParameter::typeDouble, 0.5, 2.0, 1.0,
                                          PluginParameter::taperVoltOctave, 2);
            p->bindVariable(&v, PluginParameter::bindDouble);
            registerParameter(p, 44100.0);
        }
        for (int32_t& v : listVars)
        {
            auto* p = new PluginParameter(id++, "List", "SWITCH OFF,SWITCH ON", "SWITCH OFF");
            p->bindVariable(&v, PluginParameter::bindInt);
            registerParameter(p, 44100.0);
        }
        for (double& v : smoothedVars)
        {
            auto* p = new PluginParameter(id++, "Smoothed", "", PluginParameter::typeDouble, 0.5, 2.0, 1.0,
                                          PluginParameter::taperLinear, 2);
            // Only these seven get smoothing, over 20 ms; the plain ones take the same value
            // arguments with a different taper.
            p->smoothingEnabled = true;
            p->smoothingTimeMs = 20.0;
            p->bindVariable(&v, PluginParameter::bindDouble);
            registerParameter(p, 44100.0);
        }
        // Called once, after the last parameter is registered.
        finishParameterRegistration();
    }

    bool processFrame(FrameContext& ctx) override
    {
        // The parameter step runs before the copy, on every frame.
        updateParametersForFrame();
        ctx.outputs[0] = ctx.inputs[0];
        ctx.outputs[1] = ctx.inputs[1];
        return true;
    }
    // These handlers do no work, which keeps their cost out of the measurement.
    bool setParameterFromPlain(int32_t, double, ParameterChangeFlags&) override { return true; }
    bool setParameterFromNormalized(int32_t, double, ParameterChangeFlags&) override { return true; }
    bool onParameterUpdated(int32_t, double, ParameterChangeFlags&) override { return false; }
    bool beginBuffer(BufferContext&) override { return true; }
    bool endBuffer(BufferContext&) override { return true; }
};

// Two input and two output channels of kFrames samples each, with pointer arrays in the form
// BufferContext takes.
struct StereoBuffers
{
    std::vector<float> in0, in1, out0, out1;
    // These point into this object's own vectors, so a copy of StereoBuffers would still point at
    // the original's storage.
    float* inputs[2];
    float* outputs[2];

    StereoBuffers() : in0(kFrames), in1(kFrames), out0(kFrames), out1(kFrames)
    {
        // A fixed seed gives the same input samples on every run.
        std::mt19937 rng(7);
        std::uniform_real_distribution<float> dist(-1.0f, 1.0f);
        for (uint32_t i = 0; i < kFrames; ++i)
        {
            in0[i] = dist(rng);
            in1[i] = dist(rng);
        }
        inputs[0] = in0.data();
        inputs[1] = in1.data();
        outputs[0] = out0.data();
        outputs[1] = out1.data();
    }

    // The returned context holds pointers to this object's arrays and to time, so both must
    // outlive its use.
    BufferContext context(HostTimeInfo* time)
    {
        BufferContext b;
        b.inputs = inputs;
        b.outputs = outputs;
        b.numInputChannels = 2;
        b.numOutputChannels = 2;
        b.numFrames = kFrames;
        b.layout = {2, 2};
        b.hostTime = time;
        return b;
    }
};

void reportPerFrame(benchmark::State& state)
{
    // Items are frames, 512 per processed buffer.
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * kFrames);
    // Seconds per stereo frame, printed with an SI prefix ("12.3n" is 12.3 ns).
    state.counters["time_per_frame"] = benchmark::Counter(
        kFrames, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// Smoothers settled: the everyday case between control moves.
void BM_FrameDriverSettled(benchmark::State& state)
{
    BenchCore core;
    StereoBuffers buffers;
    HostTimeInfo time;
    // The warm-up below is 400 buffers of 512 frames, 204,800 frames in all, run before timing
    // starts.
    BufferContext buffer = buffers.context(&time);
    for (int i = 0; i < 400; ++i) // let every smoother settle
        core.processBuffer(buffer);
    for (auto _ : state)
    {
        core.processBuffer(buffer);
        benchmark::DoNotOptimize(buffers.out0.data());
        benchmark::DoNotOptimize(buffers.out1.data());
    }
    reportPerFrame(state);
}
BENCHMARK(BM_FrameDriverSettled);

// All seven smoothers gliding all the time: a new target for each before every buffer.
void BM_FrameDriverGliding(benchmark::State& state)
{
    BenchCore core;
    StereoBuffers buffers;
    HostTimeInfo time;
    BufferContext buffer = buffers.context(&time);
    // high flips each iteration, so targets alternate between 2.0 and 0.5 and every buffer starts
    // a glide in the other direction.
    bool high = false;
    for (auto _ : state)
    {
        high = !high;
        for (PluginParameter* p : core.smoothedParameters)
            p->setTarget(high ? 2.0f : 0.5f);
        core.processBuffer(buffer);
        benchmark::DoNotOptimize(buffers.out0.data());
        benchmark::DoNotOptimize(buffers.out1.data());
    }
    reportPerFrame(state);
}
BENCHMARK(BM_FrameDriverGliding);

// The driver alone: the same core with no parameters registered.
void BM_FrameDriverNoParameters(benchmark::State& state)
{
    // false skips all registration, leaving the driver's per-frame loop with no parameters to
    // step.
    BenchCore core(false);
    StereoBuffers buffers;
    HostTimeInfo time;
    BufferContext buffer = buffers.context(&time);
    for (auto _ : state)
    {
        core.processBuffer(buffer);
        benchmark::DoNotOptimize(buffers.out0.data());
        benchmark::DoNotOptimize(buffers.out1.data());
    }
    reportPerFrame(state);
}
BENCHMARK(BM_FrameDriverNoParameters);

// Baseline: the memory traffic alone, copying 512 stereo frames.
void BM_BareStereoCopy(benchmark::State& state)
{
    StereoBuffers buffers;
    for (auto _ : state)
    {
        const float* in0 = buffers.inputs[0];
        const float* in1 = buffers.inputs[1];
        float* out0 = buffers.outputs[0];
        float* out1 = buffers.outputs[1];
        for (uint32_t i = 0; i < kFrames; ++i)
        {
            out0[i] = in0[i];
            out1[i] = in1[i];
        }
        benchmark::DoNotOptimize(out0);
        benchmark::DoNotOptimize(out1);
        // ClobberMemory makes the stores count as observed, so the copy loop cannot be dropped or
        // merged across iterations.
        benchmark::ClobberMemory();
    }
    reportPerFrame(state);
}
BENCHMARK(BM_BareStereoCopy);

} // namespace

// Provides main, which runs every benchmark registered with BENCHMARK above.
BENCHMARK_MAIN();
