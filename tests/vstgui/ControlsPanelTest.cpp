// Every control kind together in one frame: drawn headless, screenshot written to the build
// folder, and a few interactions checked through the whole frame (at zoom 1.5 too).
#include "ControlsTestSupport.h"

#include "vstgui/lib/CViewContainer.h"
#include "vstgui/lib/controls/CAnimKnob.h"
#include "vstgui/lib/controls/CHorizontalSlider.h"
#include "vstgui/lib/controls/COnOffButton.h"
#include "vstgui/lib/controls/COptionMenu.h"
#include "vstgui/lib/controls/COptionMenuPopup.h"
#include "vstgui/lib/controls/CSegmentButton.h"
#include "vstgui/lib/controls/CTextButton.h"
#include "vstgui/lib/controls/CTextEdit.h"
#include "vstgui/lib/controls/CTextLabel.h"
#include "vstgui/lib/controls/CVerticalSlider.h"
#include "vstgui/lib/controls/CVuMeter.h"
#include "vstgui/lib/controls/CXYPad.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace ControlsTest;

namespace
{

// A knob strip drawn with cairo: a dial whose pointer turns with the frame index.
SharedPointer<CBitmap> knobStrip(int size, int frames)
{
    // The strip stacks `frames` square images of `size` vertically, and y / size picks the image a
    // pixel belongs to.
    return makeBitmap(size, size * frames,
                      [size, frames](int x, int y)
                      {
                          const int frame = y / size;
                          const double cx = size / 2., cy = size / 2.;
                          // The offsets are measured from the centre of each pixel (the +0.5),
                          // within that pixel's own image.
                          const double dx = x + 0.5 - cx, dy = (y % size) + 0.5 - cy;
                          const double r = std::hypot(dx, dy);
                          // Pixels outside the dial's radius of size/2 − 1 stay transparent.
                          if (r > size / 2. - 1)
                              return CColor(0, 0, 0, 0);
                          // The pointer sweeps 270° starting at 135°. For 31 frames, frame 15
                          // gives 135 + 135 = 270°, which has cos 0 and sin −1 and so points up,
                          // since y grows downward.
                          const double angle = (135. + 270. * frame / (frames - 1)) * M_PI / 180.;
                          // along is the distance along the pointer's direction, and across is the
                          // distance to either side of it.
                          const double along = dx * std::cos(angle) + dy * std::sin(angle);
                          const double across = -dx * std::sin(angle) + dy * std::cos(angle);
                          // The pointer is the half-line from the centre outward that is under 2
                          // px wide.
                          if (along > 0 && std::fabs(across) < 2.)
                              return CColor(250, 210, 60, 255);
                          return CColor(70, 70, 80, 255);
                      });
}

struct Panel
{
    Panel(double zoom)
    {
        // Only the pixel size grows with the zoom, while the frame transform below keeps the
        // layout in 400 × 240 units.
        window = std::make_unique<OffscreenFrame>(CRect(0, 0, 400 * zoom, 240 * zoom));
        CFrame* frame = window->frame();
        frame->setTransform(CGraphicsTransform().scale(zoom, zoom));
        auto* back = new CViewContainer(CRect(0, 0, 400, 240));
        back->setBackgroundColor(CColor(30, 32, 36, 255));
        frame->addView(back);

        // The 60 px, 31-frame strip matches the knob's 60 × 60 rectangle.
        knob = new CAnimKnob(CRect(20, 20, 80, 80), &listener, 1, knobStrip(60, 31));
        knob->setValue(0.25f);
        back->addView(knob);

        // The 40 × 40 picture has a dark red top half and a bright red bottom half, each 20 px
        // high.
        auto* onOff = new COnOffButton(CRect(100, 30, 140, 50), &listener, 2,
                                       makeBitmap(40, 40,
                                                  [](int, int y) {
                                                      return y < 20 ? CColor(90, 20, 20, 255)
                                                                    : CColor(240, 60, 60, 255);
                                                  }));
        back->addView(onOff);

        auto* button = new CTextButton(CRect(160, 25, 260, 55), &listener, 3, "Kick");
        back->addView(button);

        segments = new CSegmentButton(CRect(20, 100, 260, 124), &listener, 4);
        for (const char* name : {"Left", "Right", "Options", "About"})
        {
            CSegmentButton::Segment s;
            s.name = name;
            segments->addSegment(s);
        }
        // With a max of 3 over four segments, the value equals the segment index, which is why the
        // click check expects 2 for the third segment.
        segments->setMax(3.f);
        segments->setGradient(owned(CGradient::create(0., 1., CColor(90, 90, 90), CColor(60, 60, 60))));
        segments->setGradientHighlighted(
            owned(CGradient::create(0., 1., CColor(230, 160, 40), CColor(180, 110, 20))));
        segments->setTextColor(CColor(220, 220, 220));
        segments->setFrameColor(CColor(10, 10, 10));
        back->addView(segments);

        menu = new COptionMenu(CRect(280, 30, 380, 50), &listener, 5);
        for (const char* title : {"Tiny", "Small", "Medium", "Large", "Giant"})
            menu->addEntry(title);
        menu->setStyle(kRoundRectStyle);
        menu->setBackColor(kGreyCColor);
        menu->setFontColor(kBlackCColor);
        // Value 2 selects the third entry, "Medium".
        menu->setValue(2.f);
        back->addView(menu);

        auto* label = new CTextLabel(CRect(280, 60, 380, 80), "Output gain");
        label->setTransparency(true);
        back->addView(label);

        auto* edit = new CTextEdit(CRect(280, 90, 380, 110), &listener, 6, "-6.0 dB");
        edit->setBackColor(CColor(10, 10, 10));
        edit->setFrameColor(CColor(120, 120, 120));
        back->addView(edit);

        // The 160 × 16 background matches the slider's rectangle and has a lighter groove in rows
        // 7 and 8; the handle is 12 × 16.
        slider = new CHorizontalSlider(
            CRect(20, 150, 180, 166), &listener, 7, CPoint(0, 0), 0,
            makeBitmap(12, 16, [](int, int) { return CColor(230, 230, 230, 255); }),
            makeBitmap(160, 16,
                       [](int, int y)
                       { return y == 7 || y == 8 ? CColor(120, 120, 120) : CColor(45, 45, 50); }),
            CPoint(0, 0), kLeft);
        slider->setValue(0.6f);
        back->addView(slider);

        auto* vertical = new CVerticalSlider(
            CRect(200, 140, 216, 230), &listener, 8, CPoint(0, 0), 0,
            makeBitmap(16, 10, [](int, int) { return CColor(230, 230, 230, 255); }),
            makeBitmap(16, 90,
                       [](int x, int)
                       { return x == 7 || x == 8 ? CColor(120, 120, 120) : CColor(45, 45, 50); }));
        vertical->setValue(0.3f);
        back->addView(vertical);

        auto* meter = new CVuMeter(
            CRect(240, 140, 256, 230),
            makeBitmap(16, 90, [](int, int y) { return CColor(static_cast<uint8_t>(y * 2 + 60), 220, 40); }),
            makeBitmap(16, 90, [](int, int) { return CColor(30, 50, 30); }), 18);
        meter->setValue(0.7f);
        back->addView(meter);

        auto* pad = new CXYPad(CRect(280, 130, 380, 230));
        pad->setListener(&listener);
        pad->setBackColor(CColor(20, 40, 60));
        pad->setFrameColor(CColor(100, 140, 180));
        pad->setFontColor(CColor(250, 250, 250));
        pad->setRoundRectRadius(12);
        // Both axes are packed into one value, as the XY pad tests check.
        pad->setValue(CXYPad::calculateValue(0.3f, 0.6f));
        back->addView(pad);

        // Everything is drawn once before the tests take screenshots or read pixels.
        window->renderAll();
    }

