// Cost of the amplifier per stereo frame: (a) the whole core driven through the kernel's buffer
// driver as a host shell drives it (512-frame stereo buffers at 48 kHz, power on, defaults, the
// shell's MIDI queue present but empty), next to (b) the bare transcription of the two chains as
// one tight loop (BareAmplifier.h). The program ends by printing the ratio (a) / (b).

#include "BareChainsBenchmark.h"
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

void BM_CoreThroughProcessBuffer(benchmark::State& state)
{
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
    buffer.numFrames = kFrames;
    buffer.layout = {2, 2};
    buffer.midiQueue = &queue;

    for (auto _ : state)
    {
        core.processBuffer(buffer);
        benchmark::DoNotOptimize(outL.data());
        benchmark::DoNotOptimize(outR.data());
        benchmark::ClobberMemory();
    }
}

void BM_BareChains(benchmark::State& state)
{
    runBareChains(state, testSignal(1), testSignal(2), static_cast<uint32_t>(kRate));
}

BENCHMARK(BM_CoreThroughProcessBuffer)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_BareChains)->Repetitions(5)->ReportAggregatesOnly(true);

// Console output as usual, plus the median time of each benchmark for the ratio.
class RatioReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs)
        {
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median")
                medians[run.run_name.function_name] = run.GetAdjustedCPUTime();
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

    const auto core = reporter.medians.find("BM_CoreThroughProcessBuffer");
    const auto bare = reporter.medians.find("BM_BareChains");
    if (core != reporter.medians.end() && bare != reporter.medians.end() && bare->second > 0.0)
    {
        std::printf("\n(a) core through processBuffer: %.2f ns per stereo frame\n", core->second / kFrames);
        std::printf("(b) bare chains:                %.2f ns per stereo frame\n", bare->second / kFrames);
        std::printf("(a) / (b) = %.3f\n", core->second / bare->second);
    }
    return 0;
}
