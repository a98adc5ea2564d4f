// Option menu: entries and value, the list popped up inside the frame, picking by mouse
// and by keyboard with the notification sequence, cancelling, and the closed menu's keys.
#include "ControlsTestSupport.h"

#include "vstgui/lib/controls/CCommandMenuItem.h"
#include "vstgui/lib/controls/COptionMenu.h"
#include "vstgui/lib/controls/COptionMenuPopup.h"

#include <gtest/gtest.h>

using namespace ControlsTest;

namespace
{
const CColor kListBack(0x39, 0x3C, 0x3F, 252);
// The hovered row (200, 200, 200) at alpha 235 over the list.
const CColor kHoverShown(189, 190, 190, 255);

struct MenuFixture : Harness<COptionMenu>
{
    MenuFixture() : Harness(makeMenu(), CRect(0, 0, 300, 240)) { listener.take(); }

    static COptionMenu* makeMenu()
    {
        auto* menu = new COptionMenu(CRect(40, 30, 140, 50), nullptr, 21);
        for (const char* title : {"Stereo", "Left", "-", "Right", "Swap"})
            menu->addEntry(title);
        menu->setStyle(kRoundRectStyle);
        menu->setBackColor(kGreyCColor);
        return menu;
    }

    COptionMenuPopup* openByClick()
    {
        window->click({90, 40});
        window->advance(200); // the list fades in
        return control->getPopupView();
    }

    // Centre of row `row` of the open list.
    CPoint rowCentre(int32_t row) const { return control->getPopupView()->getRowRect(0, row).getCenter(); }
};
} // namespace

TEST(COptionMenu, EntriesValueAndSeparators)
{
    MenuFixture f;
    EXPECT_EQ(f.control->getNbEntries(), 5);
    EXPECT_TRUE(f.control->getEntry(2)->isSeparator());
    EXPECT_FLOAT_EQ(f.control->getMax(), 4.f);
    f.control->setMax(99.f); // the maximum follows the entries only
    EXPECT_FLOAT_EQ(f.control->getMax(), 4.f);

    f.control->setValue(3.4f); // rounded
    EXPECT_EQ(f.control->getCurrentIndex(true), 3);
    EXPECT_EQ(f.control->getCurrentIndex(false), 2); // the separator not counted
    EXPECT_EQ(f.control->getCurrent()->getTitle(), "Right");
    EXPECT_FLOAT_EQ(f.control->getValueNormalized(), 0.75f);
    f.control->setValue(7.f); // outside: ignored
    EXPECT_FLOAT_EQ(f.control->getValue(), 3.f);

    f.control->removeAllEntry();
    f.control->setValue(1.f); // nothing happens while empty
    EXPECT_EQ(f.control->getCurrent(), nullptr);
    f.control->addEntry("One");
    f.control->addEntry("Two");
    f.control->setValue(1.f);
    EXPECT_EQ(f.control->getCurrent()->getTitle(), "Two");
}

