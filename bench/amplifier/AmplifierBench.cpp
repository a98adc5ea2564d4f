// Cost of the amplifier per stereo frame: (a) the whole core driven through the kernel's buffer
// driver as a host shell drives it (stereo buffers of 512 and of 32 frames at 48 kHz, power on,
// defaults, the shell's MIDI queue present but empty), next to (b) the bare transcription of the two
// chains as one tight loop, one chain after the other (BareAmplifier.h, the reference), and (c) the
// same bare loop with both chains in lock-step (BareLockStepAmplifier.h). Every iteration processes
// 512 frames. The program ends by printing the medians per frame and their ratios.

#include "BareChainsBenchmark.h"
#include "BareLockStepAmplifier.h"
#include "ControlId.h"
#include "PluginCore.h"
#include "pluginkernel/DenormalFlushScope.h"
#include "pluginkernel/IMidiEventQueue.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace
{

constexpr uint32_t kFrames = 512;
constexpr double kRate = 48000.0;

// A guitar-like test signal: a decaying chord with a little noise, loud enough to drive the stages.
std::vector<float> testSignal(uint32_t seed)
{
    std::vector<float> s(kFrames);
    uint32_t state = seed;
    for (uint32_t n = 0; n < kFrames; ++n)
    {
        state = state * 1664525u + 1013904223u;
        const double t = n / kRate;
        const double noise = static_cast<double>(state >> 8) / 16777216.0 - 0.5;
        s[n] = static_cast<float>(0.4 * std::sin(2.0 * 3.141592653589793 * 196.0 * t) +
                                  0.3 * std::sin(2.0 * 3.141592653589793 * 293.7 * t) + 0.05 * noise);
    }
    return s;
}

class EmptyMidiQueue : public IMidiEventQueue
{
public:
    uint32_t eventCount() override { return 0; }
    bool deliverEvents(uint32_t) override { return false; }
};

// Argument: frames per buffer (a divisor of kFrames).
void BM_CoreThroughProcessBuffer(benchmark::State& state)
{
    const auto bufferFrames = static_cast<uint32_t>(state.range(0));
    std::vector<float> inL = testSignal(1), inR = testSignal(2);
    std::vector<float> outL(kFrames), outR(kFrames);
    float* ins[] = {inL.data(), inR.data()};
    float* outs[] = {outL.data(), outR.data()};

    const DenormalFlushScope flushDenormals; // as the shell processes
    PluginCore core;
    ResetContext reset;
    reset.sampleRate = kRate;
    reset.bitDepth = 32;
    core.resetCore(reset);
    core.setParameterValue(toId(controlID::m_uPowerOnOff), 1.0);
    core.pushAllToBoundVariables();

    EmptyMidiQueue queue;
    BufferContext buffer;
    buffer.inputs = ins;
    buffer.outputs = outs;
    buffer.numInputChannels = 2;
    buffer.numOutputChannels = 2;
    buffer.numFrames = bufferFrames;
    buffer.layout = {2, 2};
    buffer.midiQueue = &queue;

    for (auto _ : state)
    {
        for (uint32_t start = 0; start < kFrames; start += bufferFrames)
        {
            ins[0] = inL.data() + start;
            ins[1] = inR.data() + start;
            outs[0] = outL.data() + start;
            outs[1] = outR.data() + start;
            core.processBuffer(buffer);
        }
        benchmark::DoNotOptimize(outL.data());
        benchmark::DoNotOptimize(outR.data());
        benchmark::ClobberMemory();
    }
}

void BM_BareChains(benchmark::State& state)
{
    runBareChains(state, testSignal(1), testSignal(2), static_cast<uint32_t>(kRate));
}

void BM_BareChainsLockStep(benchmark::State& state)
{
    const std::vector<float> inL = testSignal(1), inR = testSignal(2);
    std::vector<float> outL(kFrames), outR(kFrames);
    bare::LockStepAmplifier amp(bare::Settings{}, static_cast<uint32_t>(kRate));
    for (auto _ : state)
    {
        amp.process(inL.data(), inR.data(), outL.data(), outR.data(), kFrames);
        benchmark::DoNotOptimize(outL.data());
        benchmark::DoNotOptimize(outR.data());
        benchmark::ClobberMemory();
    }
}

BENCHMARK(BM_CoreThroughProcessBuffer)->Arg(512)->Arg(32)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_BareChains)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_BareChainsLockStep)->Repetitions(5)->ReportAggregatesOnly(true);

// Console output as usual, plus the median time of each benchmark for the ratio.
class RatioReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs)
        {
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median")
            {
                const std::string& args = run.run_name.args;
                medians[run.run_name.function_name + (args.empty() ? "" : "/" + args)] =
                    run.GetAdjustedCPUTime();
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }

    std::map<std::string, double> medians;
};

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    const auto median = [&](const char* name)
    {
        const auto found = reporter.medians.find(name);
        return found == reporter.medians.end() ? 0.0 : found->second / kFrames;
    };
    const double core512 = median("BM_CoreThroughProcessBuffer/512");
    const double core32 = median("BM_CoreThroughProcessBuffer/32");
    const double bare = median("BM_BareChains");
    const double lockStep = median("BM_BareChainsLockStep");
    if (core512 > 0.0 && core32 > 0.0 && bare > 0.0 && lockStep > 0.0)
    {
        std::printf("\n(a) core, 512-frame buffers:   %.2f ns per stereo frame\n", core512);
        std::printf("(a') core, 32-frame buffers:   %.2f ns per stereo frame\n", core32);
        std::printf("(b) bare chains, sequential:   %.2f ns per stereo frame\n", bare);
        std::printf("(c) bare chains, lock-step:    %.2f ns per stereo frame\n", lockStep);
        std::printf("(a) / (b) = %.3f   (a') / (a) = %.3f   (c) / (b) = %.3f\n", core512 / bare,
                    core32 / core512, lockStep / bare);
    }
    return 0;
}
