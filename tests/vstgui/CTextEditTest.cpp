// Text edit: typing into the field drawn inside the frame, Return, Escape and a press
// elsewhere; and the label's drawing and truncation it builds on.
#include "ControlsTestSupport.h"

#include "vstgui/lib/controls/CTextEdit.h"

#include <gtest/gtest.h>

using namespace ControlsTest;

namespace
{
// A field at (10, 10)–(110, 30) holding "12", drawn white on black, so any pixel with red above
// 128 counts as text.
struct EditFixture : Harness<CTextEdit>
{
    EditFixture() : Harness(new CTextEdit(CRect(10, 10, 110, 30), nullptr, 31, "12"), CRect(0, 0, 200, 100))
    {
        control->setFontColor(kWhiteCColor);
        control->setBackColor(kBlackCColor);
    }

    // type() sends each character with no virtual key; key() sends only a virtual key.
    void type(const std::string& text)
    {
        for (char c : text)
            window->pressKey(VstKeyCode{c, 0, 0});
    }
    void key(uint8_t virt) { window->pressKey(VstKeyCode{0, virt, 0}); }

    // How many pixels of the field show text (lighter than the back).
    int inkPixels()
    {
        int n = 0;
        // The scan runs one pixel inside the field's 100 × 20 rect, so the field's edges are not
        // counted.
        for (int y = 11; y < 29; ++y)
            for (int x = 11; x < 109; ++x)
                n += pixel(x, y).red > 128 ? 1 : 0;
        return n;
    }
};
} // namespace

TEST(CTextEdit, TypingAndReturnCommitWithOneNotification)
{
    EditFixture f;
    const int before = f.inkPixels();
    EXPECT_GT(before, 10);
    // A single click starts editing at once and needs no move or up events.
    EXPECT_EQ(f.window->mouseDown({50, 20}), kMouseDownEventHandledButDontNeedMovedOrUpEvents);
    f.window->mouseUp({50, 20});
    EXPECT_TRUE(f.control->isTextEditing());
    EXPECT_EQ(f.window->frame()->getFocusView(), f.control);

    // The caret starts at the end: Back removes "2" and leaves "1", then typing gives "134.5".
    f.key(VKEY_BACK);
    f.type("34.5");
    EXPECT_EQ(f.control->getEditText(), "134.5");
    EXPECT_EQ(f.control->getText(), "12"); // not yet
    f.window->render();
    EXPECT_GT(f.inkPixels(), before); // more digits and a caret
    f.window->writePNG(outputPath("controls-text-edit-typing.png"));
    EXPECT_TRUE(f.listener.take().empty());

    f.key(VKEY_RETURN);
    EXPECT_FALSE(f.control->isTextEditing());
    EXPECT_EQ(f.control->getText(), "134.5");
    // The commit is reported once, and the numeric value in the log stays 0.
    EXPECT_EQ(f.listener.take(), (Log{"begin", "changed 0", "end"}));
    EXPECT_EQ(f.window->frame()->getFocusView(), nullptr);

    // Keys no longer reach it.
    f.type("9");
    EXPECT_EQ(f.control->getText(), "134.5");
}

TEST(CTextEdit, EscapeRestoresWithoutNotification)
{
    EditFixture f;
    f.window->click({50, 20});
    // Home puts the caret before "1" and typing gives "x12"; Delete then removes the "1" after the
    // caret, leaving "x2".
    f.key(VKEY_HOME);
    f.type("x");
    f.key(VKEY_DELETE);
    EXPECT_EQ(f.control->getEditText(), "x2");
    f.key(VKEY_ESCAPE);
    EXPECT_FALSE(f.control->isTextEditing());
    EXPECT_EQ(f.control->getText(), "12");
    EXPECT_TRUE(f.listener.take().empty());
}

TEST(CTextEdit, PressElsewhereCommitsAndUnchangedTextReportsNothing)
{
    EditFixture f;
    f.window->click({50, 20});
    // Ending the edit with the text unchanged reports nothing.
    f.window->click({150, 80}); // outside: editing ends
    EXPECT_FALSE(f.control->isTextEditing());
    EXPECT_TRUE(f.listener.take().empty());

    f.window->click({50, 20});
    f.type("3");
    f.window->click({150, 80});
    EXPECT_EQ(f.control->getText(), "123");
    EXPECT_EQ(f.listener.take(), (Log{"begin", "changed 0", "end"}));
}

TEST(CTextEdit, DoubleClickStyleAndSecureText)
{
    EditFixture f;
    // In double-click style a single click must not start editing.
    f.control->setStyle(kDoubleClickStyle);
    f.window->click({50, 20});
    EXPECT_FALSE(f.control->isTextEditing());
    f.window->click({50, 20}, kLButton | kDoubleClick);
    EXPECT_TRUE(f.control->isTextEditing());
    f.key(VKEY_ESCAPE);

    f.control->setSecureStyle(true);
    f.control->setText("secret");
    f.control->invalid();
    f.window->render();
    const int bullets = f.inkPixels();
    f.control->setSecureStyle(false);
    f.control->invalid();
    f.window->render();
    EXPECT_NE(f.inkPixels(), bullets);
}

TEST(CTextLabel, TruncatesAtHeadOrTailToFitTheWidth)
{
    // The 60-wide label is too narrow for the text, yet with no truncate mode set it returns the
    // full text.
    auto* label = new CTextLabel(CRect(0, 0, 60, 20), "A rather long title");
    Harness<CTextLabel> f(label, CRect(0, 0, 100, 40));
    EXPECT_EQ(label->getTruncatedText(), "A rather long title");
    label->setTextTruncateMode(CTextLabel::kTruncateTail);
    label->invalid();
    f.window->render();
    const std::string tail = label->getTruncatedText();
    // Tail mode keeps the start "A r" and ends in ".."; head mode keeps the end "tle".
    EXPECT_EQ(tail.substr(tail.size() - 2), "..");
    EXPECT_EQ(tail.substr(0, 3), "A r");
    label->setTextTruncateMode(CTextLabel::kTruncateHead);
    label->invalid();
    f.window->render();
    const std::string head = label->getTruncatedText();
    EXPECT_EQ(head.substr(0, 2), "..");
    EXPECT_EQ(head.substr(head.size() - 3), "tle");
    EXPECT_LT(head.size(), std::string("A rather long title").size());
}
