// The whole plug-in as a host drives it, through our host library: our process() on stereo blocks
// of 512 and of 32 frames at 48 kHz with the amplifier on, next to Debian's ZamTube valve plug-in
// on 512-frame blocks (mono, as it offers) and next to the bare two-chain loops of the amplifier
// benchmark (one chain after the other, the reference, and both chains in lock-step). Every
// iteration processes 512 frames. The program ends with ns per frame and per channel, and the
// ratios.

#include "BareChainsBenchmark.h"
#include "BareLockStepAmplifier.h"
#include "Module.h"
#include "PluginInstance.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace
{

constexpr int kFrames = 512;
constexpr double kRate = 48000.0;
constexpr const char* zamTube = "/usr/lib/vst3/ZamTube.vst3";

std::vector<float> testSignal(double frequency)
{
    std::vector<float> s(kFrames);
    for (int n = 0; n < kFrames; ++n)
        s[static_cast<size_t>(n)] =
            static_cast<float>(0.4 * std::sin(2.0 * 3.141592653589793 * frequency * n / kRate));
    return s;
}

// Drives one loaded plug-in block after block on `channels` channels, 512 frames per iteration in
// blocks of `blockFrames` (a divisor of 512).
void runPlugin(benchmark::State& state, const char* bundle, int channels, bool switchOn, int blockFrames)
{
    std::unique_ptr<vst3host::PluginInstance> plugin;
    try
    {
        plugin = vst3host::PluginInstance::create(vst3host::Module::load(bundle));
    }
    catch (const std::exception& e)
    {
        state.SkipWithError(e.what());
        return;
    }
    if (plugin->setupProcessing(kRate, kFrames) != Steinberg::kResultOk ||
        plugin->activate() != Steinberg::kResultOk)
    {
        state.SkipWithError("the plug-in refused to start");
        return;
    }
    if (switchOn)
        plugin->setParameter(50, 1.0); // PowerOnOff: SWITCH ON

    std::vector<std::vector<float>> in, out;
    std::vector<float*> ins, outs;
    for (int c = 0; c < channels; ++c)
    {
        in.push_back(testSignal(110.0 * (c + 1)));
        out.emplace_back(kFrames);
    }
    for (int c = 0; c < channels; ++c)
    {
        ins.push_back(in[static_cast<size_t>(c)].data());
        outs.push_back(out[static_cast<size_t>(c)].data());
    }
    for (int i = 0; i < 8; ++i) // past the first parameter sync
        plugin->process(ins, outs, kFrames);

    std::vector<float*> blockIns(ins.size()), blockOuts(outs.size());
    for (auto _ : state)
    {
        for (int start = 0; start < kFrames; start += blockFrames)
        {
            for (size_t c = 0; c < ins.size(); ++c)
            {
                blockIns[c] = ins[c] + start;
                blockOuts[c] = outs[c] + start;
            }
            plugin->process(blockIns, blockOuts, blockFrames);
        }
        benchmark::DoNotOptimize(outs.data());
        benchmark::ClobberMemory();
    }
    state.counters["channels"] = channels;
}

// Argument: frames per block.
void BM_OurProcess(benchmark::State& state)
{
    runPlugin(state, MT_BUNDLE_PATH, 2, true, static_cast<int>(state.range(0)));
}

void BM_ZamTubeProcess(benchmark::State& state)
{
    runPlugin(state, zamTube, 1, false, kFrames);
}

void BM_BareChains(benchmark::State& state)
{
    runBareChains(state, testSignal(110.0), testSignal(220.0), static_cast<uint32_t>(kRate));
}

void BM_BareChainsLockStep(benchmark::State& state)
{
    const std::vector<float> inL = testSignal(110.0), inR = testSignal(220.0);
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

BENCHMARK(BM_OurProcess)->Arg(512)->Arg(32)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(BM_ZamTubeProcess)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(BM_BareChains)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(BM_BareChainsLockStep)->Repetitions(9)->ReportAggregatesOnly(true);

class MedianReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median")
            {
                const std::string& args = run.run_name.args;
                medians[run.run_name.function_name + (args.empty() ? "" : "/" + args)] =
                    run.GetAdjustedCPUTime() / kFrames;
            }
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> medians; // ns per frame
};

} // namespace

int main(int argc, char** argv)
{
    // Repetitions of the benchmarks run interleaved in random order, so that a change in the load
    // of a shared machine reaches each of them alike; a flag given on the command line wins.
    std::vector<char*> args(argv, argv + argc);
    char interleave[] = "--benchmark_enable_random_interleaving=true";
    args.insert(args.begin() + 1, interleave);
    int count = static_cast<int>(args.size());
    benchmark::Initialize(&count, args.data());
    if (benchmark::ReportUnrecognizedArguments(count, args.data()))
        return 1;
    MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    const auto& m = reporter.medians;
    const auto median = [&m](const char* name) { return m.contains(name) ? m.at(name) : 0.0; };
    const double ours512 = median("BM_OurProcess/512"), ours32 = median("BM_OurProcess/32"),
                 zam = median("BM_ZamTubeProcess"), bare = median("BM_BareChains"),
                 lockStep = median("BM_BareChainsLockStep");
    if (ours512 > 0.0 && ours32 > 0.0 && bare > 0.0 && lockStep > 0.0)
    {
        std::printf("\nCPU ns per frame (per channel), medians:\n");
        std::printf("  (a)  ours, stereo, 512-frame blocks:  %8.2f (%.2f)\n", ours512, ours512 / 2);
        std::printf("  (a') ours, stereo, 32-frame blocks:   %8.2f (%.2f)\n", ours32, ours32 / 2);
        std::printf("  (b)  bare chains, sequential:         %8.2f (%.2f)\n", bare, bare / 2);
        std::printf("  (c)  bare chains, lock-step:          %8.2f (%.2f)\n", lockStep, lockStep / 2);
        std::printf("(a) / (b)  = %.3f   ours at 512 against the sequential bare loop\n", ours512 / bare);
        std::printf("(a') / (a) = %.3f   per frame at 32-frame blocks against 512\n", ours32 / ours512);
        std::printf("(c) / (b)  = %.3f\n", lockStep / bare);
        if (zam > 0.0)
        {
            std::printf("  ZamTube, mono, 512-frame blocks:      %8.2f (%.2f)\n", zam, zam);
            std::printf("ZamTube / ours, per channel = %.1f\n", zam / (ours512 / 2));
        }
    }
    return 0;
}
