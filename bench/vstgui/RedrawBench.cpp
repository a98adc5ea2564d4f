// Redrawing an editor-sized frame: a full redraw at zoom 1 and 1.5, the redraw after one knob
// changed (only its rectangle), and a timer tick with nothing changed (must draw nothing).
//
// The frame is 741 × 700: a 741 × 679 page picture under a second 741 × 679 picture with
// transparent parts, twelve film-strip knobs (96 × 96 frames of a 96 × 6048 strip) with
// titles, and a row of rounded gradient buttons with text below.
#include "vstgui/lib/CDrawContext.h"
#include "vstgui/lib/CGradient.h"
#include "vstgui/lib/CVSTGUITimer.h"
#include "vstgui/lib/CViewContainer.h"
#include "vstgui/lib/platform/IPlatformBitmap.h"
#include "vstgui/lib/platform/offscreen/OffscreenFrame.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{

using namespace VSTGUI;

// Pictures drawn here through the toolkit: a textured page, an overlay with transparent
// windows, a knob strip.
CColor rgba(double r, double g, double b, double a = 1.)
{
    // Rounds each 0..1 component to 0..255: 0.2 gives 51, and 0.5 gives 127.5, which lround makes
    // 128.
    auto channel = [](double v) { return static_cast<uint8_t>(std::lround(v * 255.)); };
    return CColor(channel(r), channel(g), channel(b), channel(a));
}

std::vector<uint8_t> paintPng(uint32_t width, uint32_t height,
                              const std::function<void(CDrawContext&)>& paint)
{
    auto image = IPlatformBitmap::createBlank(width, height);
    {
        auto context = CDrawContext::createForBitmap(image);
        context->setDrawMode(CDrawMode(kAntiAliasing, kNonIntegralMode));
        paint(*context);
    }
    return image->encodePNG();
}

std::vector<uint8_t> pagePicture(bool overlay)
{
    return paintPng(741, 679,
                    [overlay](CDrawContext& c)
                    {
                        // Overlay: twelve filled rectangles at 60 % opacity, exactly the
                        // rectangles the Editor gives its twelve knob groups, and nothing else.
                        if (overlay)
                        {
                            c.setFillColor(rgba(0.9, 0.8, 0.6, 0.6));
                            // Two rows of six: rectangle i spans x 20 + 118·(i mod 6) to 130 +
                            // 118·(i mod 6) and y 60 + 250·(i div 6) to 210 + 250·(i div 6).
                            for (int i = 0; i < 12; ++i)
                                c.drawRect(CRect(20 + (i % 6) * 118, 60 + (i / 6) * 250, 130 + (i % 6) * 118,
                                                 210 + (i / 6) * 250),
                                           kDrawFilled);
                            return;
                        }
                        auto page = owned(c.createGraphicsPath());
                        page->addRect(CRect(0, 0, 741, 679));
                        auto gradient =
                            owned(CGradient::create(0., 1., rgba(0.2, 0.2, 0.25), rgba(0.5, 0.3, 0.2)));
                        // Page: a diagonal gradient across the whole picture, then 400 translucent
                        // dots for texture.
                        c.fillLinearGradient(page, *gradient, CPoint(0, 0), CPoint(741, 679));
                        for (int i = 0; i < 400; ++i)
                        {
                            c.setFillColor(rgba((i % 7) / 7., (i % 5) / 5., (i % 3) / 3., 0.3));
                            // Positions step by 37 and 53 modulo the picture size, with radius 3
                            // to 11; e.g. i = 20 gives centre (740, 381) and radius 5.
                            const double x = (i * 37) % 741, y = (i * 53) % 679, r = 3 + i % 9;
                            c.drawEllipse(CRect(x - r, y - r, x + r, y + r), kDrawFilled);
                        }
                    });
}

std::vector<uint8_t> knobStrip()
{
    return paintPng(96, 6048,
                    [](CDrawContext& c)
                    {
                        c.setFillColor(rgba(0.15, 0.15, 0.15));
                        c.setFrameColor(rgba(1, 1, 1));
                        c.setLineWidth(4);
                        // 63 frames of 96 rows each fill the 6048-row strip; frame f is centred on
                        // row 96·f + 48.
                        for (int frame = 0; frame < 63; ++frame)
                        {
                            const double cy = frame * 96 + 48;
                            c.drawEllipse(CRect(8, cy - 40, 88, cy + 40), kDrawFilled);
                            // The pointer sweeps 270 degrees, from 135 degrees at frame 0 to 405
                            // (that is, 45) at frame 62, with y growing downward.
                            const double angle = (135 + 270. * frame / 62.) * M_PI / 180.;
                            c.drawLine(CPoint(48, cy),
                                       CPoint(48 + 36 * std::cos(angle), cy + 36 * std::sin(angle)));
                        }
                    });
}