TEST(COptionMenu, MousePickRunsTheNotificationSequence)
{
    MenuFixture f;
    f.control->setValue(1.f);
    auto* popup = f.openByClick();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(f.window->frame()->getModalView(), popup);
    EXPECT_TRUE(f.listener.take().empty()); // opening reports nothing
    // Below the control, left-aligned, at least as wide; the current entry highlighted.
    const CRect list = popup->getPanelRect(0);
    EXPECT_DOUBLE_EQ(list.left, 40.);
    EXPECT_DOUBLE_EQ(list.top, 50.);
    EXPECT_GE(list.getWidth(), 100.);
    EXPECT_DOUBLE_EQ(list.getHeight(), 5 * COptionMenuPopup::rowHeight());
    EXPECT_EQ(popup->getHighlightedRow(0), 1);
    EXPECT_TRUE(near(f.pixel(list.left + 3, list.top + 3), kListBack, 4))
        << describe(f.pixel(list.left + 3, list.top + 3));

    // Hovering moves the highlight, also drawn.
    f.window->mouseMove(f.rowCentre(3), 0);
    EXPECT_EQ(popup->getHighlightedRow(0), 3);
    f.window->render();
    const CRect row3 = popup->getRowRect(0, 3);
    EXPECT_TRUE(near(f.pixel(row3.right - 3, row3.top + 2), kHoverShown, 4))
        << describe(f.pixel(row3.right - 3, row3.top + 2));
    f.window->writePNG(outputPath("controls-option-menu-open.png"));

    f.window->click(f.rowCentre(3));
    EXPECT_EQ(f.control->getPopupView(), nullptr);
    EXPECT_EQ(f.window->frame()->getModalView(), nullptr);
    EXPECT_FLOAT_EQ(f.control->getValue(), 3.f);
    EXPECT_EQ(f.listener.take(), (Log{"begin", "changed 3", "end"}));
    EXPECT_EQ(f.control->getLastResult(), 3);
    // The list is gone from the picture.
    f.window->render();
    EXPECT_FALSE(near(f.pixel(list.left + 3, list.bottom - 3), kListBack, 4));

    // Picking the current entry again still reports; a separator cannot be picked.
    f.openByClick();
    f.window->click(f.rowCentre(2));
    EXPECT_NE(f.control->getPopupView(), nullptr);
    f.window->click(f.rowCentre(3));
    EXPECT_EQ(f.listener.take(), (Log{"begin", "changed 3", "end"}));
}

TEST(COptionMenu, OpenListCoversThePageBehindIt)
{
    // A page of magenta and yellow squares behind the menu: no pattern pixel may show inside
    // the open list, on plain rows, the hovered row, the separator row or the check mark's row.
    const CColor kPatternA(255, 0, 255, 255);
    const CColor kPatternB(255, 255, 0, 255);
    MenuFixture f;
    f.window->frame()->setBackground(
        makeBitmap(300, 240, [&](int x, int y) { return ((x / 4 + y / 4) % 2) ? kPatternA : kPatternB; })
            .get());
    f.control->setStyle(kRoundRectStyle | kCheckStyle);
    f.control->setValue(1.f);
    f.window->renderAll();
    auto* popup = f.openByClick();
    ASSERT_NE(popup, nullptr);
    f.window->mouseMove(f.rowCentre(3), 0);
    f.window->render();
    f.window->writePNG(outputPath("controls-option-menu-over-page.png"));

    const CRect list = popup->getPanelRect(0);
    int shownThrough = 0;
    for (int y = static_cast<int>(list.top); y < static_cast<int>(list.bottom); ++y)
        for (int x = static_cast<int>(list.left); x < static_cast<int>(list.right); ++x)
        {
            const CColor c = f.window->pixel(x, y);
            if (near(c, kPatternA, 60) || near(c, kPatternB, 60))
                ++shownThrough;
        }
    EXPECT_EQ(shownThrough, 0);
    // Rows that are not hovered carry the list's own opaque background over both pattern
    // colours (not even a trace of the page mixed in), the hovered row its highlight.
    const CColor kOpaqueListBack(0x39, 0x3C, 0x3F, 255);
    for (int32_t row : {0, 1, 2, 4})
    {
        const CRect r = popup->getRowRect(0, row);
        for (CCoord dx : {3., 5., 7., 9.})
            EXPECT_TRUE(near(f.pixel(r.right - dx, r.top + 2), kOpaqueListBack, 1))
                << row << ": " << describe(f.pixel(r.right - dx, r.top + 2));
    }
    const CRect hovered = popup->getRowRect(0, 3);
    EXPECT_TRUE(near(f.pixel(hovered.right - 3, hovered.top + 2), kHoverShown, 4))
        << describe(f.pixel(hovered.right - 3, hovered.top + 2));
}

