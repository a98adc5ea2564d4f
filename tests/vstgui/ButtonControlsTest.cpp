// On/off, kick and text buttons: what they draw in each state and what a click reports.
#include "ControlsTestSupport.h"

#include "vstgui/lib/controls/CKickButton.h"
#include "vstgui/lib/controls/COnOffButton.h"
#include "vstgui/lib/controls/CTextButton.h"

#include <gtest/gtest.h>

using namespace ControlsTest;

namespace
{
// Both colours serve as bitmap content and as expected pixel values, so they are set far apart
// enough for near() to tell them apart.
const CColor kOffColor(200, 30, 30, 255);
const CColor kOnColor(30, 200, 30, 255);

// Upper half "off", lower half "on".
SharedPointer<CBitmap> twoStateBitmap(int w, int h)
{
    // The bitmap is twice the control's height, and the lambda picks a colour by row. With h = 20,
    // rows 0–19 are off and rows 20–39 are on.
    return makeBitmap(w, 2 * h, [h](int, int y) { return y < h ? kOffColor : kOnColor; });
}
} // namespace

TEST(COnOffButton, ToggleOnReleaseInsideAndDrawTheMatchingHalf)
{
    // The rect (10,10)–(50,30) is 40×20, so one 40×20 half of the bitmap fills the control exactly
    // and (30,20) is its centre.
    Harness<COnOffButton> f(new COnOffButton(CRect(10, 10, 50, 30), nullptr, 3, twoStateBitmap(40, 20)));
    EXPECT_TRUE(near(f.pixel(30, 20), kOffColor));

    f.window->click({30, 20});
    EXPECT_FLOAT_EQ(f.control->getValue(), 1.f);
    f.window->render();
    EXPECT_TRUE(near(f.pixel(30, 20), kOnColor)) << describe(f.pixel(30, 20));
    // The corner pixel (11,11) confirms that the whole control switched halves, not just the
    // centre.
    EXPECT_TRUE(near(f.pixel(11, 11), kOnColor));

    // Released outside: no toggle, but the edit still ends.
    f.window->mouseDown({30, 20});
    // (80,80) lies outside the 10..50 × 10..30 rect.
    f.window->mouseUp({80, 80});
    EXPECT_FLOAT_EQ(f.control->getValue(), 1.f);
    EXPECT_FALSE(f.control->isEditing());

    f.window->click({30, 20});
    EXPECT_FLOAT_EQ(f.control->getValue(), 0.f);
    // The release outside the control still logs a begin/end pair, but with no value in between.
    EXPECT_EQ(f.listener.take(),
              (Log{"begin", "changed 1", "end", "begin", "end", "begin", "changed 0", "end"}));

    // Return toggles when focused.
    f.window->frame()->setFocusView(f.control);
    // Return is accepted only because focus was set on the control just above.
    f.window->pressKey(VstKeyCode{0, VKEY_RETURN, 0});
    EXPECT_FLOAT_EQ(f.control->getValue(), 1.f);
    EXPECT_EQ(f.listener.take(), (Log{"begin", "changed 1", "end"}));
}

TEST(CKickButton, MaximumWhilePressedInsideAndTwoNotificationsOnRelease)
{
    Harness<CKickButton> f(new CKickButton(CRect(10, 10, 50, 30), nullptr, 4, twoStateBitmap(40, 20)));
    // 20 is half the 40-pixel-tall bitmap, one image per state.
    EXPECT_EQ(f.control->getHeightOfOneImage(), 20);

    f.window->mouseDown({30, 20});
    EXPECT_FLOAT_EQ(f.control->getValue(), 1.f);
    f.window->render();
    EXPECT_TRUE(near(f.pixel(30, 20), kOnColor));
    // Dragged out: back up; the border itself still counts as inside.
    f.window->mouseMove({90, 90});
    EXPECT_FLOAT_EQ(f.control->getValue(), 0.f);
    // (50,30) is the rect's bottom-right corner, which still counts as inside.
    f.window->mouseMove({50, 30});
    EXPECT_FLOAT_EQ(f.control->getValue(), 1.f);
    f.window->mouseUp({50, 30});
    EXPECT_FLOAT_EQ(f.control->getValue(), 0.f);
    // The move out and back changed the value twice, yet neither change is logged. Only the press
    // and the release report values.
    EXPECT_EQ(f.listener.take(), (Log{"begin", "changed 1", "changed 0", "end"}));
    f.window->render();
    EXPECT_TRUE(near(f.pixel(30, 20), kOffColor));

    // Released outside: one notification, the minimum.
    f.window->mouseDown({30, 20});
    f.window->mouseMove({90, 90});
    f.window->mouseUp({90, 90});
    // Released outside, the log shows no maximum on release, just the minimum.
    EXPECT_EQ(f.listener.take(), (Log{"begin", "changed 0", "end"}));
}

