// Segment button: the value a click selects, the highlight drawn for the value (also when
// the value comes from code), and the keyboard.
#include "ControlsTestSupport.h"

#include "vstgui/lib/controls/CSegmentButton.h"

#include <gtest/gtest.h>

#include <string>

using namespace ControlsTest;

namespace
{
// Both stops of each gradient use the same opaque colour, so every segment fills flat and one
// centre pixel is enough to tell a highlighted segment from a plain one.
const CColor kNormal(40, 40, 40, 255);
const CColor kHighlight(250, 200, 0, 255);

// Builds a button of `count` blank segments inside a 300 × 100 frame, then discards what the
// listener recorded during setup, so each test's log holds only the notifications its own actions
// cause.
struct SegmentFixture : Harness<CSegmentButton>
{
    explicit SegmentFixture(int count, float maximum,
                            CSegmentButton::Style style = CSegmentButton::Style::kHorizontal)
        : Harness(makeButton(count, maximum, style), CRect(0, 0, 300, 100))
    {
        listener.take();
    }

    static CSegmentButton* makeButton(int count, float maximum, CSegmentButton::Style style)
    {
        // Vertical styles get a 40-wide column 20 · count long; horizontal ones get a row 20 high.
        // For example, count 4 horizontal gives CRect(0, 0, 80, 20), so segment i spans x 20i to
        // 20i + 20.
        const bool vertical =
            style == CSegmentButton::Style::kVertical || style == CSegmentButton::Style::kVerticalInverse;
        const CCoord length = 20. * count;
        auto* button =
            new CSegmentButton(vertical ? CRect(0, 0, 40, length) : CRect(0, 0, length, 20), nullptr, 9);
        button->setStyle(style);
        for (int i = 0; i < count; ++i)
        {
            CSegmentButton::Segment segment;
            // An empty name keeps text off the centre pixel that highlighted() samples.
            segment.name = "";
            button->addSegment(segment);
        }
        // The maximum is set after the segments are added. With maximum 3 and four segments, the
        // value equals the segment index. With maximum 1, the normalized value of the last segment
        // must come out at exactly 1.
        button->setMax(maximum);
        button->setGradient(owned(CGradient::create(0., 1., kNormal, kNormal)));
        button->setGradientHighlighted(owned(CGradient::create(0., 1., kHighlight, kHighlight)));
        // With a zero frame width, the sampled centre pixels show only the gradient fill.
        button->setFrameWidth(0);
        return button;
    }

    // Which segments show the highlight (a pixel in the middle of each).
    std::string highlighted()
    {
        // One character per segment, in getSegments() order: '#' when its centre pixel is near
        // kHighlight, '.' otherwise. For example, "#..." means only segment 0 is drawn
        // highlighted.
        std::string s;
        for (const auto& segment : control->getSegments())
            s += near(pixel(segment.rect.getCenter().x, segment.rect.getCenter().y), kHighlight) ? '#' : '.';
        return s;
    }
};
} // namespace

// The clicks go 2, 3, 0, 1, so the selection moves both up and down. Each click must yield its own
// begin, changed, end triple.
TEST(CSegmentButton, ClickSelectsTheSegmentAndItsValue)
{
    SegmentFixture f(4, 3.f); // the product's page buttons: value = index
    EXPECT_EQ(f.highlighted(), "#...");
    for (int i : {2, 3, 0, 1})
    {
        // x = 20i + 10 is the middle of segment i; for i = 2 that is x 50, inside 40 to 60.
        f.window->click({20. * i + 10, 10});
        f.window->render();
        EXPECT_FLOAT_EQ(f.control->getValue(), static_cast<float>(i));
        std::string expected(4, '.');
        expected[static_cast<size_t>(i)] = '#';
        EXPECT_EQ(f.highlighted(), expected);
    }
    EXPECT_EQ(f.listener.take(), (Log{"begin", "changed 2", "end", "begin", "changed 3", "end", "begin",
                                      "changed 0", "end", "begin", "changed 1", "end"}));
    // Clicking the selected segment changes and reports nothing.
    f.window->click({30, 10});
    // x 30 lies in segment 1, which is already selected after the loop ends on i = 1.
    EXPECT_TRUE(f.listener.take().empty());
}

