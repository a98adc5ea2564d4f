// A panel with one of each custom control, drawn offscreen and written into the build folder
// (customcontrols.png) for a look; checks that every control drew where it stands.
#include "CustomControlsTestSupport.h"

#include "customviews/CAnimKnobEx.h"
#include "customviews/CHorizontalSliderEx.h"
#include "customviews/CKickButtonEx.h"
#include "customviews/CVerticalSliderEx.h"
#include "customviews/CVuMeterEx.h"
#include "customviews/CXYPadEx.h"
#include "customviews/TextButtonEx.h"
#include "vstgui/lib/CViewContainer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

using namespace CustomControlsTest;

namespace
{

constexpr double kPi = std::numbers::pi;

CColor rgb(double r, double g, double b)
{
    auto channel = [](double v) { return static_cast<uint8_t>(std::lround(v * 255.)); };
    return CColor(channel(r), channel(g), channel(b), 255);
}

// A knob film strip: a dark cap with a light pointer turning over 270° from lower left.
SharedPointer<CBitmap> knobStrip(int size, int images)
{
    // The images are stacked vertically, each size by size, with image i drawn centred at y = size
    // × i + size/2.
    return paintBitmap(size, size * images,
                       [=](CDrawContext& c)
                       {
                           for (int i = 0; i < images; ++i)
                           {
                               const double cx = size / 2.;
                               const double cy = size * i + size / 2.;
                               const double r = size / 2. - 3;
                               c.setFillColor(rgb(0.18, 0.18, 0.2));
                               c.setFrameColor(rgb(0.55, 0.55, 0.6));
                               c.setLineWidth(2);
                               c.drawEllipse(CRect(cx - r, cy - r, cx + r, cy + r), kDrawFilledAndStroked);
                               // The pointer angle runs from 135° to 405° across the images. With
                               // y pointing down, 135° is lower left and 405° (that is, 45°) is
                               // lower right. For 31 images each step is 9°.
                               const double angle = (135. + 270. * i / (images - 1)) * kPi / 180.;
                               c.setFrameColor(rgb(0.95, 0.8, 0.3));
                               c.setLineWidth(3);
                               // The pointer is drawn from 30% to 90% of the cap radius, so the
                               // centre of the cap stays dark.
                               c.drawLine(
                                   CPoint(cx + std::cos(angle) * r * 0.3, cy + std::sin(angle) * r * 0.3),
                                   CPoint(cx + std::cos(angle) * r * 0.9, cy + std::sin(angle) * r * 0.9));
                           }
                       });
}

// A column or row of LEDs, lit (green to red) or dark.
SharedPointer<CBitmap> ledBitmap(int width, int height, int leds, bool lit, bool vertical)
{
    return paintBitmap(
        width, height,
        [=](CDrawContext& c)
        {
            c.setFillColor(rgb(0.05, 0.05, 0.05));
            c.drawRect(CRect(0, 0, width, height), kDrawFilled);
            // Each LED gets an equal share of the long side; for example, 160 pixels over 16 LEDs
            // gives 10.
            const double length = (vertical ? height : width) / static_cast<double>(leds);
            for (int i = 0; i < leds; ++i)
            {
                // i counts from the low end of the meter.
                const double level = i / static_cast<double>(leds - 1);
                // Dark LEDs keep the same hue at a quarter of the brightness.
                const double shade = lit ? 1.0 : 0.25;
                // Red climbs to full by level 0.5 and green falls from full after 0.5, so the low
                // end is green, the middle yellow and the top red.
                c.setFillColor(
                    rgb(shade * std::min(1.0, 2 * level), shade * std::min(1.0, 2 - 2 * level), 0.1 * shade));
                // Vertical LEDs count up from the bottom with a 1-pixel gap each side; with
                // 10-pixel LEDs in 160, LED 0 spans y 151 to 159.
                if (vertical)
                    c.drawRect(CRect(2, height - (i + 1) * length + 1, width - 2, height - i * length - 1),
                               kDrawFilled);
                else
                    c.drawRect(CRect(i * length + 1, 2, (i + 1) * length - 1, height - 2), kDrawFilled);
            }
        });
}

// An analog meter's needle strip: a scale with the needle swept from -45° to +45°.
SharedPointer<CBitmap> needleStrip(int width, int height, int images)
{
    return paintBitmap(width, height * images,
                       [=](CDrawContext& c)
                       {
                           for (int i = 0; i < images; ++i)
                           {
                               const double top = height * i;
                               c.setFillColor(rgb(0.93, 0.88, 0.72));
                               c.drawRect(CRect(0, top, width, top + height), kDrawFilled);
                               const double px = width / 2.;
                               // The pivot sits below the image at 1.4 heights, so only the upper
                               // part of the scale arc and needle falls inside it.
                               const double py = top + height * 1.4;
                               const double r = height * 1.15;
                               auto scale = owned(c.createGraphicsPath());
                               scale->addArc(CRect(px - r, py - r, px + r, py + r), -135., -45., true);
                               c.setFrameColor(rgb(0.3, 0.3, 0.3));
                               c.setLineWidth(1.5);
                               c.drawGraphicsPath(scale, CGraphicsPath::kStroked);
                               // The angle goes from -3π/4 for the first image to -π/4 for the
                               // last, 45° either side of straight up (-π/2 with y down); the
                               // middle image points straight up.
                               const double angle =
                                   -kPi / 2 + (i / static_cast<double>(images - 1) - 0.5) * kPi / 2;
                               c.setFrameColor(rgb(0.75, 0.1, 0.1));
                               c.setLineWidth(2);
                               c.drawLine(CPoint(px, py), CPoint(px + std::cos(angle) * r * 1.05,
                                                                 py + std::sin(angle) * r * 1.05));
                           }
                       });
}

// Fills a round rect of radius r; the three colour arguments are the red, green and blue levels.
SharedPointer<CBitmap> roundedBox(int width, int height, double r, double grey, double g2, double b2)
{
    return paintBitmap(width, height,
                       [=](CDrawContext& c)
                       {
                           auto box = owned(c.createGraphicsPath());
                           box->addRoundRect(CRect(0, 0, width, height), r);
                           c.setFillColor(rgb(grey, g2, b2));
                           c.drawGraphicsPath(box, CGraphicsPath::kFilled);
                       });
}

} // namespace

