// The XY pad of the custom views: the press leaves the handle where it is (the toolkit's pad
// jumps), dragging packs both axes, only the left button presses, and the two axis tags stay.
#include "CustomControlsTestSupport.h"

#include "customviews/CXYPadEx.h"

#include <gtest/gtest.h>

using namespace CustomControlsTest;

namespace
{

// A 100 by 100 pad at (10,10) inside the 120 by 120 frame.
const CRect kPadRect(10, 10, 110, 110);

// Where the pad's drag mapping puts a pointer position (round-rect radius r = 6).
void expectPosition(const CControl& pad, double px, double py, const char* what)
{
    float x = 0.f;
    float y = 0.f;
    // The pad keeps both axes packed in one float; calculateXY unpacks it into x and y.
    CXYPad::calculateXY(pad.getValue(), x, y);
    // With r = 6, the position is offset by the pad origin 10 plus r/2 and divided by the travel
    // 100 - r = 94. For example, px 80 gives (80 - 13) / 94 ≈ 0.713.
    EXPECT_NEAR(x, (px - 10 - 3) / 94, 1e-3) << what;
    EXPECT_NEAR(y, (py - 10 - 3) / 94, 1e-3) << what;
}

} // namespace

TEST(CXYPadEx, AxesAreUnboundUntilTheFactorySetsThem)
{
    // Newly built pads have both axis tags at -1 until something assigns them.
    auto pad = makeOwned<CXYPadEx>(CRect(0, 0, 100, 100));
    EXPECT_EQ(pad->tagX, -1);
    EXPECT_EQ(pad->tagY, -1);
}

TEST(CXYPadEx, PressLeavesTheHandleAndTheFirstMoveTakesIt)
{
    struct Case
    {
        const char* what;
        CXYPad* pad;
        bool jumps;
    };
    // The same gesture is run on the toolkit pad and on the custom one; the harness is typed on
    // the base class so that both fit.
    const Case cases[] = {{"toolkit pad", new CXYPad(kPadRect), true},
                          {"custom pad", new CXYPadEx(kPadRect), false}};
    for (const Case& c : cases)
    {
        Harness<CXYPad> h(c.pad, CRect(0, 0, 120, 120));
        // Both pads start with the handle in the middle, 0.5 on each axis.
        const float start = CXYPad::calculateValue(0.5f, 0.5f);
        c.pad->setValue(start);
        h.listener.take();

        EXPECT_EQ(h.window->mouseDown({20, 100}), kMouseEventHandled) << c.what;
        EXPECT_TRUE(c.pad->isEditing()) << c.what;
        // After the press, the toolkit pad has already moved to (20,100), while the custom pad
        // must still hold the packed start value exactly.
        if (c.jumps)
            expectPosition(*c.pad, 20, 100, c.what);
        else
            EXPECT_EQ(c.pad->getValue(), start) << c.what;

        h.window->mouseMove({80, 40});
        expectPosition(*c.pad, 80, 40, c.what);
        EXPECT_EQ(h.window->mouseUp({80, 40}), kMouseEventHandled) << c.what;
        EXPECT_FALSE(c.pad->isEditing()) << c.what;
        // One begin/end pair reaches the editor per gesture for either pad.
        EXPECT_EQ(h.editor->edits, (Log{"begin -1", "end -1"})) << c.what;
        const Log log = h.listener.take();
        ASSERT_FALSE(log.empty());
        EXPECT_EQ(log.front(), "begin") << c.what;
        EXPECT_EQ(log.back(), "end") << c.what;
        // The toolkit pad reports one more change, the jump at the press: begin, changed, changed,
        // end against begin, changed, end.
        EXPECT_EQ(log.size(), c.jumps ? 4u : 3u) << c.what;
    }
}

TEST(CXYPadEx, OnlyTheLeftButtonAlonePresses)
{
    struct Case
    {
        int32_t buttons;
        CMouseEventResult result;
    };
    // Shift alongside the left button is still accepted. The right or middle button is refused,
    // and so is the left button combined with the right.
    const Case cases[] = {{kLButton, kMouseEventHandled},
                          {kLButton | kShift, kMouseEventHandled},
                          {kRButton, kMouseEventNotHandled},
                          {kLButton | kRButton, kMouseEventNotHandled},
                          {kMButton, kMouseEventNotHandled}};
    for (const Case& c : cases)
    {
        auto* pad = new CXYPadEx(kPadRect);
        Harness<CXYPadEx> h(pad, CRect(0, 0, 120, 120));
        CPoint where(50, 50);
        EXPECT_EQ(pad->onMouseDown(where, c.buttons), c.result) << c.buttons;
        EXPECT_EQ(pad->isEditing(), c.result == kMouseEventHandled) << c.buttons;
        // The release is handled even after a refused press and always leaves the pad not editing.
        EXPECT_EQ(pad->onMouseUp(where, c.buttons), kMouseEventHandled) << c.buttons;
        EXPECT_FALSE(pad->isEditing()) << c.buttons;
    }
}

TEST(CXYPadEx, KeepsBothAxisTagsThroughAGesture)
{
    auto* pad = new CXYPadEx(kPadRect);
    pad->tagX = 12;
    pad->tagY = 13;
    Harness<CXYPadEx> h(pad, CRect(0, 0, 120, 120));
    // The drag runs from (30,30) to (90,70); both tags must survive it and the value must match
    // the end point.
    h.window->drag({30, 30}, {90, 70});
    EXPECT_EQ(pad->tagX, 12);
    EXPECT_EQ(pad->tagY, 13);
    expectPosition(*pad, 90, 70, "after the drag");
}
