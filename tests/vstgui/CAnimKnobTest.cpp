// Film-strip knob: the frame drawn for a value, and dragging, wheel and default click
// through events injected into an offscreen frame.
#include "ControlsTestSupport.h"

#include "vstgui/lib/controls/CAnimKnob.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace ControlsTest;

namespace
{

constexpr int kFrames = 11;
const CRect kKnobRect(20, 20, 80, 80); // centre (50, 50)
constexpr int32_t kTag = 7;

struct KnobFixture : Harness<CAnimKnob>
{
    explicit KnobFixture(int32_t knobMode = -1)
        : Harness(new CAnimKnob(kKnobRect, nullptr, kTag, makeStrip(60, 60, kFrames)), CRect(0, 0, 100, 100),
                  knobMode)
    {
        control->setValue(0.2f);
        window->renderAll();
        listener.take();
    }
};

} // namespace

TEST(CAnimKnob, DrawsTheFilmStripFrameOfTheValue)
{
    struct Case
    {
        float value;
        bool inverse;
        int frame;
    };
    // frame = floor(normalized × (frames − 1)), truncating; inverse counts from the end.
    const Case cases[] = {{0.f, false, 0},    {0.05f, false, 0}, {0.1f, false, 1}, {0.55f, false, 5},
                          {0.999f, false, 9}, {1.f, false, 10},  {0.f, true, 10},  {0.25f, true, 7}};
    KnobFixture f;
    EXPECT_EQ(f.control->getNumSubPixmaps(), kFrames);
    EXPECT_EQ(f.control->getHeightOfOneImage(), 60);
    for (const Case& c : cases)
    {
        f.control->setInverseBitmap(c.inverse);
        f.control->setValue(c.value);
        f.control->invalid();
        f.window->render();
        for (auto [x, y] : {std::pair{21, 21}, std::pair{50, 50}, std::pair{79, 79}})
            EXPECT_TRUE(near(f.pixel(x, y), stripColor(c.frame)))
                << "value " << c.value << " inverse " << c.inverse << " at " << x << "," << y << ": "
                << describe(f.pixel(x, y)) << " expected frame " << c.frame;
    }
    // Outside the knob nothing of the strip shows.
    EXPECT_FALSE(near(f.pixel(19, 50), stripColor(10)));
}

TEST(CAnimKnob, CircularDragFollowsTheAngleAndPinsAtTheGap)
{
    KnobFixture f;
    // The press itself never changes the value, wherever it lands.
    EXPECT_EQ(f.window->mouseDown({50, 25}), kMouseEventHandled);
    EXPECT_FLOAT_EQ(f.control->getValue(), 0.2f);
    // Straight right is 90° past the middle of the 270° sweep.
    f.window->mouseMove({75, 50});
    EXPECT_NEAR(f.control->getValue(), 0.5f + 90.f / 270.f, 1e-5);
    // Straight down lies in the gap: coming from the right half, the knob stays at the maximum.
    f.window->mouseMove({50, 75});
    EXPECT_FLOAT_EQ(f.control->getValue(), 1.f);
    // Back on the left side it does not jump across: still the maximum.
    f.window->mouseMove({27, 55});
    EXPECT_FLOAT_EQ(f.control->getValue(), 1.f);
    f.window->mouseUp({27, 55});
    EXPECT_EQ(f.listener.take(), (Log{"begin", "changed 0.833333", "changed 1", "end"}));
    EXPECT_EQ(f.editor->edits, (Log{"begin 7", "end 7"}));
    f.window->render();
    EXPECT_TRUE(near(f.pixel(50, 50), stripColor(10)));
}

TEST(CAnimKnob, KnobModeAndAltChooseLinearOrCircular)
{
    struct Case
    {
        int32_t knobMode;
        int32_t modifiers;
        bool linear;
    };
    const Case cases[] = {
        {-1, 0, false},         {kCircularMode, 0, false},   {kRelativCircularMode, 0, false},
        {kLinearMode, 0, true}, {kCircularMode, kAlt, true}, {kLinearMode, kAlt, false}};
    for (const Case& c : cases)
    {
        KnobFixture f(c.knobMode);
        const CButtonState buttons(kLButton | c.modifiers);
        // From the top of the knob 25 pixels to the right: a linear drag adds 25/200 of
        // the range; a circular one turns to the angle of the point.
        f.window->mouseDown({50, 25}, buttons);
        f.window->mouseMove({75, 25}, buttons);
        f.window->mouseUp({75, 25}, buttons);
        const float expected = c.linear ? 0.2f + 25.f / 200.f : 0.5f + 45.f / 270.f;
        EXPECT_NEAR(f.control->getValue(), expected, 1e-5)
            << "mode " << c.knobMode << " modifiers " << c.modifiers;
    }
}

