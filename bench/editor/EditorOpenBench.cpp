// The product's editor opened the way a Linux host opens it, in this process, on a private X
// server: the VST 3 view attached to a host window with our host library's frame and run loop.
//
//   BM_AttachToFirstDrawing/3   zoom 100 %: a new view (description parsed), attached, drawn
//   BM_AttachToFirstDrawing/5   zoom 150 %
//   BM_ReattachToFirstDrawing/3 the same view removed and attached again (description kept)
//   BM_IdleTimerTick            one pass of every timer of an open editor at rest (the editor's
//                               50 ms tick and the frame's redraw timer, which finds nothing to
//                               draw; the editor tests check that no drawing happens)
//
// "First drawing finished" = the frame's redraw timer has run and the X server has answered a
// round trip after it, so the pixels are in the window.

#include "pluginterfaces/gui/IPlugView.h"
#include "vst3/PluginEditor.h"
#include "vst3/VST3Plugin.h"

#include "ComPtr.h"
#include "HostWindow.h"
#include "PlugFrame.h"
#include "XvfbServer.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <memory>

using namespace Steinberg;
using namespace Steinberg::Vst;
using namespace Steinberg::Vst::Quillon;

namespace
{

struct Host
{
    Host()
    {
        server = vst3host::XvfbServer::start();
        setenv("DISPLAY", server->display().c_str(), 1);
        window = std::make_unique<vst3host::HostWindow>(server->display(), 1200, 1100, "editor bench");
        plugin = static_cast<VST3Plugin*>(static_cast<IAudioProcessor*>(VST3Plugin::createInstance(nullptr)));
        plugin->initialize(nullptr);
        frame = vst3host::ComPtr<vst3host::PlugFrame>::adopt(new vst3host::PlugFrame);
    }
    ~Host()
    {
        plugin->terminate();
        plugin->release();
    }
    void* parent() const { return reinterpret_cast<void*>(static_cast<uintptr_t>(window->id())); }
    void setZoom(int64_t sizeIndex)
    {
        plugin->setParamNormalized(131077, static_cast<double>(sizeIndex) / 5.0);
    }

    // Attached, drawn, and on the server.
    void attachAndDraw(IPlugView* view)
    {
        view->attached(parent(), kPlatformTypeX11EmbedWindowID);
        frame->fireTimers();
        window->processEvents(true);
    }

    std::unique_ptr<vst3host::XvfbServer> server;
    std::unique_ptr<vst3host::HostWindow> window;
    VST3Plugin* plugin = nullptr;
    vst3host::ComPtr<vst3host::PlugFrame> frame;
};

Host& host()
{
    static Host instance;
    return instance;
}

double seconds(std::chrono::steady_clock::duration d)
{
    return std::chrono::duration<double>(d).count();
}

void BM_AttachToFirstDrawing(benchmark::State& state)
{
    Host& h = host();
    h.setZoom(state.range(0));
    for (auto _ : state)
    {
        const auto start = std::chrono::steady_clock::now();
        IPlugView* view = h.plugin->createView("editor");
        view->setFrame(h.frame.get());
        h.attachAndDraw(view);
        state.SetIterationTime(seconds(std::chrono::steady_clock::now() - start));
        view->removed();
        view->setFrame(nullptr);
        view->release();
    }
    h.setZoom(3);
}
BENCHMARK(BM_AttachToFirstDrawing)->Arg(3)->Arg(5)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_ReattachToFirstDrawing(benchmark::State& state)
{
    Host& h = host();
    h.setZoom(state.range(0));
    IPlugView* view = h.plugin->createView("editor");
    view->setFrame(h.frame.get());
    h.attachAndDraw(view);
    view->removed();
    for (auto _ : state)
    {
        const auto start = std::chrono::steady_clock::now();
        h.attachAndDraw(view);
        state.SetIterationTime(seconds(std::chrono::steady_clock::now() - start));
        view->removed();
    }
    view->setFrame(nullptr);
    view->release();
    h.setZoom(3);
}
BENCHMARK(BM_ReattachToFirstDrawing)->Arg(3)->Arg(5)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_IdleTimerTick(benchmark::State& state)
{
    Host& h = host();
    auto* view = static_cast<PluginEditor*>(h.plugin->createView("editor"));
    view->setFrame(h.frame.get());
    h.attachAndDraw(view);
    for (int i = 0; i < 5; ++i)
        h.frame->fireTimers(); // settle
    for (auto _ : state)
        h.frame->fireTimers();
    state.counters["timers"] = static_cast<double>(h.frame->timers().size());
    view->removed();
    view->setFrame(nullptr);
    view->release();
}
BENCHMARK(BM_IdleTimerTick)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
