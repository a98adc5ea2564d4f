// The kick button of the custom views: what its listener hears per notify mode, released
// inside or outside, through an offscreen frame.
#include "CustomControlsTestSupport.h"

#include "customviews/CKickButtonEx.h"

#include <gtest/gtest.h>

using namespace CustomControlsTest;

namespace
{

// The button is 50 by 30 at (10,10), so the sampled pixel (30,25), the press at (20,20) and the
// inside release at (40,30) all fall on it, while (90,90) lies off it but still within the
// 100-pixel frame.
const CRect kButtonRect(10, 10, 60, 40);
const CColor kUpColor(120, 120, 120, 255);
const CColor kDownColor(250, 140, 20, 255);

// Upper image released, lower image pressed.
SharedPointer<CBitmap> makeButtonStrip()
{
    // The 50 by 60 strip holds two 30-pixel images stacked: rows 0 to 29 in the up colour and rows
    // 30 to 59 in the down colour, so the 30-pixel-tall button shows exactly one of them.
    return makeBitmap(50, 60, [](int, int y) { return y < 30 ? kUpColor : kDownColor; });
}

} // namespace

TEST(CKickButtonEx, NotifiesPerModeWhereverItIsReleased)
{
    struct Case
    {
        int32_t mode;
        bool releasedInside;
        Log log;
    };
    // Each mode is run with the release inside and outside, and both releases expect the same log,
    // so only the mode decides which of "changed 1" and "changed 0" the listener hears, while
    // "begin" and "end" come every time.
    const Case cases[] = {
        {CKickButtonEx::kNotifyPressAndRelease, true, {"begin", "changed 1", "changed 0", "end"}},
        {CKickButtonEx::kNotifyPressAndRelease, false, {"begin", "changed 1", "changed 0", "end"}},
        {CKickButtonEx::kNotifyRelease, true, {"begin", "changed 0", "end"}},
        {CKickButtonEx::kNotifyRelease, false, {"begin", "changed 0", "end"}},
        {CKickButtonEx::kNotifyPress, true, {"begin", "changed 1", "end"}},
        {CKickButtonEx::kNotifyPress, false, {"begin", "changed 1", "end"}},
    };
    for (const Case& c : cases)
    {
        auto* button = new CKickButtonEx(kButtonRect, nullptr, 5, makeButtonStrip().get());
        button->notifyMode = c.mode;
        Harness<CKickButtonEx> h(button, CRect(0, 0, 100, 100));
        const CPoint release = c.releasedInside ? CPoint(40, 30) : CPoint(90, 90);

        EXPECT_EQ(h.window->mouseDown({20, 20}), kMouseEventHandled);
        h.window->render();
        EXPECT_TRUE(near(h.pixel(30, 25), kDownColor)) << "pressed look";
        // Leaving the button while still pressed must bring back the up image; staying inside
        // keeps the down image.
        h.window->mouseMove(release);
        h.window->render();
        EXPECT_TRUE(near(h.pixel(30, 25), c.releasedInside ? kDownColor : kUpColor))
            << "the pressed look follows the pointer";
        EXPECT_EQ(h.window->mouseUp(release), kMouseEventHandled);
        h.window->render();

        EXPECT_EQ(h.listener.take(), c.log)
            << "mode " << c.mode << (c.releasedInside ? " inside" : " outside");
        // Whatever the mode or the release point, the editor sees exactly one begin/end pair under
        // the button's tag 5.
        EXPECT_EQ(h.editor->edits, (Log{"begin 5", "end 5"}));
        // The value returns to 0 after the release even in the press-only mode, which reports no
        // "changed 0".
        EXPECT_FLOAT_EQ(button->getValue(), 0.f);
        EXPECT_TRUE(near(h.pixel(30, 25), kUpColor)) << "released look";
    }
}

TEST(CKickButtonEx, OnlyTheLeftButtonPresses)
{
    auto* button = new CKickButtonEx(kButtonRect, nullptr, 5, makeButtonStrip().get());
    Harness<CKickButtonEx> h(button, CRect(0, 0, 100, 100));
    // A right-button press is refused: nothing reaches the listener and no edit is opened.
    EXPECT_EQ(h.window->mouseDown({20, 20}, kRButton), kMouseEventNotHandled);
    EXPECT_TRUE(h.listener.take().empty());
    EXPECT_FALSE(button->isEditing());
}
