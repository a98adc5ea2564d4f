// Sliders: handle placement for the value, dragging in the click modes with fine mode,
// default click and wheel.
#include "ControlsTestSupport.h"

#include "vstgui/lib/controls/CHorizontalSlider.h"
#include "vstgui/lib/controls/CVerticalSlider.h"

#include <gtest/gtest.h>

using namespace ControlsTest;

namespace
{
const CColor kTrack(20, 20, 60, 255);
const CColor kHandle(240, 240, 240, 255);

// A horizontal slider at (10, 10) of 120 × 20 with a 20 × 20 handle: travel 100 pixels,
// minimum at the left.
CHorizontalSlider* makeHorizontal()
{
    return new CHorizontalSlider(CRect(10, 10, 130, 30), nullptr, 11, CPoint(0, 0), 0,
                                 makeBitmap(20, 20, [](int, int) { return kHandle; }),
                                 makeBitmap(120, 20, [](int, int) { return kTrack; }), CPoint(0, 0), kLeft);
}

// Where the handle is drawn: the left edge of the run of handle pixels in row 20.
int handleLeft(Harness<CHorizontalSlider>& f)
{
    for (int x = 0; x < 200; ++x)
        if (near(f.pixel(x, 20), kHandle))
            return x;
    return -1;
}
} // namespace

TEST(CSlider, HandleSitsAtTheValueAlongTheTravel)
{
    Harness<CHorizontalSlider> f(makeHorizontal());
    EXPECT_DOUBLE_EQ(f.control->getHandleRange(), 100.);
    for (auto [value, left] :
         {std::pair{0.f, 10}, std::pair{0.5f, 60}, std::pair{0.257f, 35}, std::pair{1.f, 110}})
    {
        f.control->setValue(value);
        f.control->invalid();
        f.window->render();
        EXPECT_EQ(handleLeft(f), left) << "value " << value;
        EXPECT_TRUE(near(f.pixel(left - 1 > 10 ? left - 1 : 129, 20), kTrack)) << "value " << value;
    }
}

TEST(CSlider, FreeClickJumpsAndShiftDragsFinely)
{
    Harness<CHorizontalSlider> f(makeHorizontal());
    // The handle's centre follows the pointer: centre at value 0 is x = 10 + 10 − 1.
    f.window->mouseDown({69, 20});
    EXPECT_NEAR(f.control->getValue(), 0.5f, 1e-5);
    f.window->mouseMove({79, 20});
    EXPECT_NEAR(f.control->getValue(), 0.6f, 1e-5);
    // Shift: the movement since Shift went down counts a tenth.
    f.window->mouseMove({79, 20}, kLButton | kShift);
    f.window->mouseMove({99, 20}, kLButton | kShift);
    EXPECT_NEAR(f.control->getValue(), 0.62f, 1e-5);
    // Shift up again: no jump back to the pointer; full speed from here on.
    f.window->mouseMove({109, 20});
    EXPECT_NEAR(f.control->getValue(), 0.62f, 1e-5);
    f.window->mouseMove({119, 20});
    EXPECT_NEAR(f.control->getValue(), 0.72f, 1e-5);
    f.window->mouseUp({119, 20});
    EXPECT_FALSE(f.control->isEditing());
    const Log log = f.listener.take();
    ASSERT_GE(log.size(), 4u);
    EXPECT_EQ(log.front(), "begin");
    EXPECT_EQ(log.back(), "end");
}

TEST(CSlider, TouchModeNeedsTheHandleAndKeepsTheGrip)
{
    Harness<CHorizontalSlider> f(makeHorizontal());
    f.control->setSliderMode(CSlider::Mode::kTouchMode);
    EXPECT_EQ(f.window->mouseDown({100, 20}), kMouseEventNotHandled); // beside the handle
    EXPECT_FLOAT_EQ(f.control->getValue(), 0.f);
    f.window->mouseDown({12, 20}); // on the handle, 2 px from its left edge
    f.window->mouseMove({42, 20});
    EXPECT_NEAR(f.control->getValue(), 0.3f, 1e-5);
    f.window->mouseUp({42, 20});
}

TEST(CSlider, VerticalSliderHasItsMinimumAtTheBottom)
{
    auto* slider = new CVerticalSlider(CRect(10, 10, 30, 130), nullptr, 12, CPoint(0, 0), 0,
                                       makeBitmap(20, 20, [](int, int) { return kHandle; }),
                                       makeBitmap(20, 120, [](int, int) { return kTrack; }));
    Harness<CVerticalSlider> f(slider);
    EXPECT_TRUE(near(f.pixel(20, 125), kHandle)); // value 0: handle at the bottom
    f.window->mouseDown({20, 119 - 25});          // a quarter up from the bottom end
    f.window->mouseUp({20, 94});
    EXPECT_NEAR(f.control->getValue(), 0.25f, 1e-5);
    f.window->render();
    EXPECT_TRUE(near(f.pixel(20, 85), kHandle));
    EXPECT_TRUE(near(f.pixel(20, 125), kTrack));
    // Wheel up raises a vertical slider.
    f.window->wheel({20, 50}, 1.f);
    EXPECT_NEAR(f.control->getValue(), 0.35f, 1e-5);
    // The horizontal wheel axis is not a vertical slider's.
    EXPECT_FALSE(f.window->wheel({20, 50}, 1.f, kMouseWheelAxisX));
}

TEST(CSlider, ControlClickRestoresTheDefault)
{
    Harness<CHorizontalSlider> f(makeHorizontal());
    f.control->setDefaultValue(0.25f);
    EXPECT_EQ(f.window->mouseDown({100, 20}, kLButton | kControl),
              kMouseDownEventHandledButDontNeedMovedOrUpEvents);
    EXPECT_FLOAT_EQ(f.control->getValue(), 0.25f);
    EXPECT_EQ(f.listener.take(), (Log{"begin", "changed 0.25", "end"}));
}
