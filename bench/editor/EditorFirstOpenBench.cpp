// The first editor a process opens, and a second one beside it, as a Linux host opens them: each
// iteration forks a fresh process that loads a bundle through our host library, makes two plug-in
// instances and opens their editors in windows on a private X server (Ardour's order: setFrame,
// then attached). Every figure comes from that fresh process, so nothing is cached from before.
//
//   time                   CPU time of the whole process from `attached` to the first finished
//                          frame (all threads: work moved to a helper thread still counts)
//   ui_cpu_ms              the same on the user-interface thread alone
//   create_cpu_ms          CPU time of the process from createView to the first finished frame
//   first_editor_bytes     heap the first open editor adds (malloc'd and mmap'd blocks)
//   second_editor_bytes    heap a second editor adds while the first stays open
//   first_open_faults      page faults of the process from `attached` to the first finished frame
//                          (memory touched for the first time: each costs CPU time, counted in
//                          `time`)
//
// Bundles: ours as built; the one named by MT_BASELINE_BUNDLE (an earlier build, for a
// before/after in the same run); ZamTube's, when installed, as a peer. Our editor is measured at
// "Normal" (zoom 1) and "Giant" (zoom 1.5), ZamTube's at its only size.
//
// "First finished frame": the process serves the editor's run loop (its X events and timers, as a
// host's loop does) for 300 ms after `attached`, then the X server answers a round trip. CPU time
// does not count the waiting, so this is the work of the first frame plus a few idle timer ticks.

#include "BundleLocator.h"
#include "HostWindow.h"
#include "Module.h"
#include "PluginInstance.h"
#include "PluginView.h"
#include "XvfbServer.h"

#include <benchmark/benchmark.h>
#include <malloc.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <optional>
#include <string>

namespace
{

constexpr Steinberg::Vst::ParamID scaleGuiId = 131077;

struct Figures
{
    bool ok = false;
    double attachedToFrameMs = 0.0;
    double uiThreadMs = 0.0;
    double createToFrameMs = 0.0;
    double firstEditorBytes = 0.0;
    double secondEditorBytes = 0.0;
    double firstOpenFaults = 0.0;
};

double cpuMs(clockid_t clock)
{
    timespec t{};
    clock_gettime(clock, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

double pageFaults()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_minflt + usage.ru_majflt);
}

double heapBytes()
{
    const struct mallinfo2 info = mallinfo2();
    return static_cast<double>(info.uordblks) + static_cast<double>(info.hblkhd);
}

// One open editor: its view attached to its own host window and drawn once.
struct OpenEditor
{
    OpenEditor(const vst3host::PluginInstance& instance, const std::string& display)
        : window(display, 1200, 1100, "first open"), view(instance.createEditor())
    {
    }
    bool attachAndDraw()
    {
        if (!view || view->setFrame() != Steinberg::kResultOk ||
            view->attach(window.id()) != Steinberg::kResultOk)
            return false;
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(300);
        const std::array<int, 1> hostFds{window.fd()};
        for (auto now = std::chrono::steady_clock::now(); now < end; now = std::chrono::steady_clock::now())
        {
            view->frame().waitAndRun(end - now, hostFds);
            window.processEvents();
        }
        window.processEvents(true);
        return true;
    }