    // The listener is declared before the window, so it is destroyed after the frame and remains
    // valid while the frame is closed.
    RecordingListener listener;
    std::unique_ptr<OffscreenFrame> window;
    CAnimKnob* knob{};
    CSegmentButton* segments{};
    COptionMenu* menu{};
    CHorizontalSlider* slider{};
};

} // namespace

TEST(ControlsPanel, DrawsEveryControlAndTakesClicksAtZoom)
{
    for (double zoom : {1., 1.5})
    {
        Panel p(zoom);
        const std::string suffix = zoom == 1. ? "" : "-zoom150";
        EXPECT_TRUE(p.window->writePNG(outputPath("controls-panel" + suffix + ".png")));
        // At zoom 1.5 the picture is 600 pixels wide.
        EXPECT_EQ(p.window->pixelWidth(), static_cast<int>(400 * zoom));

        // Pointer positions reach the controls divided by the zoom.
        p.window->click(CPoint(150 * zoom, 112 * zoom)); // third segment
        EXPECT_FLOAT_EQ(p.segments->getValue(), 2.f);
        // The knob's centre is 50, 50. Straight up is the middle of the 270° sweep (0.5), and a
        // quarter turn to the right adds 90/270, giving about 0.833 whatever the start value.
        p.window->drag(CPoint(50 * zoom, 25 * zoom), CPoint(76 * zoom, 50 * zoom)); // knob: top → right
        EXPECT_NEAR(p.knob->getValue(), 0.5f + 90.f / 270.f, 0.02f);
        p.window->click(CPoint(330 * zoom, 40 * zoom));
        // The click opens the menu's popup, and advancing 200 ms lets it appear before the checks.
        p.window->advance(200);
        ASSERT_NE(p.menu->getPopupView(), nullptr);
        p.window->writePNG(outputPath("controls-panel-menu" + suffix + ".png"));
        // The row's centre is in the 400 × 240 layout units, so it is multiplied by the zoom
        // before clicking.
        const CPoint row = p.menu->getPopupView()->getRowRect(0, 4).getCenter();
        p.window->click(row * zoom);
        // Picking the fifth row sets value 4 ("Giant") and closes the popup.
        EXPECT_FLOAT_EQ(p.menu->getValue(), 4.f);
        EXPECT_EQ(p.menu->getPopupView(), nullptr);
    }
}