TEST(CAnimKnob, LinearDragShiftIsFineAndReleasingShiftDoesNotJump)
{
    KnobFixture f(kLinearMode);
    const CButtonState fine(kLButton | kShift);
    f.window->mouseDown({50, 50}, fine);
    f.window->mouseMove({50, 20}, fine); // 30 px at 200 × 1.5
    EXPECT_NEAR(f.control->getValue(), 0.2f + 30.f / 300.f, 1e-5);
    // Shift released 10 px further: the value continues from where it was.
    f.window->mouseMove({50, 10}, kLButton);
    EXPECT_NEAR(f.control->getValue(), 0.2f + 40.f / 300.f, 1e-5);
    f.window->mouseMove({60, 10}, kLButton); // right counts like up
    EXPECT_NEAR(f.control->getValue(), 0.2f + 40.f / 300.f + 10.f / 200.f, 1e-5);
    // Far beyond the range the value stays at the maximum.
    f.window->mouseMove({300, -300}, kLButton);
    EXPECT_FLOAT_EQ(f.control->getValue(), 1.f);
    f.window->mouseUp({300, -300}, kLButton);
    EXPECT_FALSE(f.control->isEditing());
}

TEST(CAnimKnob, ControlClickRestoresTheDefault)
{
    KnobFixture f;
    f.control->setDefaultValue(0.7f);
    EXPECT_EQ(f.window->mouseDown({50, 50}, kLButton | kControl),
              kMouseDownEventHandledButDontNeedMovedOrUpEvents);
    f.window->mouseUp({50, 50}, kLButton | kControl);
    EXPECT_FLOAT_EQ(f.control->getValue(), 0.7f);
    EXPECT_EQ(f.listener.take(), (Log{"begin", "changed 0.7", "end"}));

    // Already at the default: handled, no value reported (the press is still an edit gesture).
    EXPECT_EQ(f.window->mouseDown({50, 50}, kLButton | kControl),
              kMouseDownEventHandledButDontNeedMovedOrUpEvents);
    EXPECT_EQ(f.listener.take(), (Log{"begin", "end"}));

    // Control with Shift is no default click: an ordinary press that changes nothing.
    f.control->setValue(0.2f);
    EXPECT_EQ(f.window->mouseDown({50, 50}, kLButton | kControl | kShift), kMouseEventHandled);
    f.window->mouseUp({50, 50}, kLButton | kControl | kShift);
    EXPECT_FLOAT_EQ(f.control->getValue(), 0.2f);

    // A right-button press is not the knob's.
    EXPECT_EQ(f.control->checkDefaultValue(kRButton | kControl), false);
}

TEST(CAnimKnob, WheelStepsInOneEditThatEndsAfterAPause)
{
    KnobFixture f;
    EXPECT_TRUE(f.window->wheel({50, 50}, 1.f));
    EXPECT_TRUE(f.window->wheel({50, 50}, 1.f, kMouseWheelAxisY, kShift));
    EXPECT_NEAR(f.control->getValue(), 0.31f, 1e-5);
    EXPECT_EQ(f.listener.take(), (Log{"begin", "changed 0.3", "changed 0.31"}));
    f.window->advance(400);
    EXPECT_TRUE(f.control->isEditing());
    f.window->advance(200);
    EXPECT_FALSE(f.control->isEditing());
    EXPECT_EQ(f.listener.take(), (Log{"end"}));

    // A press ends a pending wheel edit at once.
    f.window->wheel({50, 50}, -1.f);
    f.window->mouseDown({50, 50});
    f.window->mouseUp({50, 50});
    EXPECT_EQ(f.listener.take(), (Log{"begin", "changed 0.21", "end", "begin", "end"}));
    f.window->advance(1000);
    EXPECT_TRUE(f.listener.take().empty());
}