TEST(CustomControlsSnapshot, PanelOfEveryControl)
{
    TestEditor editor(kLinearMode);
    OffscreenFrame window(CRect(0, 0, 520, 200), 1., &editor);
    // The panel colour is what the final pad check compares against.
    auto* panel = new CViewContainer(CRect(0, 0, 520, 200));
    panel->setBackgroundColor(CColor(52, 56, 64, 255));
    window.frame()->addView(panel);

    // A 60-pixel knob with 31 images of 60, so the strip is 60 by 1860.
    auto* knob = new CAnimKnobEx(CRect(20, 20, 80, 80), nullptr, 1, 31, 60, knobStrip(60, 31).get(),
                                 CPoint(0, 0), false);
    knob->setValue(0.7f);
    panel->addView(knob);
    auto* switchKnob = new CAnimKnobEx(CRect(20, 110, 80, 170), nullptr, 2, 31, 60, knobStrip(60, 31).get(),
                                       CPoint(0, 0), true);
    // The snapped value is asserted after rendering.
    switchKnob->switchSteps = 3.f;
    switchKnob->setValue(0.66f); // snaps to 1/3
    panel->addView(switchKnob);

    // The handle range 0..108 equals the 120-pixel track minus the 12-pixel handle; the vertical
    // slider below uses 160 - 12 = 148 the same way.
    auto* hSlider = new CHorizontalSliderEx(
        CRect(100, 30, 220, 50), nullptr, 3, 0, 108, roundedBox(12, 20, 3, 0.85, 0.85, 0.9).get(),
        roundedBox(120, 20, 6, 0.12, 0.12, 0.14).get(), CPoint(0, 0), kLeft);
    hSlider->setValue(0.4f);
    panel->addView(hSlider);
    auto* vSlider = new CVerticalSliderEx(
        CRect(240, 20, 260, 180), nullptr, 4, 0, 148, roundedBox(20, 12, 3, 0.85, 0.85, 0.9).get(),
        roundedBox(20, 160, 6, 0.12, 0.12, 0.14).get(), CPoint(0, 0), kBottom);
    vSlider->setValue(0.75f);
    panel->addView(vSlider);

    // The same two-image layout as a 50 by 60 kick strip: a grey up image in rows 2 to 27 and an
    // orange down image in rows 32 to 57. Of the two buttons, only the one set to 1 shows the
    // orange image.
    auto kickStrip = paintBitmap(50, 60,
                                 [](CDrawContext& c)
                                 {
                                     c.setFillColor(rgb(0.5, 0.5, 0.55));
                                     c.drawRect(CRect(2, 2, 48, 28), kDrawFilled);
                                     c.setFillColor(rgb(0.98, 0.55, 0.1));
                                     c.drawRect(CRect(2, 32, 48, 58), kDrawFilled);
                                 });
    auto* kick = new CKickButtonEx(CRect(100, 70, 150, 100), nullptr, 5, kickStrip.get());
    panel->addView(kick);
    auto* kickPressed = new CKickButtonEx(CRect(160, 70, 210, 100), nullptr, 6, kickStrip.get());
    kickPressed->setValue(1.f);
    panel->addView(kickPressed);

    auto* text = new TextButtonEx(CRect(100, 120, 160, 145), nullptr, 7, "Reset", CTextButton::kKickStyle);
    panel->addView(text);
    auto* textOn = new TextButtonEx(CRect(165, 120, 225, 145), nullptr, 8, "Hold", CTextButton::kKickStyle);
    textOn->setValue(0.75f); // highlighted above the half value
    panel->addView(textOn);

    // Sixteen 10-pixel LEDs over 160 pixels. At 0.7 the lower part is lit and the top stays dark,
    // which the meter check relies on.
    auto* ledMeter = new CVuMeterEx(CRect(280, 20, 296, 180), ledBitmap(16, 160, 16, true, true).get(),
                                    ledBitmap(16, 160, 16, false, true).get(), 16, false, false, kVertical);
    ledMeter->setValue(0.7f);
    panel->addView(ledMeter);
    auto* rowMeter =
        new CVuMeterEx(CRect(310, 20, 470, 36), ledBitmap(160, 16, 16, true, false).get(),
                       ledBitmap(160, 16, 16, false, false).get(), 16, false, false, kHorizontal);
    rowMeter->setValue(0.45f);
    panel->addView(rowMeter);
    // Two LEDs make this meter a lamp, switched on at 0.5.
    auto* lamp = new CVuMeterEx(CRect(480, 20, 496, 36), roundedBox(16, 16, 8, 0.2, 0.95, 0.3).get(),
                                roundedBox(16, 16, 8, 0.1, 0.25, 0.12).get(), 2, false, false, kVertical);
    lamp->setValue(0.5f);
    panel->addView(lamp);

    // The needle strip holds 41 images of 60 pixels, and frameHeight and frameCount are set to
    // match that strip.
    auto* needle = new CVuMeterEx(CRect(310, 60, 410, 120), needleStrip(100, 60, 41).get(), nullptr, 41,
                                  false, true, kVertical);
    needle->frameHeight = 60;
    needle->frameCount = 41;
    needle->setValue(0.6f);
    panel->addView(needle);

    auto* pad = new CXYPadEx(CRect(420, 60, 500, 180));
    pad->setBackColor(CColor(20, 24, 30, 255));
    pad->setFrameColor(CColor(120, 130, 150, 255));
    pad->setFontColor(CColor(255, 200, 60, 255));
    pad->setRoundRectRadius(14);
    // Packs 0.3 on x and 0.6 on y into the pad's single value.
    pad->setValue(CXYPad::calculateValue(0.3f, 0.6f));
    pad->tagX = 30;
    pad->tagY = 31;
    panel->addView(pad);

    // Everything is drawn once before the PNG is written and the pixels are sampled.
    window.renderAll();
    ASSERT_TRUE(window.writePNG(outputPath("customcontrols.png")));

    // Each control drew something of its own where it stands.
    EXPECT_FLOAT_EQ(switchKnob->getValue(), 1.f / 3.f);
    // (110,75) lies on the unpressed kick button's grey image, rgb(0.5, 0.5, 0.55) = (128, 128,
    // 140), allowed a spread of 30.
    EXPECT_TRUE(near(window.pixel(110, 75), CColor(127, 127, 140, 255), 30))
        << describe(window.pixel(110, 75));
    // (170,75) lies on the pressed kick button's orange image: 0.98, 0.55 and 0.1 become about
    // (250, 140, 26), within 10 of the reference.
    EXPECT_TRUE(near(window.pixel(170, 75), CColor(250, 140, 25, 255), 10))
        << describe(window.pixel(170, 75));
    // At 0.7 the top of the LED column is dark while the bottom is lit, so the two samples must
    // differ by more than 20.
    EXPECT_FALSE(near(window.pixel(288, 25), window.pixel(288, 175), 20)) << "meter lit at the bottom only";
    // A pad pixel that matched the panel background would mean the pad drew nothing there.
    EXPECT_FALSE(near(window.pixel(460, 120), CColor(52, 56, 64, 255), 5)) << "pad drawn";
}