TEST(ControlsPanel, OddValuesAndSizesStayHarmless)
{
    // Every kind, empty or inverted rectangles, no bitmaps, values that are not numbers or far
    // out of range: drawing and input must neither crash nor leave a value that is not a number.
    OffscreenFrame window(CRect(0, 0, 100, 100));
    std::vector<CControl*> controls;
    auto add = [&](CControl* c)
    {
        controls.push_back(c);
        window.frame()->addView(c);
    };
    // One rectangle has zero size, and in the other left and top are greater than right and
    // bottom.
    const CRect empty(10, 10, 10, 10);
    const CRect inverted(50, 50, 20, 20);
    for (const CRect& r : {empty, inverted})
    {
        auto* knob = new CAnimKnob(r, nullptr, 1, makeBitmap(4, 2, [](int, int) { return kRedCColor; }));
        // A zoom factor of 0 is one more odd input alongside the rectangles and values.
        knob->setZoomFactor(0.f);
        add(knob);
        add(new COnOffButton(r));
        add(new CTextButton(r, nullptr, 1, "x"));
        auto* segments = new CSegmentButton(r);
        segments->addSegment({});
        add(segments);
        auto* menu = new COptionMenu(r, nullptr, 1);
        menu->addEntry("only");
        add(menu);
        add(new CTextEdit(r, nullptr, 1, "t"));
        auto* slider = new CHorizontalSlider(r, nullptr, 1, CPoint(0, 0), 0, nullptr, nullptr);
        slider->setZoomFactor(0.f);
        add(slider);
        add(new CVuMeter(r, nullptr, nullptr, 0));
        add(new CXYPad(r));
    }
    // 0.5 comes last, so the loop ends by checking an ordinary value after the odd ones.
    for (float v : {std::nanf(""), 1e30f, -1e30f, std::numeric_limits<float>::infinity(), 0.5f})
    {
        for (CControl* c : controls)
        {
            c->setValue(v);
            // Both setters receive the same odd value, so the raw path and the normalized path are
            // each exercised.
            c->setValueNormalized(v);
            c->invalid();
        }
        window.render();
        for (CPoint p : {CPoint(10, 10), CPoint(30, 30)})
        {
            // Each point gets a shift drag up and to the right, then a control drag, then a wheel
            // turn.
            window.drag(p, CPoint(p.x + 40, p.y - 40), kLButton | kShift);
            window.drag(p, CPoint(p.x + 5, p.y + 5), kLButton | kControl);
            window.wheel(p, 3.f);
            // Advancing 600 ms after each point lets anything the input started on a timer run
            // before the next point.
            window.advance(600);
        }
        for (CControl* c : controls)
            EXPECT_FALSE(std::isnan(c->getValue()));
    }
}