TEST(COptionMenu, ClickOutsideOrEscapeClosesWithoutNotifying)
{
    MenuFixture f;
    f.openByClick();
    f.window->click({280, 230});
    EXPECT_EQ(f.control->getPopupView(), nullptr);
    f.openByClick();
    f.window->pressKey(VstKeyCode{0, VKEY_ESCAPE, 0});
    EXPECT_EQ(f.control->getPopupView(), nullptr);
    EXPECT_TRUE(f.listener.take().empty());
    EXPECT_FLOAT_EQ(f.control->getValue(), 0.f);
}

TEST(COptionMenu, KeyboardOpensMovesAndPicks)
{
    MenuFixture f;
    f.window->frame()->setFocusView(f.control);
    // Closed: Down steps to the next selectable entry, over the separator.
    f.window->pressKey(VstKeyCode{0, VKEY_DOWN, 0});
    f.window->pressKey(VstKeyCode{0, VKEY_DOWN, 0});
    EXPECT_FLOAT_EQ(f.control->getValue(), 3.f);
    EXPECT_EQ(f.listener.take(), (Log{"begin", "changed 1", "end", "begin", "changed 3", "end"}));

    // Return opens the list; Up moves the highlight (over the separator); Return picks.
    f.window->pressKey(VstKeyCode{0, VKEY_RETURN, 0});
    ASSERT_NE(f.control->getPopupView(), nullptr);
    f.window->pressKey(VstKeyCode{0, VKEY_UP, 0});
    EXPECT_EQ(f.control->getPopupView()->getHighlightedRow(0), 1);
    f.window->pressKey(VstKeyCode{0, VKEY_UP, 0});
    f.window->pressKey(VstKeyCode{0, VKEY_UP, 0}); // stays at the first
    f.window->pressKey(VstKeyCode{0, VKEY_RETURN, 0});
    EXPECT_EQ(f.control->getPopupView(), nullptr);
    EXPECT_FLOAT_EQ(f.control->getValue(), 0.f);
    EXPECT_EQ(f.listener.take(), (Log{"begin", "changed 0", "end"}));
}

TEST(COptionMenu, SubmenuAndCommandEntries)
{
    MenuFixture f;
    int commands = 0;
    auto* command = new CCommandMenuItem("Do it");
    command->setActions([&commands](CCommandMenuItem*) { ++commands; });
    auto sub = makeOwned<COptionMenu>();
    sub->addEntry("A");
    sub->addEntry(command);
    f.control->addEntry(sub, "More");

    auto* popup = f.openByClick();
    ASSERT_NE(popup, nullptr);
    f.window->mouseMove(f.rowCentre(5), 0); // hovering "More" opens the submenu beside it
    ASSERT_EQ(popup->getNumPanels(), 2u);
    EXPECT_DOUBLE_EQ(popup->getPanelRect(1).left, popup->getPanelRect(0).right);
    f.window->click(popup->getRowRect(1, 1).getCenter());
    EXPECT_EQ(commands, 1);
    int32_t index = -1;
    EXPECT_EQ(f.control->getLastItemMenu(index), sub.get());
    EXPECT_EQ(index, 1);
    EXPECT_FLOAT_EQ(sub->getValue(), 1.f);
    EXPECT_FLOAT_EQ(f.control->getValue(), 0.f); // the outer menu keeps its entry
}

TEST(COptionMenu, ListStaysInsideTheFrameAndClosesWithIt)
{
    auto* menu = new COptionMenu(CRect(250, 200, 300, 220), nullptr, 1);
    for (int i = 0; i < 4; ++i)
        menu->addEntry("Entry " + std::to_string(i));
    auto window = std::make_unique<OffscreenFrame>(CRect(0, 0, 300, 240));
    window->frame()->addView(menu);
    window->click({260, 210});
    auto* popup = menu->getPopupView();
    ASSERT_NE(popup, nullptr);
    const CRect list = popup->getPanelRect(0);
    EXPECT_LE(list.right, 294.);
    EXPECT_LE(list.bottom, 234.);
    EXPECT_GE(list.top, 6.);
    window.reset(); // closing the frame with the list open must be clean
}