TEST(CTextButton, KickStyleNotifiesMaximumThenMinimumOnlyWhenReleasedInside)
{
    // The rect is 100×30 with centre (60,25). The default style behaves as a kick button here.
    Harness<CTextButton> f(new CTextButton(CRect(10, 10, 110, 40), nullptr, 5, "Go"));
    f.window->click({60, 25});
    EXPECT_EQ(f.listener.take(), (Log{"begin", "changed 1", "changed 0", "end"}));
    f.window->mouseDown({60, 25});
    f.window->mouseMove({150, 150});
    f.window->mouseUp({150, 150});
    EXPECT_EQ(f.listener.take(), (Log{"begin", "end"}));
    EXPECT_FLOAT_EQ(f.control->getValue(), 0.f);
}

TEST(CTextButton, OnOffStyleTogglesAndShowsTheHighlightedLook)
{
    // The title is empty, so no text disturbs the gradient pixels sampled below.
    Harness<CTextButton> f(new CTextButton(CRect(10, 10, 110, 40), nullptr, 5, "", CTextButton::kOnOffStyle));
    // The normal gradient runs from (220,220,220) at the top to (180,180,180) at the bottom.
    const CColor top = f.pixel(60, 13);
    // Rows 13 and 37 lie 3 px inside the edges at 10 and 40. The colours are therefore expected
    // near 216 and 184, not at the gradient's end values.
    const CColor bottom = f.pixel(60, 37);
    EXPECT_GT(top.red, bottom.red);
    EXPECT_NEAR(top.red, 216, 6);
    EXPECT_NEAR(bottom.red, 184, 6);
    // The frame line: black on the outline.
    EXPECT_TRUE(near(f.pixel(60, 10), kBlackCColor, 40)) << describe(f.pixel(60, 10));

    f.window->click({60, 25});
    EXPECT_FLOAT_EQ(f.control->getValue(), 1.f);
    EXPECT_EQ(f.listener.take(), (Log{"begin", "changed 1", "end"}));
    f.window->render();
    // Highlighted: (180,180,180) → (100,100,100).
    EXPECT_NEAR(f.pixel(60, 13).red, 175, 8);
    // 175 and 105 sit just inside the highlighted ends of 180 and 100, for the same reason as
    // above.
    EXPECT_NEAR(f.pixel(60, 37).red, 105, 8);

    // Dragged out and released there: stays as it was.
    f.window->mouseDown({60, 25});
    f.window->mouseMove({200, 200});
    f.window->mouseUp({200, 200});
    EXPECT_FLOAT_EQ(f.control->getValue(), 1.f);
    EXPECT_EQ(f.listener.take(), (Log{"begin", "end"}));
}

TEST(CTextButton, TitleColourFollowsTheStateAndTheIconSitsLeft)
{
    auto icon = makeBitmap(8, 8, [](int, int) { return CColor(0, 0, 255, 255); });
    auto* button = new CTextButton(CRect(0, 0, 120, 30), nullptr, 1, "MMMM", CTextButton::kOnOffStyle);
    button->setIcon(icon);
    button->setTextMargin(4);
    button->setTextColor(CColor(255, 0, 0, 255));
    button->setTextColorHighlighted(CColor(0, 255, 0, 255));
    Harness<CTextButton> f(button);

    // countNear scans all 120×30 pixels with tolerance 60 and counts the ones close to c.
    auto countNear = [&f](const CColor& c)
    {
        int n = 0;
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 120; ++x)
                n += near(f.pixel(x, y), c, 60) ? 1 : 0;
        return n;
    };
    // Icon at margin 4 from the left edge (inside half the line width), centred vertically.
    EXPECT_TRUE(near(f.pixel(0.5 + 4 + 3, 15), CColor(0, 0, 255, 255)));
    EXPECT_GT(countNear(CColor(255, 0, 0, 255)), 20);
    // In the off state the highlighted text colour appears nowhere.
    EXPECT_EQ(countNear(CColor(0, 255, 0, 255)), 0);
    f.control->setValue(1.f);
    // setValue alone does not schedule a redraw here, so invalid() marks the control dirty before
    // render.
    f.control->invalid();
    f.window->render();
    EXPECT_GT(countNear(CColor(0, 255, 0, 255)), 20);
}