    vst3host::HostWindow window;
    std::unique_ptr<vst3host::PluginView> view;
};

// Runs in the forked process.
Figures measure(const std::string& bundle, std::optional<double> scaleGui, const std::string& display)
{
    Figures figures;
    auto module = vst3host::Module::load(bundle);
    if (!module)
        return figures;
    auto first = vst3host::PluginInstance::create(module);
    auto second = vst3host::PluginInstance::create(module);
    if (!first || !second)
        return figures;
    if (scaleGui)
    {
        first->controller()->setParamNormalized(scaleGuiId, *scaleGui);
        second->controller()->setParamNormalized(scaleGuiId, *scaleGui);
    }

    malloc_trim(0);
    const double heapBefore = heapBytes();
    const double created = cpuMs(CLOCK_PROCESS_CPUTIME_ID);
    OpenEditor editor(*first, display);
    const double attached = cpuMs(CLOCK_PROCESS_CPUTIME_ID);
    const double uiAttached = cpuMs(CLOCK_THREAD_CPUTIME_ID);
    const double faultsAttached = pageFaults();
    if (!editor.attachAndDraw())
        return figures;
    const double drawn = cpuMs(CLOCK_PROCESS_CPUTIME_ID);
    figures.firstOpenFaults = pageFaults() - faultsAttached;
    figures.uiThreadMs = cpuMs(CLOCK_THREAD_CPUTIME_ID) - uiAttached;
    figures.attachedToFrameMs = drawn - attached;
    figures.createToFrameMs = drawn - created;
    figures.firstEditorBytes = heapBytes() - heapBefore;

    const double heapBeforeSecond = heapBytes();
    OpenEditor other(*second, display);
    if (!other.attachAndDraw())
        return figures;
    figures.secondEditorBytes = heapBytes() - heapBeforeSecond;
    figures.ok = true;
    other.view.reset();
    editor.view.reset();
    return figures;
}

const std::string& display()
{
    static std::unique_ptr<vst3host::XvfbServer> server;
    static std::string name = []
    {
        server = vst3host::XvfbServer::start();
        if (!server)
            return std::string();
        setenv("DISPLAY", server->display().c_str(), 1); // where plug-ins open their connections
        return server->display();
    }();
    return name;
}

Figures measureInFreshProcess(const std::string& bundle, std::optional<double> scaleGui)
{
    int fds[2];
    if (pipe(fds) != 0)
        return {};
    const pid_t child = fork();
    if (child == 0)
    {
        close(fds[0]);
        const Figures figures = measure(bundle, scaleGui, display());
        const auto written = write(fds[1], &figures, sizeof figures);
        _exit(written == static_cast<ssize_t>(sizeof figures) ? 0 : 1);
    }
    close(fds[1]);
    Figures figures;
    if (child < 0 || read(fds[0], &figures, sizeof figures) != static_cast<ssize_t>(sizeof figures))
        figures = {};
    close(fds[0]);
    int status = 0;
    if (child > 0)
        waitpid(child, &status, 0);
    return figures;
}

void firstOpen(benchmark::State& state, const std::string& bundle, std::optional<double> scaleGui)
{
    if (display().empty())
    {
        state.SkipWithError("no X server");
        return;
    }
    Figures sum;
    for (auto _ : state)
    {
        const Figures figures = measureInFreshProcess(bundle, scaleGui);
        if (!figures.ok)
        {
            state.SkipWithError("the editor did not open");
            return;
        }
        state.SetIterationTime(figures.attachedToFrameMs * 1e-3);
        sum.uiThreadMs += figures.uiThreadMs;
        sum.createToFrameMs += figures.createToFrameMs;
        sum.firstEditorBytes += figures.firstEditorBytes;
        sum.secondEditorBytes += figures.secondEditorBytes;
        sum.firstOpenFaults += figures.firstOpenFaults;
    }
    const auto average = benchmark::Counter::kAvgIterations;
    state.counters["ui_cpu_ms"] = benchmark::Counter(sum.uiThreadMs, average);
    state.counters["create_cpu_ms"] = benchmark::Counter(sum.createToFrameMs, average);
    state.counters["first_editor_bytes"] = benchmark::Counter(sum.firstEditorBytes, average);
    state.counters["second_editor_bytes"] = benchmark::Counter(sum.secondEditorBytes, average);
    state.counters["first_open_faults"] = benchmark::Counter(sum.firstOpenFaults, average);
}

void registerBundle(const std::string& label, const std::string& bundle, bool ours)
{
    const auto add = [&](const std::string& name, std::optional<double> scaleGui)
    {
        benchmark::RegisterBenchmark(("BM_FirstOpen/" + label + "/" + name).c_str(), firstOpen, bundle,
                                     scaleGui)
            ->UseManualTime()
            ->Iterations(5)
            ->Unit(benchmark::kMillisecond);
    };
    if (ours)
    {
        add("Normal", 0.6);
        add("Giant", 1.0);
    }
    else
    {
        add("default", std::nullopt);
    }
}

} // namespace

int main(int argc, char** argv)
{
    registerBundle("ours", MT_BUNDLE_PATH, true);
    if (const char* baseline = std::getenv("MT_BASELINE_BUNDLE"); baseline && *baseline)
        registerBundle("baseline", baseline, true);
    // Found without loading it here: the forked processes load it first.
    if (const auto zamTube = vst3host::BundleLocator().find("ZamTube"))
        registerBundle("ZamTube", zamTube->string(), false);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
