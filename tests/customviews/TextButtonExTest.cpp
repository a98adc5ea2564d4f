// The text button of the custom views: notifications per notify mode, staying pressed until the
// release, the highlighted look above the half value and its icon while mouse input is off.
#include "CustomControlsTestSupport.h"

#include "customviews/TextButtonEx.h"

#include <gtest/gtest.h>

using namespace CustomControlsTest;

namespace
{

// The button covers x 10..110 and y 10..40 in a 150 x 100 window. The press at (20, 20) lies
// inside it, the release at (100, 30) inside and the release at (140, 90) outside.
const CRect kButtonRect(10, 10, 110, 40);
// The tag shows up in the editor's log as "begin 9" and "end 9".
constexpr int32_t kTag = 9;

} // namespace

TEST(TextButtonEx, NotifiesPerModeAndStaysPressedUntilReleased)
{
    struct Case
    {
        int32_t mode;
        bool releasedInside;
        Log log;
    };
    // Every mode brackets the gesture with begin and end, and only the "changed" entries differ.
    // Where the release happens does not change the log, so an outside release still reports the
    // return to 0.
    const Case cases[] = {
        {TextButtonEx::kNotifyPressAndRelease, true, {"begin", "changed 1", "changed 0", "end"}},
        {TextButtonEx::kNotifyPressAndRelease, false, {"begin", "changed 1", "changed 0", "end"}},
        {TextButtonEx::kNotifyRelease, true, {"begin", "changed 0", "end"}},
        {TextButtonEx::kNotifyRelease, false, {"begin", "changed 0", "end"}},
        {TextButtonEx::kNotifyPress, true, {"begin", "changed 1", "end"}},
        {TextButtonEx::kNotifyPress, false, {"begin", "changed 1", "end"}},
    };
    for (const Case& c : cases)
    {
        auto* button = new TextButtonEx(kButtonRect, nullptr, kTag, "Go", CTextButton::kKickStyle);
        button->notifyMode = c.mode;
        Harness<TextButtonEx> h(button, CRect(0, 0, 150, 100));
        const CPoint release = c.releasedInside ? CPoint(100, 30) : CPoint(140, 90);

        EXPECT_EQ(h.window->mouseDown({20, 20}), kMouseEventHandled);
        // Dragging outside does not drop the value, as the check below shows.
        h.window->mouseMove(release);
        EXPECT_FLOAT_EQ(button->getValue(), 1.f) << "still pressed, wherever the pointer is";
        EXPECT_EQ(h.window->mouseUp(release), kMouseEventHandled);

        EXPECT_EQ(h.listener.take(), c.log)
            << "mode " << c.mode << (c.releasedInside ? " inside" : " outside");
        // Whatever the mode, the editor sees exactly one begin and one end carrying the tag.
        EXPECT_EQ(h.editor->edits, (Log{"begin 9", "end 9"}));
        EXPECT_FLOAT_EQ(button->getValue(), 0.f);
        EXPECT_FLOAT_EQ(button->entryValue, 0.f);
    }
}

TEST(TextButtonEx, IgnoresOtherButtonsAndStrayReleases)
{
    auto* button = new TextButtonEx(kButtonRect, nullptr, kTag, "Go", CTextButton::kKickStyle);
    Harness<TextButtonEx> h(button, CRect(0, 0, 150, 100));
    // A right-button press is refused, and an up or a move without a left press before it is not
    // handled, so the listener stays empty.
    EXPECT_EQ(h.window->mouseDown({20, 20}, kRButton), kMouseEventNotHandled);
    CPoint where(20, 20);
    EXPECT_EQ(button->onMouseUp(where, kLButton), kMouseEventNotHandled);
    EXPECT_EQ(button->onMouseMoved(where, kLButton), kMouseEventNotHandled);
    EXPECT_TRUE(h.listener.take().empty());
}

TEST(TextButtonEx, HighlightedAboveTheHalfValue)
{
    // No title: the centre shows the gradient alone. Normal runs 220 → 180 from top to bottom,
    // highlighted 180 → 100, so the middle reads about 200 or about 140.
    struct Case
    {
        float value;
        bool highlighted;
    };
    // 0.5 is plain and 0.51 highlighted, so the look switches only strictly above half.
    const Case cases[] = {{0.f, false}, {0.5f, false}, {0.51f, true}, {1.f, true}};
    auto* button = new TextButtonEx(kButtonRect, nullptr, kTag, "", CTextButton::kKickStyle);
    Harness<TextButtonEx> h(button, CRect(0, 0, 150, 100));
    for (const Case& c : cases)
    {
        button->setValue(c.value);
        // invalid marks the button, so that render, which draws what was invalidated, picks up the
        // new value.
        button->invalid();
        h.window->render();
        // (60, 25) is the centre of the button rectangle, which the title would cover if there
        // were one.
        const CColor middle = h.pixel(60, 25);
        EXPECT_TRUE(near(middle, c.highlighted ? CColor(140, 140, 140, 255) : CColor(200, 200, 200, 255), 8))
            << c.value << ": " << describe(middle);
    }
}

TEST(TextButtonEx, ShowsItsIconWhileMouseInputIsOff)
{
    const CColor iconColor(230, 20, 20, 255);
    const CColor disabledColor(20, 20, 230, 255);
    auto* button = new TextButtonEx(kButtonRect, nullptr, kTag, "", CTextButton::kKickStyle);
    button->setIcon(solidBitmap(10, 10, iconColor).get());
    button->setDisabledBackground(solidBitmap(10, 10, disabledColor).get());
    button->setIconPosition(IconTextLayout::kIconLeft);
    button->setTextMargin(4);
    Harness<TextButtonEx> h(button, CRect(0, 0, 150, 100));
    // Mouse input is turned off only after the harness has taken the button.
    button->setMouseEnabled(false);
    button->invalid();
    // The icon spans x 14..24, so x = 19 is its middle.
    h.window->render();
    // The icon sits 4 pixels in from the left edge, vertically centred (20 … 30).
    EXPECT_TRUE(near(h.pixel(19, 25), iconColor)) << describe(h.pixel(19, 25));
}
