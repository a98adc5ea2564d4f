// CVSTGUITimer on the process-wide run loop, driven by the offscreen run loop's clock.
#include "CoreTestSupport.h"

#include "vstgui/lib/CVSTGUITimer.h"

#include <gtest/gtest.h>

namespace CoreTest
{
namespace
{

// Counts timer notifications and remembers which object sent the last one.
class Target : public CBaseObject
{
public:
    CMessageResult notify(CBaseObject* sender, IdStringPtr message) override
    {
        // The comparison is by pointer, so only the timer's own message constant counts, not
        // another string with the same text.
        if (message == CVSTGUITimer::kMsgTimer)
        { // identity, not text
            ++fired;
            lastSender = sender;
            return kMessageNotified;
        }
        return kMessageUnknown;
    }
    int fired{0};
    CBaseObject* lastSender{nullptr};
};

TEST(CVSTGUITimerTest, NotifiesItsTargetAtItsPeriodUntilStopped)
{
    OffscreenFrame window(CRect(0, 0, 10, 10));
    Target target;
    // A 50 ms timer that is created stopped, so 200 ms pass without a firing.
    auto timer = makeOwned<CVSTGUITimer>(&target, 50, false);
    window.runLoop()->advance(200);
    EXPECT_EQ(target.fired, 0) << "not started";

    EXPECT_TRUE(timer->start());
    EXPECT_TRUE(timer->start()) << "start while running does nothing";
    // The first firing comes exactly 50 ms after start. The next 100 ms bring two more, making 3.
    window.runLoop()->advance(49);
    EXPECT_EQ(target.fired, 0);
    window.runLoop()->advance(1);
    EXPECT_EQ(target.fired, 1);
    EXPECT_EQ(target.lastSender, timer.get());
    window.runLoop()->advance(100);
    EXPECT_EQ(target.fired, 3);

    // The new period counts from the change: nothing at 99 ms, a firing at 100.
    EXPECT_TRUE(timer->setFireTime(100));
    window.runLoop()->advance(99);
    EXPECT_EQ(target.fired, 3);
    window.runLoop()->advance(1);
    EXPECT_EQ(target.fired, 4);

    timer->stop();
    window.runLoop()->advance(1000);
    EXPECT_EQ(target.fired, 4);
}

TEST(CVSTGUITimerTest, ATimerStartedBeforeAnyFrameOpensRunsOnceOneDoes)
{
    int fired = 0;
    // The timer starts on construction, before any frame exists. Inside the frame, 250 ms give
    // firings at 100 and 200.
    auto timer = makeOwned<CVSTGUITimer>([&](CVSTGUITimer*) { ++fired; }, 100, true);
    EXPECT_TRUE(timer->isRunning());
    {
        OffscreenFrame window(CRect(0, 0, 10, 10));
        window.runLoop()->advance(250);
        EXPECT_EQ(fired, 2);
    }
    // The frame closed: the timer waits again, and moves to the next frame's run loop.
    OffscreenFrame next(CRect(0, 0, 10, 10));
    next.runLoop()->advance(100);
    EXPECT_EQ(fired, 3);
}

TEST(CVSTGUITimerTest, ATimerMayStopAndReleaseItselfWhileFiring)
{
    OffscreenFrame window(CRect(0, 0, 10, 10));
    int fired = 0;
    SharedPointer<CVSTGUITimer> timer;
    timer = makeOwned<CVSTGUITimer>(
        [&](CVSTGUITimer* t)
        {
            ++fired;
            t->stop();
            // The callback stops the timer and drops the last reference to it. Later advances must
            // not fire it again, and the run loop must end with no timers.
            timer = nullptr;
        },
        10, true);
    window.runLoop()->advance(100);
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(window.runLoop()->getNumTimers(), 0u);
}

} // namespace
} // namespace CoreTest
