// The page switcher inside a frame: pages built from templates with the editor's controller, and
// the shown page following the switch control whether a click or code moves it.

#include "DescriptionTestSupport.h"
#include "TestDescription.h"

#include "vstgui/lib/controls/CAnimKnob.h"
#include "vstgui/lib/controls/COnOffButton.h"
#include "vstgui/lib/controls/CSegmentButton.h"
#include "vstgui/lib/controls/CTextLabel.h"
#include "vstgui/lib/platform/offscreen/OffscreenFrame.h"
#include "vstgui/uidescription/UIDescription.h"
#include "vstgui/uidescription/UIViewSwitchContainer.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace VSTGUI;
using namespace DescriptionTest;

// Tests how a UIViewSwitchContainer picks a page from its switch control's value and keeps exactly
// one page built from a description template. The first test checks only the mapping,
// pageIndexFor. Its table expects the value times the page count, rounded down and clamped to the
// last page: 2/3 of 4 gives 2.67, so page 2, and 1.0 of 4 gives 4, clamped to 3. NaN and negative
// values give 0, and zero pages give -1. The fixture parses the test description, creates "Editor"
// with a recording controller, adds it to an offscreen frame and renders once. Each fixture test
// then moves the segment button or removes the container, and reads back the page by the kind of
// control it holds.
TEST(UIViewSwitchContainer, PageIndexFromTheNormalizedValue)
{
    struct Case
    {
        float normalized;
        size_t pages;
        int32_t index;
    };
    const Case cases[] = {
        {0.f, 4, 0}, {0.24f, 4, 0}, {0.25f, 4, 1}, {2.f / 3.f, 4, 2}, {0.999f, 4, 3},        {1.f, 4, 3},
        {1.f, 1, 0}, {0.5f, 3, 1},  {-0.5f, 3, 0}, {7.f, 3, 2},       {std::nanf(""), 3, 0}, {0.5f, 0, -1},
    };
    // The streamed value and page count name the failing row, because EXPECT_EQ alone would only
    // show the two indices.
    for (const auto& c : cases)
        EXPECT_EQ(UIViewSwitchContainer::pageIndexFor(c.normalized, c.pages), c.index)
            << c.normalized << " of " << c.pages;
}

class SwitchInFrame : public ::testing::Test
{
protected:
    // The description is only parsed in SetUp, and createView finds no template before that.
    SharedPointer<UIDescription> description = makeOwned<UIDescription>(testDescription());
    RecordingController controller;
    // The window is declared after the controller, so it is destroyed first. The views that use
    // the controller as their listener go away before the controller does.
    OffscreenFrame window{CRect(0, 0, 200, 120)};
    // These raw pointers are set in SetUp by searching the editor's view tree, and that tree owns
    // both views.
    UIViewSwitchContainer* switcher = nullptr;
    CSegmentButton* segments = nullptr;

    void SetUp() override
    {
        // ASSERT ends SetUp on failure, so no test body runs with a null editor or with null
        // views.
        ASSERT_TRUE(description->parse());
        CView* editor = description->createView("Editor", &controller);
        ASSERT_NE(editor, nullptr);
        // The editor must be in the frame before the container is attached, and the first test
        // expects a page once it is attached.
        window.frame()->addView(editor);
        switcher = findView<UIViewSwitchContainer>(editor);
        segments = findView<CSegmentButton>(editor);
        ASSERT_NE(switcher, nullptr);
        ASSERT_NE(segments, nullptr);
        // One render after attaching, so every test starts from a drawn frame.
        window.render();
    }

    std::string shownPage() const
    {
        // If there is not exactly one child, the count is returned as text, so a failed comparison
        // shows something like "pages: 0" or "pages: 2".
        if (switcher->getNbViews() != 1)
            return "pages: " + std::to_string(switcher->getNbViews());
        CView* page = switcher->getView(0);
        // The checks run in the order knob, on/off button, label. A page that held several of
        // these kinds would count as the first one found.
        if (findView<CAnimKnob>(page))
            return "A";
        if (findView<COnOffButton>(page))
            return "B";
        if (findView<CTextLabel>(page))
            return "C";
        return "?";
    }
};

TEST_F(SwitchInFrame, ShowsThePageOfTheControlsValueWhenAttached)
{
    EXPECT_EQ(switcher->getSwitchControl(), segments);
    EXPECT_EQ(shownPage(), "A");
    auto* page = switcher->getView(0);
    EXPECT_EQ(page->getViewSize(), CRect(0, 0, 200, 100))
        << "a page autosized on all sides fills the switcher";
    auto* knob = findView<CAnimKnob>(page);
    EXPECT_EQ(knob->getListener(), &controller) << "pages are built with the creating controller";
}

TEST_F(SwitchInFrame, FollowsAClickOnTheSwitchControl)
{
    // Three segments across 150 pixels are 50 pixels each. x = 75 falls in 50..100, so the index
    // is 1, the value is 1 and page B is shown.
    window.click(CPoint(75, 110)); // the middle of three segments over 150 pixels
    EXPECT_EQ(segments->getValue(), 1.f);
    EXPECT_EQ(shownPage(), "B");
    auto* page = switcher->getView(0);
    EXPECT_EQ(page->getViewSize(), CRect(0, 0, 50, 50)) << "a page without autosizing keeps its own size";
    // x = 140 falls in the third segment, 100..150.
    window.click(CPoint(140, 110));
    EXPECT_EQ(shownPage(), "C");
    // Time passes with no input, and the same page must still be shown.
    window.advance(100);
    EXPECT_EQ(shownPage(), "C");
}

TEST_F(SwitchInFrame, FollowsValuesSetFromCode)
{
    // The editor sets a bound control's value from the plug-in side without any notification.
    segments->setValue(2.f);
    // setValue alone sends no notification. invalid() only marks the control dirty, so the
    // container has to notice the change while the frame advances.
    segments->invalid();
    window.advance(50);
    EXPECT_EQ(shownPage(), "C");
    // With three pages, 0.5 × 3 = 1.5 rounds down to index 1, which is page B.
    segments->setValueNormalized(0.5f);
    window.advance(50);
    EXPECT_EQ(shownPage(), "B");

    // Pages that go are unbound like any removed view; the new page's controls are bound.
    const auto dids = std::count_if(controller.log.begin(), controller.log.end(),
                                    [](const std::string& line) { return line.rfind("did 4", 0) == 0; });
    // rfind with position 0 only matches lines that begin with "did 4".
    EXPECT_GE(dids, 2) << "the knob of page A and the button of page B each reported their tag";
}

TEST_F(SwitchInFrame, EmptiesItselfWhenRemoved)
{
    // Removed without forget: the container's reference passes to this test.
    window.frame()->getView(0)->asViewContainer()->removeView(switcher, false);
    // Removal both drops the pages and detaches the switch control.
    EXPECT_EQ(switcher->getNbViews(), 0u);
    EXPECT_EQ(switcher->getSwitchControl(), nullptr);
    segments->setValue(2.f);
    window.advance(100);
    // After removal, a value change on the control still builds no page.
    EXPECT_EQ(switcher->getNbViews(), 0u);
    // removeView was called with false, so this test holds the last reference and must release it
    // here.
    switcher->forget();
}
