// The program's own work per period (edit ring, MIDI translation, the format guard, counters:
// everything in AudioEngine::processPeriod but the plug-in's process) at 64-frame periods and
// 48 kHz, against the plug-in's process() alone, measured side by side in the same run.
//
// OwnWorkShare alternates batches of bare process() calls and whole periods and reports the
// difference as `own_ns` and its share of the plug-in's cost as `own_percent` (the target is at
// most 5 %). The JACK port look-ups (five jack_port_get_buffer calls) are outside this measure.

#include "AudioEngine.h"
#include "ControllerMap.h"
#include "MidiInput.h"

#include "AudioBuffers.h"
#include "Module.h"
#include "PluginInstance.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <ctime>
#include <memory>
#include <vector>

namespace
{

using namespace marrowtone;

constexpr int kFrames = 64;
constexpr double kRate = 48000;

/** A period's MIDI messages from a fixed list. */
class ListMidi final : public MidiInput
{
public:
    std::vector<std::vector<std::uint8_t>> messages;
    std::uint32_t count() const override { return static_cast<std::uint32_t>(messages.size()); }
    bool get(std::uint32_t index, Message& message) const override
    {
        message.offset = 0;
        message.data = messages[index].data();
        message.size = messages[index].size();
        return true;
    }
};

struct Rig
{
    std::unique_ptr<vst3host::PluginInstance> plugin;
    std::unique_ptr<AudioEngine> engine;
    vst3host::AudioBuffers in{2, kFrames};
    vst3host::AudioBuffers out{2, kFrames};

    Rig()
    {
        plugin = vst3host::PluginInstance::create(vst3host::Module::load(MT_BUNDLE_PATH));
        for (const auto& [title, text] : {std::pair{"PowerOnOff", "SWITCH ON"}, std::pair{"Gain", "0.5"}})
        {
            const auto p = plugin->findParameter(title);
            plugin->setControllerValue(p->id, *plugin->valueFromText(p->id, text));
        }
        engine = std::make_unique<AudioEngine>(*plugin);
        engine->setControllerMap(ControllerMap(*plugin));
        engine->prepare(kRate, kFrames);
        for (int c = 0; c < 2; ++c)
            for (int i = 0; i < kFrames; ++i)
                in.pointers()[std::size_t(c)][i] = 0.3f * std::sin(0.07f * float(i + 13 * c));
    }

    void bare() { plugin->process(in.pointers(), out.pointers(), kFrames); }
    void period(const MidiInput* midi)
    {
        engine->processPeriod(kFrames, in.pointers(), out.pointers(), midi);
    }
};

Rig& rig()
{
    static Rig r;
    return r;
}

void PluginProcess(benchmark::State& state)
{
    auto& r = rig();
    for (auto _ : state)
    {
        r.bare();
        benchmark::DoNotOptimize(r.out.pointers()[0][0]);
    }
    state.SetItemsProcessed(state.iterations() * kFrames);
}
BENCHMARK(PluginProcess);

void ProgramPeriod(benchmark::State& state)
{
    auto& r = rig();
    ListMidi midi;
    if (state.range(0) > 0)
        midi.messages.push_back({0xB0, 7, 100});
    for (auto _ : state)
    {
        r.period(&midi);
        benchmark::DoNotOptimize(r.out.pointers()[0][0]);
    }
    state.SetItemsProcessed(state.iterations() * kFrames);
}
BENCHMARK(ProgramPeriod)->Arg(0)->Arg(1)->ArgName("midi_messages");

/** CPU time of this thread: on a shared machine wall time also counts the other programs. */
double threadNs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e9 + double(t.tv_nsec);
}

void OwnWorkShare(benchmark::State& state)
{
    auto& r = rig();
    ListMidi midi;
    constexpr int kBatch = 256;
    double bareNs = 0, periodNs = 0;
    bool bareFirst = true;
    for (auto _ : state)
    {
        // Alternating the order cancels what a batch leaves behind for the next (caches, clock).
        for (int pass = 0; pass < 2; ++pass)
        {
            const bool bare = (pass == 0) == bareFirst;
            const double t0 = threadNs();
            for (int i = 0; i < kBatch; ++i)
                bare ? r.bare() : r.period(&midi);
            (bare ? bareNs : periodNs) += threadNs() - t0;
        }
        bareFirst = !bareFirst;
    }
    const double periods = double(state.iterations()) * kBatch;
    state.counters["plugin_ns"] = bareNs / periods;
    state.counters["period_ns"] = periodNs / periods;
    state.counters["own_ns"] = (periodNs - bareNs) / periods;
    state.counters["own_percent"] = 100.0 * (periodNs - bareNs) / bareNs;
}
BENCHMARK(OwnWorkShare)->MinTime(2.0);

} // namespace

BENCHMARK_MAIN();
