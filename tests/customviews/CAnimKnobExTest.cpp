// The film-strip knob of the custom views: switch snapping at draw time, the picked image even
// for broken strips, default clicks, and linear or circular dragging per the frame's knob mode,
// all through an offscreen frame.
#include "CustomControlsTestSupport.h"

#include "customviews/CAnimKnobEx.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace CustomControlsTest;

namespace
{

// The knob's centre (60, 60) is where showsImage samples and what the drag tests measure angles
// and distances from.
const CRect kKnobRect(10, 10, 110, 110); // centre (60, 60), radius 50
// The editor records its edits under this tag, so a drag logs "begin 12" and "end 12".
constexpr int32_t kTag = 12;
// Each test strip holds this many 100-pixel images, 400 pixels tall in all; the image for a value
// is ⌊value × 3⌋.
constexpr int kImages = 4;

// Builds the knob on a film strip and shows it in a 120 × 120 offscreen frame with the given knob
// mode. In these tests, -1 drags circularly unless Alt is held.
struct KnobFixture : Harness<CAnimKnobEx>
{
    explicit KnobFixture(bool switchMode = false, int32_t knobMode = -1, int images = kImages)
        : Harness(new CAnimKnobEx(kKnobRect, nullptr, kTag, images, 100, makeStrip(100, 100, images).get(),
                                  CPoint(0, 0), switchMode),
                  CRect(0, 0, 120, 120), knobMode)
    {
        // 0.5 is the starting value that the drag tests add their offsets to.
        control->setValue(0.5f);
        window->renderAll();
        // The listener log and the editor's edits are emptied after the first render, so each test
        // sees only the events it causes.
        listener.take();
        editor->edits.clear();
    }

    void show(float value)
    {
        control->setValue(value);
        // Without invalidating, render would not redraw the knob. Switch snapping happens in draw,
        // so getValue shows the snapped value only after this.
        control->invalid();
        window->render();
    }
    // Pixel (60, 60) lies inside the knob, so its colour tells which strip image was drawn.
    bool showsImage(int image) const { return near(pixel(60, 60), stripColor(image)); }
};

// Gives a test the value field, which the value setters keep free of NaN.
struct ExposedKnob : CAnimKnobEx
{
    using CAnimKnobEx::CAnimKnobEx;
    using CAnimKnobEx::value;
};

} // namespace

TEST(CAnimKnobEx, SwitchModeSnapsDownToItsPositionsWhenDrawn)
{
    struct Case
    {
        float steps;
        float value;
        float stored;
        int image;
    };
    // value = ⌊value × steps⌋ / steps: 0.66 × 3 = 1.98 keeps one step, 0.6667 × 3 = 2.0001 two.
    const Case cases[] = {{3.f, 0.66f, 1.f / 3.f, 1},  {3.f, 0.6667f, 2.f / 3.f, 2},
                          {3.f, 0.999f, 2.f / 3.f, 2}, {3.f, 1.f, 1.f, 3},
                          {3.f, 0.f, 0.f, 0},          {1.f, 0.9f, 0.f, 0},
                          {1.f, 1.f, 1.f, 3}};
    // One fixture serves every case; each show sets a new value and redraws.
    KnobFixture f(true);
    for (const Case& c : cases)
    {
        // With 1 step, 0.9 snaps to ⌊0.9⌋ / 1 = 0 and only 1.0 reaches the top image.
        f.control->switchSteps = c.steps;
        f.show(c.value);
        EXPECT_FLOAT_EQ(f.control->getValue(), c.stored) << c.steps << " steps, value " << c.value;
        EXPECT_TRUE(f.showsImage(c.image))
            << c.steps << " steps, value " << c.value << ": " << describe(f.pixel(60, 60));
    }
    // Snapping is silent: nobody hears of it.
    EXPECT_TRUE(f.listener.take().empty());
}

TEST(CAnimKnobEx, OutsideSwitchModeOrWithoutStepsTheValueStays)
{
    KnobFixture plain(false);
    plain.control->switchSteps = 3.f;
    plain.show(0.66f);
    EXPECT_FLOAT_EQ(plain.control->getValue(), 0.66f);
    EXPECT_TRUE(plain.showsImage(1)); // ⌊0.66 × 3⌋

    // Zero, negative or endless step counts would divide by zero or snap to NaN: not snapped.
    KnobFixture knob(true);
    for (float steps : {0.f, -2.f, std::numeric_limits<float>::infinity(), kNaN})
    {
        knob.control->switchSteps = steps;
        // ⌊0.7 × 3⌋ = 2, so the unsnapped value still picks image 2.
        knob.show(0.7f);
        EXPECT_FLOAT_EQ(knob.control->getValue(), 0.7f) << steps;
        EXPECT_TRUE(knob.showsImage(2)) << steps;
    }
}