// A knob that draws one frame of the strip for its value, as a film-strip control does.
class StripKnob : public CView
{
public:
    // The strip is the view's background; draw picks which part of it to show.
    StripKnob(const CRect& size, CBitmap* strip) : CView(size) { setBackground(strip); }
    void setValue(double newValue)
    {
        // An unchanged value does not mark the view dirty, so no redraw is asked for.
        if (newValue == value)
            return;
        value = newValue;
        setDirty(true);
    }
    void draw(CDrawContext* context) override
    {
        // Values 0..1 map to frames 0..62: 0.5 gives frame 31, an offset of 2976 rows, and 1.0
        // gives frame 62, the last one, at 5952.
        const double index = std::floor(value * 62.);
        getBackground()->draw(context, getViewSize(), CPoint(0, index * 96.));
        setDirty(false);
    }

private:
    double value{0.};
};

class Label : public CView
{
public:
    Label(const CRect& size, std::string label) : CView(size), text(std::move(label)) {}
    void draw(CDrawContext* context) override
    {
        context->setFont(kNormalFontBig);
        context->setFontColor(kWhiteCColor);
        context->drawString(text, getViewSize(), kCenterText);
        setDirty(false);
    }

private:
    std::string text;
};

// A four-segment button row drawn by hand: a rounded outline with a gradient fill, the first
// segment lit, centred titles and a 1-pixel frame.
class SegmentRow : public CView
{
public:
    explicit SegmentRow(const CRect& size) : CView(size) {}
    void draw(CDrawContext* context) override
    {
        static const char* names[] = {"Left", "Right", "Options", "About"};
        // Both gradients have equal end colours, so each fills flat while still going through the
        // gradient path.
        const auto normal = owned(CGradient::create(0., 1., CColor(200, 200, 200), CColor(200, 200, 200)));
        const auto lit = owned(CGradient::create(0., 1., CColor(100, 100, 100), CColor(100, 100, 100)));
        context->setDrawMode(kAntiAliasing);
        const CRect r = getViewSize();
        auto outline = owned(context->createGraphicsPath());
        // Inset by half a pixel so that the 1-pixel stroke at the end lies on pixel centres; the
        // same path is filled twice and stroked once.
        outline->addRoundRect(CRect(r).inset(0.5, 0.5), 2);
        context->fillLinearGradient(outline, *normal, r.getTopLeft(), r.getBottomLeft());
        // Each segment takes a quarter of the width: 62.5 for the 250-wide row the Editor builds.
        const double w = r.getWidth() / 4.;
        for (int i = 0; i < 4; ++i)
        {
            const CRect segment(r.left + i * w, r.top, r.left + (i + 1) * w, r.bottom);
            if (i == 0)
            {
                // The clip limits the lit fill to the first segment; restoring the state removes
                // the clip before the titles are drawn.
                context->saveGlobalState();
                context->setClipRect(segment);
                context->fillLinearGradient(outline, *lit, r.getTopLeft(), r.getBottomLeft());
                context->restoreGlobalState();
            }
            context->setFont(kNormalFont);
            context->setFontColor(i == 0 ? kWhiteCColor : kBlackCColor);
            context->drawString(names[i], segment, kCenterText);
        }
        context->setFrameColor(kWhiteCColor);
        context->setLineWidth(1);
        context->drawGraphicsPath(outline, CGraphicsPath::kStroked);
        setDirty(false);
    }
};