TEST(CSegmentButton, LastSegmentIsSelectableForEveryCount)
{
    // Adding 1/(n − 1) up step by step in float passes 1 for some n and then selects nothing.
    for (int n = 2; n <= 14; ++n)
    {
        // Every count from 2 to 14 uses maximum 1. The click lands in the middle of the last
        // segment, which must give normalized value 1 and index n − 1.
        SegmentFixture f(n, 1.f);
        f.window->click({20. * (n - 1) + 10, 10});
        EXPECT_FLOAT_EQ(f.control->getValueNormalized(), 1.f) << n << " segments";
        EXPECT_EQ(f.control->getSelectedSegment(), static_cast<uint32_t>(n - 1)) << n << " segments";
        for (int i = 0; i < n; ++i)
        {
            // Every index must round-trip through setSelectedSegment and getSelectedSegment.
            f.control->setSelectedSegment(static_cast<uint32_t>(i));
            EXPECT_EQ(f.control->getSelectedSegment(), static_cast<uint32_t>(i)) << n << " segments";
        }
    }
}

TEST(CSegmentButton, HighlightFollowsAValueSetFromCode)
{
    SegmentFixture f(4, 3.f);
    // The editor sets the value and invalidates (which marks the control clean).
    for (float v : {2.f, 1.f, 3.f})
    {
        f.control->setValue(v);
        // The value is set directly and then invalidated. The highlight must still follow it, and
        // no notification is expected.
        f.control->invalid();
        f.window->render();
        std::string expected(4, '.');
        // With maximum 3 over four segments the value is the index, so v = 2 expects "..#.".
        expected[static_cast<size_t>(v)] = '#';
        EXPECT_EQ(f.highlighted(), expected) << "value " << v;
    }
    EXPECT_TRUE(f.listener.take().empty());
}

TEST(CSegmentButton, InverseAndVerticalStylesAndTheKeyboard)
{
    SegmentFixture inverse(3, 2.f, CSegmentButton::Style::kHorizontalInverse);
    // In the inverse style x 5 lies in the leftmost 0 to 20 rectangle, which holds segment 2, so
    // the value becomes 2.
    inverse.window->click({5, 10}); // the leftmost rectangle is the last segment
    EXPECT_FLOAT_EQ(inverse.control->getValue(), 2.f);

    SegmentFixture vertical(3, 2.f, CSegmentButton::Style::kVertical);
    EXPECT_FLOAT_EQ(vertical.control->getSegments()[1].rect.top, 20.f);
    vertical.window->frame()->setFocusView(vertical.control);
    vertical.window->pressKey(VstKeyCode{0, VKEY_DOWN, 0});
    vertical.window->pressKey(VstKeyCode{0, VKEY_DOWN, 0});
    // Starting at 0, two presses reach 2 and the third is clamped. Only two triples appear in the
    // log.
    vertical.window->pressKey(VstKeyCode{0, VKEY_DOWN, 0}); // stays at the last
    EXPECT_FLOAT_EQ(vertical.control->getValue(), 2.f);
    EXPECT_EQ(vertical.listener.take(), (Log{"begin", "changed 1", "end", "begin", "changed 2", "end"}));

    SegmentFixture multiple(3, 1.f);
    // In multiple mode the value is a bit mask: segment 0 adds 1 and segment 2 (x 50) adds 4,
    // giving 5. Clicking segment 0 again clears bit 0, leaving 4.
    multiple.control->setSelectionMode(CSegmentButton::SelectionMode::kMultiple);
    multiple.window->click({10, 10});
    multiple.window->click({50, 10});
    EXPECT_FLOAT_EQ(multiple.control->getValue(), 5.f); // bits 0 and 2
    multiple.window->render();
    EXPECT_EQ(multiple.highlighted(), "#.#");
    multiple.window->click({10, 10});
    EXPECT_FLOAT_EQ(multiple.control->getValue(), 4.f);
}
