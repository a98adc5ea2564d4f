// Containers: backgrounds, drawing order and alpha, hit testing and mouse routing, autosizing.
#include "CoreTestSupport.h"

#include "vstgui/lib/CViewContainer.h"

#include <gtest/gtest.h>

namespace CoreTest
{
namespace
{

// A view that records the presses it gets and answers as told.
class PressView : public CView
{
public:
    PressView(const CRect& size, CMouseEventResult answer) : CView(size), result(answer) {}
    CMouseEventResult onMouseDown(CPoint& where, const CButtonState&) override
    {
        presses.push_back(where);
        return result;
    }
    CMouseEventResult onMouseMoved(CPoint& where, const CButtonState&) override
    {
        moves.push_back(where);
        return kMouseEventHandled;
    }
    CMouseEventResult onMouseUp(CPoint& where, const CButtonState&) override
    {
        releases.push_back(where);
        return kMouseEventHandled;
    }
    CMouseEventResult result;
    std::vector<CPoint> presses, moves, releases;
};

// Each PressView records every point it receives in its own vectors, so a test can tell which view
// got a press and in which coordinates.
TEST(CViewContainerTest, BackgroundColourBitmapAndTransparency)
{
    // The picture is 40 × 40 with red in columns 0..19 and blue in columns 20..39.
    const auto png = makePng(40, 40, [](int x, int) { return x < 20 ? kRedCColor : kBlueCColor; });
    auto bitmap = makeOwned<CBitmap>(png.data(), png.size());
    OffscreenFrame window(CRect(0, 0, 100, 40));
    // With a transparent frame, any pixel that no container paints reads back with alpha 0, which
    // the transparency checks below depend on.
    window.frame()->setTransparency(true);
    auto* coloured = new CViewContainer(CRect(0, 0, 20, 20));
    coloured->setBackgroundColor(kGreenCColor);
    auto* transparent = new CViewContainer(CRect(20, 0, 40, 20));
    transparent->setBackgroundColor(kGreenCColor);
    transparent->setTransparency(true);
    auto* halfTransparent = new CViewContainer(CRect(40, 0, 60, 20)); // transparent, yet drawn
    halfTransparent->setBackgroundColor(CColor(0, 255, 0, 128));
    halfTransparent->setTransparency(true);
    auto* withBitmap = new CViewContainer(CRect(60, 0, 80, 20));
    withBitmap->setBackgroundColor(kGreenCColor);
    withBitmap->setBackground(bitmap);
    withBitmap->setBackgroundOffset(CPoint(10, 0)); // columns 10..29 of the picture
    auto* stroked = new CViewContainer(CRect(80, 0, 100, 20));
    stroked->setBackgroundColor(kYellowCColor);
    // Stroked style outlines the container instead of filling it, so its edge is yellow and its
    // middle is left unpainted.
    stroked->setBackgroundColorDrawStyle(kDrawStroked);
    for (CView* v :
         std::initializer_list<CView*>{coloured, transparent, halfTransparent, withBitmap, stroked})
        window.frame()->addView(v);
    window.render();
    // The screenshot is written before the checks, so it is still on disk when a check fails.
    window.writePNG(outputPath("container-backgrounds.png"));

    EXPECT_EQ(window.pixel(10, 10), kGreenCColor);
    // A transparent container with an opaque green background paints nothing at all.
    EXPECT_EQ(window.pixel(30, 10).alpha, 0);
    // Unlike the fully transparent one, a transparent container whose background colour carries
    // alpha 128 is drawn, and that alpha reaches the frame.
    EXPECT_NEAR(window.pixel(50, 10).alpha, 128, 1);
    // The container starts at x 60, so x 61 is local column 1; the offset of 10 moves it to
    // picture column 11, which is below 20 and therefore red.
    EXPECT_EQ(window.pixel(61, 10), kRedCColor);  // picture column 11
    EXPECT_EQ(window.pixel(71, 10), kBlueCColor); // picture column 21
    EXPECT_EQ(window.pixel(80, 10), kYellowCColor);
    EXPECT_EQ(window.pixel(90, 10).alpha, 0) << "stroked only";
}

TEST(CViewContainerTest, ChildrenDrawInOrderInsideTheirParentAndWithTheirAlpha)
{
    OffscreenFrame window(CRect(0, 0, 100, 100));
    window.frame()->setTransparency(true);
    auto* group = new CViewContainer(CRect(10, 10, 60, 60));
    group->setTransparency(true);
    // Each FunctionView passes its own view size as r, so the fill covers exactly the child's
    // rectangle in the group's coordinates.
    auto fill = [](CColor color)
    {
        return [color](CDrawContext* c, const CRect& r)
        {
            c->setFillColor(color);
            c->drawRect(r, kDrawFilled);
        };
    };
    group->addView(new FunctionView(CRect(0, 0, 30, 30), fill(kRedCColor)));
    // In frame terms this child spans 30..90, but the group ends at 60, so the expectations at 59
    // and 61 fall on either side of the clip edge.
    group->addView(new FunctionView(CRect(20, 20, 80, 80), fill(kBlueCColor))); // on top, clipped by group
    auto* faded = new FunctionView(CRect(0, 70, 20, 90), fill(kGreenCColor));
    faded->setAlphaValue(0.5f);
    window.frame()->addView(group);
    window.frame()->addView(faded);
    window.render();

    EXPECT_EQ(window.pixel(15, 15), kRedCColor);  // group origin + (5, 5)
    EXPECT_EQ(window.pixel(35, 35), kBlueCColor); // the later child wins the overlap
    EXPECT_EQ(window.pixel(59, 59), kBlueCColor);
    EXPECT_EQ(window.pixel(61, 61).alpha, 0) << "clipped to the group";
    // The faded view covers frame 0..20 × 70..90 outside the group, and alpha 0.5 over the
    // transparent frame leaves about 128.
    EXPECT_NEAR(window.pixel(10, 80).alpha, 128, 1);

    faded->setAlphaValue(0.f); // counts as invisible
    window.render();
    EXPECT_EQ(window.pixel(10, 80).alpha, 0);
}

TEST(CViewContainerTest, PressesGoToTheTopmostEligibleChildInItsParentsCoordinates)
{
    // Each case sets up the top child and states whether the press should reach the bottom child
    // beneath it.
    struct Case
    {
        const char* name;
        bool topVisible, topEnabled, topTransparent;
        CMouseEventResult topAnswer;
        bool bottomGetsIt;
    };
    for (const Case& c : {
             Case{"top handles", true, true, false, kMouseEventHandled, false},
             Case{"top invisible", false, true, false, kMouseEventHandled, true},
             Case{"top mouse-disabled", true, false, false, kMouseEventHandled, true},
             Case{"top refuses, opaque: search stops", true, true, false, kMouseEventNotHandled, false},
             Case{"top refuses, transparent: falls through", true, true, true, kMouseEventNotHandled, true},
         })
    {
        // A new frame and new views for every case keep each case's counts starting at zero.
        OffscreenFrame window(CRect(0, 0, 100, 100));
        auto* group = new CViewContainer(CRect(20, 20, 80, 80));
        group->setTransparency(true);
        // In group space the bottom child covers 0..40 and the top child 10..50, so the
        // group-local point 25, 25 lies inside both.
        auto* bottom = new PressView(CRect(0, 0, 40, 40), kMouseEventHandled);
        auto* top = new PressView(CRect(10, 10, 50, 50), c.topAnswer);
        group->addView(bottom);
        // The top child is added last, which puts it above the bottom one for hit testing.
        group->addView(top);
        top->setVisible(c.topVisible);
        top->setMouseEnabled(c.topEnabled);
        top->setTransparency(c.topTransparent);
        window.frame()->addView(group);

        // The group's origin is 20, 20, so frame 45, 45 becomes 25, 25 and the later 46, 47
        // becomes 26, 27 in the group's space.
        window.mouseDown(CPoint(45, 45));
        window.mouseMove(CPoint(46, 47));
        window.mouseUp(CPoint(46, 47));
        EXPECT_EQ(bottom->presses.size(), c.bottomGetsIt ? 1u : 0u) << c.name;
        if (c.bottomGetsIt)
        {
            EXPECT_EQ(bottom->presses[0], CPoint(25, 25)) << c.name << ": point in the group's space";
            EXPECT_EQ(bottom->moves.size(), 1u) << c.name;
            EXPECT_EQ(bottom->releases.size(), 1u) << c.name;
        }
        // In the case where the opaque top child refuses, nobody handles the press, so only the
        // bottom child's zero count is checked there.
        if (!c.bottomGetsIt && c.topAnswer == kMouseEventHandled)
        {
            EXPECT_EQ(top->presses.size(), 1u) << c.name;
            EXPECT_EQ(top->releases.at(0), CPoint(26, 27)) << c.name;
        }
    }
}

TEST(CViewContainerTest, ChildTransformAppliesToDrawingHitsAndInvalidation)
{
    OffscreenFrame window(CRect(0, 0, 100, 100));
    window.frame()->setTransparency(true);
    auto* group = new CViewContainer(CRect(10, 10, 90, 90));
    group->setTransparency(true);
    group->setTransform(CGraphicsTransform().scale(2, 2));
    // The child is scaled by 2 to 10..30 and then shifted by the group's origin of 10, giving
    // 20..40 on screen.
    auto* child = new PressView(CRect(5, 5, 15, 15), kMouseEventHandled); // 20..40 on screen
    group->addView(child);
    window.frame()->addView(group);
    window.render();

    // The click at 30, 30 minus the group origin is 20, 20, and dividing by the scale gives 10,
    // 10.
    window.click(CPoint(30, 30));
    ASSERT_EQ(child->presses.size(), 1u);
    EXPECT_EQ(child->presses[0], CPoint(10, 10));

    child->invalid();
    // Invalidating the child reports its transformed screen rectangle to the platform, not its
    // local one.
    EXPECT_EQ(window.platform()->getPendingRects(), std::vector<CRect>{CRect(20, 20, 40, 40)});
    EXPECT_EQ(child->getVisibleViewSize(), CRect(20, 20, 40, 40));
    CPoint p(10, 10);
    EXPECT_EQ(child->localToFrame(p), CPoint(30, 30));
    // This conversion gets the same p, and the expected 10, 10 holds only if the call above turned
    // p into 30, 30.
    EXPECT_EQ(child->frameToLocal(p), CPoint(10, 10));
}

TEST(CViewContainerTest, AutosizingMovesOrStretchesChildrenByTheirFlags)
{
    struct Case
    {
        int32 flags;
        CRect expected;
    };
    const CRect start(10, 10, 30, 30);
    // The container grows from 100 × 100 to 150 × 120, adding 50 in width and 20 in height. Right
    // alone moves the child by 50 (10..30 becomes 60..80), left with right stretches it to 10..80,
    // bottom moves it down by 20 to 30..50, and all stretches it both ways.
    for (const Case& c :
         {Case{kAutosizeNone, start}, Case{kAutosizeRight, CRect(60, 10, 80, 30)},
          Case{kAutosizeLeft | kAutosizeRight, CRect(10, 10, 80, 30)},
          Case{kAutosizeBottom, CRect(10, 30, 30, 50)}, Case{kAutosizeAll, CRect(10, 10, 80, 50)}})
    {
        // Every case gets its own container, and addView passes ownership of the child to it.
        auto container = makeOwned<CViewContainer>(CRect(0, 0, 100, 100));
        auto* child = new CView(start);
        child->setAutosizeFlags(c.flags);
        container->addView(child);
        container->setViewSize(CRect(0, 0, 150, 120));
        EXPECT_EQ(child->getViewSize(), c.expected) << c.flags;
    }
    // With autosizing off nothing moves.
    auto container = makeOwned<CViewContainer>(CRect(0, 0, 100, 100));
    auto* child = new CView(start);
    child->setAutosizeFlags(kAutosizeAll);
    container->addView(child);
    // Autosizing is turned off before the resize, so even kAutosizeAll leaves the child where it
    // is.
    container->setAutosizingEnabled(false);
    container->setViewSize(CRect(0, 0, 150, 120));
    EXPECT_EQ(child->getViewSize(), start);
}

TEST(CViewContainerTest, WheelGoesToTheTopmostTakerAndStopsAtAnOpaqueRefuser)
{
    // Each WheelView adds up the distances it is given and answers with take.
    class WheelView : public CView
    {
    public:
        WheelView(const CRect& r, bool takes) : CView(r), take(takes) {}
        bool onWheel(const CPoint&, const CMouseWheelAxis&, const float& distance,
                     const CButtonState&) override
        {
            received += distance;
            return take;
        }
        bool take;
        float received{0.f};
    };
    OffscreenFrame window(CRect(0, 0, 100, 100));
    auto* taker = new WheelView(CRect(0, 0, 50, 50), true);
    auto* refuser = new WheelView(CRect(0, 0, 50, 50), false);
    window.frame()->addView(taker);
    // The refuser is added last with the same rectangle, so it sits on top of the taker.
    window.frame()->addView(refuser);
    // The opaque refuser on top ends the search, so the taker receives nothing and the wheel
    // reports unhandled.
    EXPECT_FALSE(window.wheel(CPoint(10, 10), 1.f));
    EXPECT_EQ(taker->received, 0.f);
    // Once the refuser is transparent, the wheel falls through it to the taker.
    refuser->setTransparency(true);
    EXPECT_TRUE(window.wheel(CPoint(10, 10), -1.f));
    EXPECT_EQ(taker->received, -1.f);
    // Not while a view is pressed.
    window.frame()->addView(new PressView(CRect(60, 60, 90, 90), kMouseEventHandled));
    // The press is held without a release, and during that time a wheel event elsewhere is
    // refused.
    window.mouseDown(CPoint(70, 70));
    EXPECT_FALSE(window.wheel(CPoint(10, 10), 1.f));
    window.mouseUp(CPoint(70, 70));
}

} // namespace
} // namespace CoreTest