struct Editor
{
    // The window is sized and the frame scaled by zoom, while every view below uses unscaled 741 ×
    // 700 coordinates.
    explicit Editor(double zoom) : window(CRect(0, 0, 741 * zoom, 700 * zoom))
    {
        const auto page = pagePicture(false), overlay = pagePicture(true), strip = knobStrip();
        auto pageBitmap = makeOwned<CBitmap>(page.data(), page.size());
        auto overlayBitmap = makeOwned<CBitmap>(overlay.data(), overlay.size());
        auto stripBitmap = makeOwned<CBitmap>(strip.data(), strip.size());
        CFrame* frame = window.frame();
        frame->setTransform(CGraphicsTransform().scale(zoom, zoom));
        auto* root = new CViewContainer(CRect(0, 0, 741, 700));
        root->setBackgroundColor(kGreyCColor);
        auto* pageView = new CViewContainer(CRect(0, 0, 741, 679));
        pageView->setBackground(pageBitmap);
        auto* overlayView = new CView(CRect(0, 0, 741, 679));
        overlayView->setBackground(overlayBitmap);
        pageView->addView(overlayView);
        for (int i = 0; i < 12; ++i)
        {
            // The same rectangles as the overlay's windows, 110 × 150 each.
            auto* group = new CViewContainer(
                CRect(20 + (i % 6) * 118, 60 + (i / 6) * 250, 130 + (i % 6) * 118, 210 + (i / 6) * 250));
            group->setTransparency(true);
            // The knob fills 96 × 96 inside its group, below a 20-row label.
            auto* knob = new StripKnob(CRect(7, 30, 103, 126), stripBitmap);
            // Starting values spread from 0 to 1: knob 3 gets 3/11 ≈ 0.27, which is frame 16.
            knob->setValue(i / 11.);
            // Pointers kept so the benchmarks can change values; the views themselves go into the
            // frame's view tree.
            knobs.push_back(knob);
            group->addView(new Label(CRect(0, 5, 110, 25), "Knob " + std::to_string(i + 1)));
            group->addView(knob);
            pageView->addView(group);
        }
        root->addView(pageView);
        root->addView(new SegmentRow(CRect(220, 680, 470, 700)));
        frame->addView(root);
        // A first render here means each benchmark starts with nothing left to draw.
        window.render();
    }
    OffscreenFrame window;
    std::vector<StripKnob*> knobs;
};

void BM_FullRedraw(benchmark::State& state)
{
    // The argument is the zoom in percent: 150 gives 1.5.
    const double zoom = static_cast<double>(state.range(0)) / 100.;
    Editor editor(zoom);
    uint64_t draws = 0;
    for (auto _ : state)
    {
        editor.window.renderAll();
        // Only the last iteration's primitive count is kept for the counter.
        draws = editor.window.platform()->getLastDrawCount();
    }
    state.counters["primitives"] = static_cast<double>(draws);
    // to_string gives six decimals, so "1.500000" becomes "1.50".
    state.SetLabel("zoom " + std::to_string(zoom).substr(0, 4));
}
BENCHMARK(BM_FullRedraw)->Arg(100)->Arg(150)->Unit(benchmark::kMillisecond);

void BM_OneKnobRedraw(benchmark::State& state)
{
    const double zoom = static_cast<double>(state.range(0)) / 100.;
    Editor editor(zoom);
    StripKnob* knob = editor.knobs[3];
    double value = 0.;
    std::vector<CRect> drawn;
    for (auto _ : state)
    {
        // Steps 0.05 up to 0.95 and then back to 0, so every iteration changes the value and
        // dirties the knob.
        value = value > 0.9 ? 0. : value + 0.05;
        knob->setValue(value);
        // idle lets the frame pick up the dirty knob; render then returns the rectangles it drew.
        editor.window.frame()->idle();
        drawn = editor.window.render();
    }
    // The expected rectangle is the knob's visible rect under the frame's zoom: at 1.5, knob 3's
    // (381, 90, 477, 186) becomes (571.5, 135, 715.5, 279) and is made integral before comparing;
    // only the last iteration's rectangles are checked.
    CRect scaled = editor.window.frame()->getTransform().transform(knob->getVisibleViewSize());
    if (drawn.size() != 1 || drawn[0] != scaled.makeIntegral())
        state.SkipWithError("more than the knob's rectangle was drawn");
    state.counters["rects"] = static_cast<double>(drawn.size());
    // pixels is the drawn area of that single rectangle.
    state.counters["pixels"] = drawn.empty() ? 0. : drawn[0].getWidth() * drawn[0].getHeight();
}
BENCHMARK(BM_OneKnobRedraw)->Arg(100)->Arg(150)->Unit(benchmark::kMicrosecond);

void BM_TimerTickNothingChanged(benchmark::State& state)
{
    Editor editor(1.);
    CFrame* frame = editor.window.frame();
    // A repeating 50 ms timer calls idle on the frame; the local keeps it alive through the loop.
    auto timer = makeOwned<CVSTGUITimer>([frame](CVSTGUITimer*) { frame->idle(); }, 50, true);
    uint64_t drawn = 0;
    for (auto _ : state)
    {
        // Each iteration advances the window by one 50 ms timer period and adds both the
        // rectangles drawn and the primitive count, so any nonzero total fails the run.
        drawn += editor.window.advance(50).size();
        drawn += editor.window.platform()->getLastDrawCount();
    }
    if (drawn != 0)
        state.SkipWithError("a tick without changes drew something");
    state.counters["draws"] = static_cast<double>(drawn);
}
BENCHMARK(BM_TimerTickNothingChanged)->Unit(benchmark::kMicrosecond);

} // namespace
