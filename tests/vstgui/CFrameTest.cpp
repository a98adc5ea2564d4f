// The frame: zoom by its transform, the redraw pipeline (only what changed, nothing when nothing
// changed, rectangles merged during events), observers, modal views, the after-event queue,
// keyboard hooks and focus, closing.
#include "CoreTestSupport.h"

#include "vstgui/lib/CFrame.h"
#include "vstgui/lib/CVSTGUITimer.h"
#include "vstgui/lib/platform/CurrentTimerLoop.h"

#include <gtest/gtest.h>

#include <string>

namespace CoreTest
{
namespace
{

// Records presses, moves and releases, and may run a function during a press.
class RecordingView : public CView
{
public:
    // Positions are recorded in the view's own coordinates; duringPress lets a test act in the
    // middle of a press.
    explicit RecordingView(const CRect& size) : CView(size) {}
    CMouseEventResult onMouseDown(CPoint& where, const CButtonState&) override
    {
        points.push_back(where);
        if (duringPress)
            duringPress();
        return kMouseEventHandled;
    }
    CMouseEventResult onMouseMoved(CPoint& where, const CButtonState&) override
    {
        points.push_back(where);
        return kMouseEventHandled;
    }
    CMouseEventResult onMouseUp(CPoint& where, const CButtonState&) override
    {
        points.push_back(where);
        return kMouseEventHandled;
    }
    int32 onKeyDown(VstKeyCode& key) override
    {
        // Virtual keys such as Tab are declined with -1, so the frame handles them.
        if (key.virt != 0)
            return -1;
        keys.push_back(key.character);
        return 1;
    }
    void draw(CDrawContext* context) override
    {
        ++draws;
        context->setFillColor(kRedCColor);
        context->drawRect(getViewSize(), kDrawFilled);
        // The view clears its own dirty flag after drawing, so it is drawn again only when
        // invalidated again.
        setDirty(false);
    }
    std::vector<CPoint> points;
    std::vector<int32> keys;
    std::function<void()> duringPress;
    int draws{0};
};

TEST(CFrameTest, ZoomScalesTheWindowDividesPointerPositionsAndRoundsRedrawRectanglesOutward)
{
    const double zoom = 1.5;
    OffscreenFrame window(CRect(0, 0, 100, 100));
    CFrame* frame = window.frame();
    auto* view = new RecordingView(CRect(10, 10, 20, 20));
    auto* tiny = new RecordingView(CRect(1, 1, 2, 2));
    auto* thin = new RecordingView(CRect(40.5, 0, 43, 1));
    frame->addView(view);
    frame->addView(tiny);
    frame->addView(thin);
    // The frame is sized in device units: 741 × 1.5 = 1111.5 and 700 × 1.5 = 1050.
    frame->setSize(741 * zoom, 700 * zoom);
    frame->setTransform(CGraphicsTransform().scale(zoom, zoom));
    window.render();
    EXPECT_EQ(frame->getViewSize(), CRect(0, 0, 1111.5, 1050));
    // The half pixel is rounded up to 1112 pixels.
    EXPECT_EQ(window.pixelWidth(), 1112);
    EXPECT_EQ(window.pixelHeight(), 1050);
    EXPECT_EQ(view->getViewSize(), CRect(10, 10, 20, 20)) << "views keep their own coordinates";
    // The view's 10 to 20 is drawn at 15 to 30 pixels at zoom 1.5, so pixel 29 is red and 30 is
    // not.
    EXPECT_EQ(window.pixel(15, 15), kRedCColor);
    EXPECT_EQ(window.pixel(29, 29), kRedCColor);
    EXPECT_NE(window.pixel(30, 30), kRedCColor);

    struct Case
    {
        RecordingView* view;
        CRect expected;
    };
    // Scaled and rounded outward: tiny's 1 to 2 becomes 1.5 to 3 and then 1 to 3, and thin's 40.5
    // to 43 by 0 to 1 becomes 60.75 to 64.5 by 0 to 1.5, which is 60 to 65 by 0 to 2.
    for (const Case& c :
         {Case{view, CRect(15, 15, 30, 30)}, Case{tiny, CRect(1, 1, 3, 3)}, Case{thin, CRect(60, 0, 65, 2)}})
    {
        c.view->invalid();
        EXPECT_EQ(window.render(), std::vector<CRect>{c.expected});
    }

    // Pointer positions are divided by the zoom: 22.5 / 1.5 = 15, 27 / 1.5 = 18 and 18 / 1.5 = 12.
    window.mouseDown(CPoint(22.5, 22.5));
    window.mouseMove(CPoint(27, 18));
    window.mouseUp(CPoint(27, 18));
    EXPECT_EQ(view->points, (std::vector<CPoint>{{15, 15}, {18, 12}, {18, 12}}));
    window.writePNG(outputPath("frame-zoom-1.5.png"));
}

TEST(CFrameTest, OnlyChangedViewsAreRedrawnAndATickWithoutChangesDrawsNothing)
{
    OffscreenFrame window(CRect(0, 0, 200, 100));
    auto* a = new RecordingView(CRect(0, 0, 50, 50));
    auto* b = new RecordingView(CRect(100, 0, 150, 50));
    window.frame()->addView(a);
    window.frame()->addView(b);
    // The editor's tick: idle at every timer call.
    auto timer = makeOwned<CVSTGUITimer>([&](CVSTGUITimer*) { window.frame()->idle(); }, 50, true);
    window.render();
    ASSERT_EQ(a->draws, 1);
    ASSERT_EQ(b->draws, 1);

    EXPECT_TRUE(window.advance(50).empty());
    // A draw count of 0 means the platform drew nothing at all, not merely an empty list of rects.
    EXPECT_EQ(window.platform()->getLastDrawCount(), 0u);
    EXPECT_EQ(a->draws + b->draws, 2);

    a->setDirty(true);
    // Only a's rect is redrawn; b's draw count stays at 1.
    EXPECT_EQ(window.advance(50), std::vector<CRect>{CRect(0, 0, 50, 50)});
    EXPECT_EQ(a->draws, 2);
    EXPECT_EQ(b->draws, 1);
    EXPECT_TRUE(window.advance(50).empty());
}

TEST(CFrameTest, RectanglesCollectedDuringAnEventAreMerged)
{
    struct Case
    {
        const char* name;
        std::vector<CRect> in;
        std::vector<CRect> out;
    };
    for (const Case& c : {
             Case{"inside an earlier one: dropped", {{0, 0, 10, 10}, {2, 2, 5, 5}}, {{0, 0, 10, 10}}},
             Case{"containing earlier ones: replaces them",
                  {{2, 2, 5, 5}, {6, 6, 8, 8}, {0, 0, 10, 10}},
                  {{0, 0, 10, 10}}},
             Case{"side by side: joined (union no larger than both)",
                  {{0, 0, 10, 10}, {10, 0, 20, 10}},
                  {{0, 0, 20, 10}}},
             Case{"far apart: kept", {{0, 0, 10, 10}, {50, 50, 60, 60}}, {{0, 0, 10, 10}, {50, 50, 60, 60}}},
             Case{"a join that makes another join possible",
                  {{0, 0, 10, 10}, {20, 0, 30, 10}, {10, 0, 20, 10}},
                  {{0, 0, 30, 10}}},
         })
    {
        std::vector<CRect> rects;
        for (const CRect& r : c.in)
            CFrame::mergeInvalidRect(rects, r);
        EXPECT_EQ(rects, c.out) << c.name;
    }

    // Through a real event: two neighbours invalidated during one press reach the window as one.
    OffscreenFrame window(CRect(0, 0, 100, 100));
    auto* left = new RecordingView(CRect(0, 0, 20, 20));
    auto* right = new RecordingView(CRect(20, 0, 40, 20));
    auto* far = new RecordingView(CRect(80, 80, 90, 90));
    for (CView* v : std::initializer_list<CView*>{left, right, far})
        window.frame()->addView(v);
    window.render();
    left->duringPress = [&]
    {
        left->invalid();
        right->invalid();
        far->invalid();
        // Rects invalidated during the press stay with the frame and reach the platform only when
        // the event is over.
        EXPECT_TRUE(window.platform()->getPendingRects().empty()) << "collected until the event ends";
    };
    window.click(CPoint(5, 5));
    // left and right touch, so they merge into 0 to 40; far is kept apart.
    EXPECT_EQ(window.platform()->getPendingRects(), (std::vector<CRect>{{0, 0, 40, 20}, {80, 80, 90, 90}}));
}

// Logs events with each view's tooltip text as its label, or "?" when a view has none.
class ObserverLog : public IViewAddedRemovedObserver, public IMouseObserver
{
public:
    void onViewAdded(CFrame*, CView* view) override { log.push_back("+" + name(view)); }
    void onViewRemoved(CFrame*, CView* view) override { log.push_back("-" + name(view)); }
    void onMouseEntered(CView* view, CFrame*) override { log.push_back("enter " + name(view)); }
    void onMouseExited(CView* view, CFrame*) override { log.push_back("exit " + name(view)); }
    CMouseEventResult onMouseMoved(CFrame*, const CPoint&, const CButtonState&) override
    {
        return kMouseEventNotHandled;
    }
    CMouseEventResult onMouseDown(CFrame*, const CPoint& where, const CButtonState&) override
    {
        log.push_back("down " + std::to_string(int(where.x)) + "," + std::to_string(int(where.y)));
        // Answering handled makes the frame stop the press before it reaches any view.
        return swallowPresses ? kMouseEventHandled : kMouseEventNotHandled;
    }
    std::string name(CView* view) const
    {
        const UTF8String text = view->getTooltipText();
        return text.empty() ? "?" : text;
    }
    std::vector<std::string> log;
    bool swallowPresses{false};
};

TEST(CFrameTest, ObserversHearAttachRemoveHoverAndPressesFirst)
{
    ObserverLog observer;
    // Allocated on the heap so that it can be deleted in the middle of the test and the removals
    // logged.
    auto* window = new OffscreenFrame(CRect(0, 0, 100, 100));
    CFrame* frame = window->frame();
    frame->setViewAddedRemovedObserver(&observer);
    frame->registerMouseObserver(&observer);
    // The positions below are divided by 2: 30,30 is 15,15, inside both group and knob, and 70,30
    // is 35,15, inside group but outside knob.
    frame->setTransform(CGraphicsTransform().scale(2, 2)); // observers get unscaled points
    auto* group = new CViewContainer(CRect(0, 0, 40, 40));
    group->setTooltipText("group");
    auto* knob = new RecordingView(CRect(10, 10, 20, 20));
    knob->setTooltipText("knob");
    group->addView(knob);
    frame->addView(group);
    EXPECT_EQ(observer.log, (std::vector<std::string>{"+group", "+knob"})) << "containers before children";

    observer.log.clear();
    window->mouseMove(CPoint(30, 30), 0);
    window->mouseMove(CPoint(70, 30), 0);
    EXPECT_EQ(observer.log, (std::vector<std::string>{"enter group", "enter knob", "exit knob"}));

    observer.log.clear();
    knob->points.clear();
    observer.swallowPresses = true;
    window->click(CPoint(30, 30));
    // The press is reported in unscaled coordinates; enter knob comes after it because the
    // previous move had left the knob.
    EXPECT_EQ(observer.log, (std::vector<std::string>{"down 15,15", "enter knob"}));
    EXPECT_TRUE(knob->points.empty()) << "a handled observer answer stops the press";

    observer.log.clear();
    // Unregistered before the window is deleted so that only the removals are logged.
    frame->unregisterMouseObserver(&observer);
    delete window; // closes the frame
    EXPECT_EQ(observer.log, (std::vector<std::string>{"-knob", "-group"})) << "children before containers";
}

TEST(CFrameTest, ModalViewTakesAllInputAndTheAfterEventQueueRunsWhenTheEventEnds)
{
    OffscreenFrame window(CRect(0, 0, 100, 100));
    CFrame* frame = window.frame();
    auto* below = new RecordingView(CRect(0, 0, 100, 100));
    frame->addView(below);
    std::vector<std::string> order;
    below->duringPress = [&]
    {
        // Queued from inside the handler, so it runs after the handler's own entry, once the event
        // is over.
        frame->doAfterEventProcessing([&] { order.push_back("after"); });
        order.push_back("handler");
    };
    window.click(CPoint(50, 50));
    EXPECT_EQ(order, (std::vector<std::string>{"handler", "after"}));
    frame->doAfterEventProcessing([&] { order.push_back("now"); });
    EXPECT_EQ(order.back(), "now") << "outside an event it runs at once";

    auto popup = makeOwned<RecordingView>(CRect(10, 10, 30, 30));
    // beginModalViewSession returns an optional session id, which is needed to end the session.
    const auto session = frame->beginModalViewSession(popup);
    ASSERT_TRUE(session.has_value());
    EXPECT_EQ(frame->getModalView(), popup.get());
    below->points.clear();
    window.click(CPoint(80, 80)); // outside the popup: still the popup's
    EXPECT_TRUE(below->points.empty());
    // Two points, one from the press and one from the release of the click.
    EXPECT_EQ(popup->points.size(), 2u);
    // The character 'x' with no virtual key and no modifiers.
    VstKeyCode key{'x', 0, 0};
    EXPECT_TRUE(window.keyDown(key));
    EXPECT_EQ(popup->keys, std::vector<int32>{'x'});

    EXPECT_TRUE(frame->endModalViewSession(*session));
    // Ending the session detaches the popup, so clicks reach the view below again.
    EXPECT_FALSE(popup->isAttached());
    window.click(CPoint(80, 80));
    EXPECT_EQ(below->points.size(), 2u);
}

TEST(CFrameTest, KeysGoToHooksLatestFirstThenTheFocusViewAndTabMovesFocus)
{
    class Hook : public IKeyboardHook
    {
    public:
        // Logs every key it is asked about and handles (returns 1) only the key it was given.
        Hook(std::vector<std::string>& out, std::string id, int32 key)
            : log(out), name(std::move(id)), takes(key)
        {
        }
        int32 onKeyDown(const VstKeyCode& code, CFrame*) override
        {
            log.push_back(name);
            return code.character == takes ? 1 : -1;
        }
        int32 onKeyUp(const VstKeyCode&, CFrame*) override { return -1; }
        std::vector<std::string>& log;
        std::string name;
        int32 takes;
    };
    std::vector<std::string> log;
    Hook first(log, "first", 'a'), second(log, "second", 'b');
    OffscreenFrame window(CRect(0, 0, 100, 100));
    CFrame* frame = window.frame();
    frame->registerKeyboardHook(&first);
    frame->registerKeyboardHook(&second);
    auto* one = new RecordingView(CRect(0, 0, 10, 10));
    auto* two = new RecordingView(CRect(20, 0, 30, 10));
    one->setWantsFocus(true);
    two->setWantsFocus(true);
    frame->addView(one);
    frame->addView(two);

    // The hook registered last is asked first; it takes 'b', so the first hook is never asked.
    EXPECT_TRUE(window.keyDown({'b', 0, 0}));
    EXPECT_EQ(log, (std::vector<std::string>{"second"}));
    EXPECT_FALSE(window.keyDown({'z', 0, 0})) << "no focus view yet";

    // Clicking inside two, which wants focus, makes it the focus view.
    window.click(CPoint(25, 5)); // a handled press on a view that wants focus
    EXPECT_EQ(frame->getFocusView(), two);
    EXPECT_TRUE(window.keyDown({'z', 0, 0}));
    EXPECT_EQ(two->keys, std::vector<int32>{'z'});

    // RecordingView declines virtual keys, so the frame moves the focus with Tab: from two, the
    // last view, it wraps around to one.
    EXPECT_TRUE(window.keyDown({0, VKEY_TAB, 0}));
    EXPECT_EQ(frame->getFocusView(), one) << "wraps around";
    EXPECT_TRUE(window.keyDown({0, VKEY_TAB, MODIFIER_SHIFT}));
    EXPECT_EQ(frame->getFocusView(), two);

    frame->removeView(two);
    EXPECT_EQ(frame->getFocusView(), nullptr) << "a removed view loses the focus";
    frame->unregisterKeyboardHook(&first);
    frame->unregisterKeyboardHook(&second);
}

TEST(CFrameTest, OpenNeedsAParentAndClosingLeavesNoTimerBehind)
{
    auto* frame = new CFrame(CRect(0, 0, 10, 10), nullptr);
    // Opening without a parent fails.
    EXPECT_FALSE(frame->open(nullptr, PlatformType::kOffscreen));
    EXPECT_FALSE(frame->open(frame, PlatformType::kHWND)) << "no Windows platform in this build";
    // Releases the frame that was never opened.
    frame->forget();

    // The timer count is global, so the test checks that it returns to its earlier value.
    const size_t timersBefore = CurrentTimerLoop::getNumTimers();
    {
        OffscreenFrame window(CRect(0, 0, 50, 50));
        auto timer = makeOwned<CVSTGUITimer>([](CVSTGUITimer*) {}, 10, true);
        // A repeating timer counts on the window's run loop until it is stopped.
        EXPECT_EQ(window.runLoop()->getNumTimers(), 1u);
        timer->stop();
        EXPECT_EQ(window.runLoop()->getNumTimers(), 0u);
        EXPECT_FALSE(window.frame()->open(&window, PlatformType::kOffscreen)) << "already open";
    }
    EXPECT_EQ(CurrentTimerLoop::getNumTimers(), timersBefore);
    EXPECT_EQ(CurrentTimerLoop::get(), nullptr) << "the last frame took its run loop away";

    // Closed early by its user, as an editor does: the views go, input and redraws are inert.
    OffscreenFrame window(CRect(0, 0, 50, 50));
    auto* view = new RecordingView(CRect(0, 0, 10, 10));
    window.frame()->addView(view);
    // Closing removes the views while the OffscreenFrame is still alive.
    window.frame()->close();
    EXPECT_FALSE(window.frame()->isOpen());
    EXPECT_EQ(window.frame()->getNbViews(), 0u);
    EXPECT_TRUE(window.render().empty());
    // The click after the close must not reach the removed view or fail.
    window.click(CPoint(5, 5));
}

} // namespace
} // namespace CoreTest
