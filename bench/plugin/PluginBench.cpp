// The whole plug-in as a host drives it, through our host library: our process() on 512-frame
// stereo blocks at 48 kHz with the amplifier on, next to Debian's ZamTube valve plug-in on the same
// blocks (mono, as it offers) and next to the bare two-chain loop of the amplifier benchmark.
// The program ends with ns per frame and per channel, and the ratios.

#include "BareChainsBenchmark.h"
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

// Drives one loaded plug-in block after block on `channels` channels.
void runPlugin(benchmark::State& state, const char* bundle, int channels, bool switchOn)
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

    for (auto _ : state)
    {
        plugin->process(ins, outs, kFrames);
        benchmark::DoNotOptimize(outs.data());
        benchmark::ClobberMemory();
    }
    state.counters["channels"] = channels;
}

void BM_OurProcess(benchmark::State& state)
{
    runPlugin(state, MT_BUNDLE_PATH, 2, true);
}

void BM_ZamTubeProcess(benchmark::State& state)
{
    runPlugin(state, zamTube, 1, false);
}

void BM_BareChains(benchmark::State& state)
{
    runBareChains(state, testSignal(110.0), testSignal(220.0), static_cast<uint32_t>(kRate));
}

BENCHMARK(BM_OurProcess)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_ZamTubeProcess)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_BareChains)->Repetitions(5)->ReportAggregatesOnly(true);

class MedianReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median")
                medians[run.run_name.function_name] = run.GetAdjustedCPUTime() / kFrames;
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> medians; // ns per frame
};

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    const auto& m = reporter.medians;
    if (m.contains("BM_OurProcess") && m.contains("BM_ZamTubeProcess") && m.contains("BM_BareChains"))
    {
        const double ours = m.at("BM_OurProcess"), zam = m.at("BM_ZamTubeProcess"),
                     bare = m.at("BM_BareChains");
        std::printf("\nns per frame (per channel):\n");
        std::printf("  ours, stereo:    %8.2f (%.2f)\n", ours, ours / 2);
        std::printf("  ZamTube, mono:   %8.2f (%.2f)\n", zam, zam);
        std::printf("  bare chains:     %8.2f (%.2f)\n", bare, bare / 2);
        std::printf("ours / bare chains             = %.3f\n", ours / bare);
        std::printf("ZamTube / ours, per channel    = %.1f\n", zam / (ours / 2));
    }
    return 0;
}