TEST(CAnimKnobEx, BrokenStripsPickAnImageInsideTheBitmap)
{
    struct Case
    {
        const char* what;
        int32_t subPixmaps;
        CCoord imageHeight;
        float value;
        // The expected vertical offset into the strip. Out-of-range counts or heights fall back to
        // the first image, or are held to the last image the 400-pixel bitmap holds: 40 images at
        // value 1 still give 300.
        CCoord offset;
    };
    // Strip: 4 images of 100 pixels (400 pixels tall).
    const Case cases[] = {
        {"healthy, top", 4, 100, 1.f, 300},
        {"zero images", 0, 100, 1.f, 0},
        {"negative images", -3, 100, 1.f, 0},
        {"one image", 1, 100, 1.f, 0},
        {"zero image height", 4, 0, 1.f, 0},
        {"negative image height", 4, -100, 1.f, 0},
        {"image height below a pixel", 4, 0.5, 1.f, 0},
        {"more images than the bitmap holds", 40, 100, 1.f, 300},
        {"image taller than the bitmap", 4, 1000, 1.f, 0},
    };
    KnobFixture f;
    for (const Case& c : cases)
    {
        // Both the height and the count are set in every case, so no case inherits the broken
        // setting of the one before.
        f.control->setHeightOfOneImage(c.imageHeight);
        f.control->setNumSubPixmaps(c.subPixmaps);
        f.show(c.value);
        EXPECT_EQ(f.control->filmStripOffset(), c.offset) << c.what;
    }
}

TEST(CAnimKnobEx, NotANumberDrawsTheFirstImage)
{
    auto* knob = new ExposedKnob(kKnobRect, nullptr, kTag, kImages, 100, makeStrip(100, 100, kImages).get(),
                                 CPoint(0, 0), true);
    Harness<ExposedKnob> h(knob, CRect(0, 0, 120, 120));
    knob->switchSteps = 3.f;
    // Writes the field directly, past the setters that would refuse NaN.
    knob->value = kNaN;
    knob->invalid();
    h.window->render();
    EXPECT_EQ(knob->filmStripOffset(), 0);
    EXPECT_TRUE(near(h.pixel(60, 60), stripColor(0))) << describe(h.pixel(60, 60));
    // A range that is not a number does the same.
    knob->setValue(0.8f);
    // With a NaN maximum, the value's position in the range cannot be worked out, and the first
    // image is drawn as for a NaN value.
    knob->setMax(kNaN);
    knob->invalid();
    h.window->render();
    EXPECT_TRUE(near(h.pixel(60, 60), stripColor(0))) << describe(h.pixel(60, 60));
}

TEST(CAnimKnobEx, DefaultClicks)
{
    struct Case
    {
        const char* what;
        float startValue;
        int32_t buttons;
        CMouseEventResult result;
        float valueAfter;
        // Listener log. Begin and end come even when the value is already at the default;
        // "changed" comes only when the value moves.
        Log log;
    };
    const int32_t control = kLButton | kControl;
    // The knob's default is 0.5.
    const Case cases[] = {
        {"Control-click at the default",
         0.5f,
         control,
         kMouseDownEventHandledButDontNeedMovedOrUpEvents,
         0.5f,
         {"begin", "end"}},
        {"Control-click elsewhere",
         0.2f,
         control,
         kMouseDownEventHandledButDontNeedMovedOrUpEvents,
         0.5f,
         {"begin", "changed 0.5", "end"}},
        {"Control+Shift-click is a fine drag", 0.2f, control | kShift, kMouseEventHandled, 0.2f, {"begin"}},
        {"Control+Alt-click is a drag", 0.2f, control | kAlt, kMouseEventHandled, 0.2f, {"begin"}},
        {"Control with the right button", 0.2f, kRButton | kControl, kMouseEventNotHandled, 0.2f, {}},
        {"right click", 0.2f, kRButton, kMouseEventNotHandled, 0.2f, {}},
        {"left and right together", 0.2f, kLButton | kRButton, kMouseEventNotHandled, 0.2f, {}},
    };
    for (const Case& c : cases)
    {
        // A fresh fixture per case, so no earlier value or log leaks into the next case.
        KnobFixture f;
        f.show(c.startValue);
        EXPECT_EQ(f.window->mouseDown({60, 30}, c.buttons), c.result) << c.what;
        EXPECT_FLOAT_EQ(f.control->getValue(), c.valueAfter) << c.what;
        EXPECT_EQ(f.listener.take(), c.log) << c.what;
        // The release is sent in every case. Whether the press was a default click, a drag or
        // unhandled, no edit may stay open afterwards.
        f.window->mouseUp({60, 30}, c.buttons);
        EXPECT_FALSE(f.control->isEditing()) << c.what;
    }

    KnobFixture f;
    // Of the combinations tried, only the left button with Control alone resets to the default.
    // Any added modifier or button turns it into something else.
    EXPECT_TRUE(f.control->checkDefaultValue(kLButton | kControl));
    EXPECT_FALSE(f.control->checkDefaultValue(kLButton | kControl | kShift));
    EXPECT_FALSE(f.control->checkDefaultValue(kLButton | kControl | kApple));
    EXPECT_FALSE(f.control->checkDefaultValue(kLButton | kControl | kButton4));
    EXPECT_FALSE(f.control->checkDefaultValue(kLButton));
}

