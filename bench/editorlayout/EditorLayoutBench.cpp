// The product's GUI description opened as the editor opens it, on the offscreen platform: parse
// the description, build the "Editor" template, attach it to a frame of the window's size at a
// zoom, and draw everything once. Also a full redraw of an open editor, and the heap that one
// open editor holds (counter "heap_bytes", from mallinfo2 before and after).

#include "vstgui/lib/CFrame.h"
#include "vstgui/lib/CGraphicsTransform.h"
#include "vstgui/lib/CViewContainer.h"
#include "vstgui/lib/platform/offscreen/OffscreenFrame.h"
#include "vstgui/uidescription/IController.h"
#include "vstgui/uidescription/UIDescription.h"

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>

namespace
{

using namespace VSTGUI;

class NullController : public IController
{
public:
    void valueChanged(CControl*) override {}
};

const std::string& descriptionText()
{
    static const std::string text = []
    {
        std::ifstream in(MT_GUI_DESCRIPTION_PATH, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }();
    return text;
}

// One open editor: its description, its frame at the zoom, the built view tree, drawn once.
struct OpenEditor
{
    explicit OpenEditor(double zoom)
        : description(makeOwned<UIDescription>(descriptionText())),
          window(std::make_unique<OffscreenFrame>(CRect(0, 0, 741 * zoom, 700 * zoom)))
    {
        if (!description->parse())
            return;
        CView* view = description->createView("Editor", &controller);
        if (!view)
            return;
        window->frame()->setTransform(CGraphicsTransform().scale(zoom, zoom));
        window->frame()->addView(view);
        window->renderAll();
        ok = true;
    }

    NullController controller;
    SharedPointer<UIDescription> description;
    std::unique_ptr<OffscreenFrame> window;
    bool ok = false;
};

void openEditor(benchmark::State& state)
{
    const double zoom = static_cast<double>(state.range(0)) / 100.0;
    descriptionText();
    for (auto _ : state)
    {
        OpenEditor editor(zoom);
        if (!editor.ok)
        {
            state.SkipWithError("the description did not open");
            return;
        }
        benchmark::DoNotOptimize(editor.window->pixel(10, 10));
    }
}
BENCHMARK(openEditor)->Arg(100)->Arg(150)->Unit(benchmark::kMillisecond);

void parseDescription(benchmark::State& state)
{
    for (auto _ : state)
    {
        auto description = makeOwned<UIDescription>(descriptionText());
        benchmark::DoNotOptimize(description->parse());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * descriptionText().size()));
}
BENCHMARK(parseDescription)->Unit(benchmark::kMillisecond);

void fullRedraw(benchmark::State& state)
{
    const double zoom = static_cast<double>(state.range(0)) / 100.0;
    OpenEditor editor(zoom);
    if (!editor.ok)
    {
        state.SkipWithError("the description did not open");
        return;
    }
    for (auto _ : state)
        editor.window->renderAll();
}
BENCHMARK(fullRedraw)->Arg(100)->Arg(150)->Unit(benchmark::kMillisecond);

void editorMemory(benchmark::State& state)
{
    const double zoom = static_cast<double>(state.range(0)) / 100.0;
    descriptionText();
    double bytes = 0.0;
    for (auto _ : state)
    {
        malloc_trim(0);
        const std::size_t before = mallinfo2().uordblks;
        OpenEditor editor(zoom);
        const std::size_t after = mallinfo2().uordblks;
        bytes = static_cast<double>(after) - static_cast<double>(before);
    }
    state.counters["heap_bytes"] = bytes;
}
BENCHMARK(editorMemory)->Arg(100)->Arg(150)->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