TEST(CAnimKnobEx, DragsLinearlyOrCircularlyPerKnobModeAndAlt)
{
    struct Case
    {
        int32_t knobMode;
        int32_t modifiers;
        bool linear;
    };
    const Case cases[] = {
        {kLinearMode, 0, true},
        {kLinearMode, kAlt, false},
        {kCircularMode, 0, false},
        {kCircularMode, kAlt, true},
        {kRelativCircularMode, 0, false},
        {-1, 0, false},
        {-1, kAlt, true},
    };
    // Pressed straight right of the centre, then moved 10 pixels up. Linear: 10 of 200 pixels on
    // top of 0.5. Circular: the angle of (40, -10) around the centre, measured on the 270° sweep
    // that has its middle straight up.
    const float linearValue = 0.5f + 10.f / 200.f;
    const float circularValue = 0.5f + static_cast<float>((std::atan2(-10., 40.) * 180. / M_PI + 90.) / 270.);
    for (const Case& c : cases)
    {
        KnobFixture f(false, c.knobMode);
        const int32_t buttons = kLButton | c.modifiers;
        EXPECT_EQ(f.window->mouseDown({100, 60}, buttons), kMouseEventHandled);
        EXPECT_FLOAT_EQ(f.control->getValue(), 0.5f) << "the press never moves the knob";
        f.window->mouseMove({100, 50}, buttons);
        EXPECT_NEAR(f.control->getValue(), c.linear ? linearValue : circularValue, 1e-4)
            << "mode " << c.knobMode << " modifiers " << c.modifiers;
        f.window->mouseUp({100, 50}, buttons);
        // However many moves there are, the editor hears exactly one begin and one end per drag.
        EXPECT_EQ(f.editor->edits, (Log{"begin 12", "end 12"}));
    }
}

TEST(CAnimKnobEx, CircularDragStopsAtTheEndInsteadOfCrossingTheGap)
{
    KnobFixture f(false, kCircularMode);
    // 30° below the right (near the maximum), then over the gap to 120° (before the minimum).
    const auto at = [](double degrees)
    { return CPoint(60 + 40 * std::cos(degrees * M_PI / 180.), 60 + 40 * std::sin(degrees * M_PI / 180.)); };
    // 30° below the right is 120° clockwise from straight up. The press itself changes nothing, so
    // no "changed 0.944" appears in the log.
    CPoint start = at(30);
    f.window->mouseDown(start);
    f.window->mouseMove(at(20));
    // 20° below the right is 110° from up: (110 + 135) / 270 ≈ 0.907407.
    EXPECT_NEAR(f.control->getValue(), 0.5f + 110.f / 270.f, 1e-4);
    f.window->mouseMove(at(120));
    EXPECT_FLOAT_EQ(f.control->getValue(), 1.f);
    // 170° is 260° from up, on the minimum side (about 0.13). The knob stays pinned at 1 and logs
    // no further change.
    f.window->mouseMove(at(170));
    EXPECT_FLOAT_EQ(f.control->getValue(), 1.f) << "still pinned on the far side of the gap";
    f.window->mouseUp(at(170));
    EXPECT_EQ(f.listener.take(), (Log{"begin", "changed 0.907407", "changed 1", "end"}));
}

TEST(CAnimKnobEx, ShiftSlowsALinearDragWithoutAJumpWhenReleased)
{
    KnobFixture f(false, kLinearMode);
    // While Shift is held, the 200-pixel range is stretched by the zoom factor to 300 pixels: 30
    // pixels up gives 0.1.
    f.control->setZoomFactor(1.5f);
    f.window->mouseDown({60, 60}, kLButton | kShift);
    f.window->mouseMove({60, 30}, kLButton | kShift);
    EXPECT_NEAR(f.control->getValue(), 0.5f + 30.f / 300.f, 1e-5);
    // Shift let go one pixel further: no jump (that pixel still counts finely), and from there
    // on the normal rate.
    f.window->mouseMove({60, 29}, kLButton);
    EXPECT_NEAR(f.control->getValue(), 0.5f + 31.f / 300.f, 1e-5);
    f.window->mouseMove({60, 19}, kLButton);
    EXPECT_NEAR(f.control->getValue(), 0.5f + 31.f / 300.f + 10.f / 200.f, 1e-5);
    f.window->mouseMove({60, -200}, kLButton);
    EXPECT_FLOAT_EQ(f.control->getValue(), 1.f) << "clamped to the range";
    f.window->mouseUp({60, -200}, kLButton);
    EXPECT_FALSE(f.control->isEditing());
}

TEST(CAnimKnobEx, CancelledDragReturnsToTheValueItStartedFrom)
{
    KnobFixture f(false, kLinearMode);
    f.window->mouseDown({60, 60});
    f.window->mouseMove({60, 40});
    EXPECT_NEAR(f.control->getValue(), 0.5f + 20.f / 200.f, 1e-5);
    // Cancelling restores the value from the press and closes the edit, so the editor still sees a
    // matched begin and end.
    f.control->onMouseCancel();
    EXPECT_FLOAT_EQ(f.control->getValue(), 0.5f);
    EXPECT_FALSE(f.control->isEditing());
    EXPECT_EQ(f.editor->edits, (Log{"begin 12", "end 12"}));
}
