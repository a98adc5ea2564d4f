/*
 * Exercises the host's Linux plug frame, which serves as the run loop that a plug-in registers
 * timers and descriptor handlers with, and which forwards resize requests to the view. Handler
 * stands in for the plug-in side: it counts its callbacks and can run an action from inside one.
 * SizedView records the rectangle it is given and returns a settable answer. The fixture gives
 * each test a fresh frame, a handler and a non-blocking pipe, and closes whichever pipe ends are
 * still open afterwards. Timer tests pass explicit times to runOnce, so due dates are checked
 * without sleeping.
 */
#include "PlugFrame.h"
#include "ComPtr.h"
#include "HostObject.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <functional>
#include <unistd.h>

namespace vst3host
{
namespace
{

using namespace Steinberg;
using namespace Steinberg::Linux;
using namespace std::chrono_literals;

/** A plug-in side timer / fd handler that counts its calls and can run an action inside them. */
class Handler : public HostObject<ITimerHandler, IEventHandler>
{
public:
    void PLUGIN_API onTimer() override
    {
        ++timerCalls;
        if (action)
            action();
    }
    // Reads until the non-blocking pipe is empty. Without this drain the descriptor would stay
    // readable, and later runOnce calls would report it again.
    void PLUGIN_API onFDIsSet(FileDescriptor fd) override
    {
        ++fdCalls;
        lastFd = fd;
        char drain[16];
        while (read(fd, drain, sizeof drain) > 0)
        {
        }
        if (action)
            action();
    }

    int timerCalls = 0;
    int fdCalls = 0;
    int lastFd = -1;
    // Optional hook run at the end of either callback, so a test can call back into the frame from
    // inside a dispatch.
    std::function<void()> action;
};

/** A view that records onSize. */
class SizedView : public HostObject<IPlugView>
{
public:
    tresult PLUGIN_API isPlatformTypeSupported(FIDString) override { return kResultOk; }
    tresult PLUGIN_API attached(void*, FIDString) override { return kResultOk; }
    tresult PLUGIN_API removed() override { return kResultOk; }
    tresult PLUGIN_API onWheel(float) override { return kResultFalse; }
    tresult PLUGIN_API onKeyDown(char16, int16, int16) override { return kResultFalse; }
    tresult PLUGIN_API onKeyUp(char16, int16, int16) override { return kResultFalse; }
    tresult PLUGIN_API getSize(ViewRect*) override { return kResultOk; }
    // Copies the requested rectangle and returns answer, so a test can check that the frame passes
    // the view's result back to its caller.
    tresult PLUGIN_API onSize(ViewRect* rect) override
    {
        lastSize = *rect;
        return answer;
    }
    tresult PLUGIN_API onFocus(TBool) override { return kResultFalse; }
    tresult PLUGIN_API setFrame(IPlugFrame*) override { return kResultOk; }
    tresult PLUGIN_API canResize() override { return kResultFalse; }
    tresult PLUGIN_API checkSizeConstraint(ViewRect*) override { return kResultFalse; }

    ViewRect lastSize;
    // kResultTrue by default, so a resize succeeds unless a test changes it.
    tresult answer = kResultTrue;
};

class PlugFrameTest : public ::testing::Test
{
protected:
    // O_NONBLOCK on both ends lets the handler drain with read until it fails, instead of
    // blocking.
    void SetUp() override { ASSERT_EQ(pipe2(fds, O_NONBLOCK), 0); }
    void TearDown() override
    {
        // Ends a test has already closed are set to -1 and skipped, so no descriptor is closed
        // twice.
        for (int fd : fds)
            if (fd >= 0)
                close(fd);
    }

    ComPtr<PlugFrame> frame = ComPtr<PlugFrame>::adopt(new PlugFrame);
    ComPtr<Handler> handler = ComPtr<Handler>::adopt(new Handler);
    int fds[2] = {-1, -1};
};

TEST_F(PlugFrameTest, AnswersTheRunLoopOnTheFrameItself)
{
    void* loop = nullptr;
    // The run-loop interface must be the frame's own IRunLoop base pointer, returned with a
    // reference added.
    ASSERT_EQ(frame->queryInterface(IRunLoop::iid, &loop), kResultOk);
    EXPECT_EQ(loop, static_cast<IRunLoop*>(frame.get()));
    // Drops the reference that queryInterface added, so the frame's reference count balances.
    static_cast<IRunLoop*>(loop)->release();
}

TEST_F(PlugFrameTest, TimersFireWhenDueAndUntilUnregistered)
{
    // Long intervals and explicit times keep this independent of how fast the machine is.
    ASSERT_EQ(frame->registerTimer(handler.get(), 10000), kResultTrue);
    // Every runOnce below takes a time relative to this start, so the 10000 ms interval is crossed
    // exactly at +10 s.
    const auto start = PlugFrame::Clock::now();
    EXPECT_EQ(frame->runOnce(start), 0) << "not due yet";
    EXPECT_EQ(frame->runOnce(start + 10s), 1);
    // After firing at +10 s the timer is next due at +20 s, so nothing fires at +15 s.
    EXPECT_EQ(frame->runOnce(start + 15s), 0) << "re-armed for 10 s later";
    EXPECT_EQ(frame->runOnce(start + 20s), 1);
    // fireTimers fires the registered timer without checking its due time, which makes the third
    // call.
    EXPECT_EQ(frame->fireTimers(), 1);
    EXPECT_EQ(handler->timerCalls, 3);

    EXPECT_EQ(frame->unregisterTimer(handler.get()), kResultTrue);
    EXPECT_EQ(frame->fireTimers(), 0);
    // Unregistering removes the entry from timers() rather than just muting it.
    EXPECT_TRUE(frame->timers().empty());
}

TEST_F(PlugFrameTest, RefusesNullHandlersZeroIntervalsAndTakenDescriptors)
{
    EXPECT_EQ(frame->registerTimer(nullptr, 10), kInvalidArgument);
    // An interval of 0 ms is refused as invalid.
    EXPECT_EQ(frame->registerTimer(handler.get(), 0), kInvalidArgument);
    EXPECT_EQ(frame->registerEventHandler(nullptr, fds[0]), kInvalidArgument);
    ASSERT_EQ(frame->registerEventHandler(handler.get(), fds[0]), kResultTrue);
    // A descriptor can be registered only once; a second registration of the same fd is invalid,
    // even for the same handler.
    EXPECT_EQ(frame->registerEventHandler(handler.get(), fds[0]), kInvalidArgument);
    EXPECT_EQ(frame->unregisterTimer(nullptr), kInvalidArgument);
}

TEST_F(PlugFrameTest, ReadableDescriptorsAreServedAndHungUpOnesDropped)
{
    ASSERT_EQ(frame->registerEventHandler(handler.get(), fds[0]), kResultTrue);
    // With no time argument, runOnce polls the registered descriptors; an empty pipe gives 0
    // dispatched calls.
    EXPECT_EQ(frame->runOnce(), 0) << "nothing to read";
    ASSERT_EQ(write(fds[1], "x", 1), 1);
    EXPECT_EQ(frame->runOnce(), 1);
    EXPECT_EQ(handler->lastFd, fds[0]);
    // The handler drained the byte, so the next poll finds nothing to read.
    EXPECT_EQ(frame->runOnce(), 0) << "drained";

    // Closing the write end makes the read end report a hang-up.
    close(fds[1]);
    fds[1] = -1;
    // The hang-up still reaches onFDIsSet once, and the frame then removes the registration.
    EXPECT_EQ(frame->runOnce(), 1) << "told once about the hang-up";
    EXPECT_TRUE(frame->eventHandlers().empty());
}

TEST_F(PlugFrameTest, AHandlerMayUnregisterItselfInsideItsCallback)
{
    ASSERT_EQ(frame->registerTimer(handler.get(), 1), kResultTrue);
    // The action unregisters the very timer being dispatched, so fireTimers has to cope with its
    // list changing during the loop.
    handler->action = [&] { frame->unregisterTimer(handler.get()); };
    EXPECT_EQ(frame->fireTimers(), 1);
    // The timer removed itself inside its own callback, so nothing is left to fire.
    EXPECT_EQ(frame->fireTimers(), 0);
}

TEST_F(PlugFrameTest, ResizeRequestsResizeTheViewAtOnce)
{
    auto view = ComPtr<SizedView>::adopt(new SizedView);
    ViewRect rect(0, 0, 640, 480);
    // resizeView calls the view's onSize with the rectangle during the call, not later.
    EXPECT_EQ(frame->resizeView(view.get(), &rect), kResultTrue);
    EXPECT_EQ(view->lastSize.getWidth(), 640);
    view->answer = kResultFalse;
    EXPECT_EQ(frame->resizeView(view.get(), &rect), kResultFalse) << "the view's answer is the frame's";
    // A null rectangle is refused and not recorded.
    EXPECT_EQ(frame->resizeView(view.get(), nullptr), kInvalidArgument);
    // Only the two calls that had a rectangle are recorded, including the one the view refused.
    ASSERT_EQ(frame->resizeRequests().size(), 2u);
    EXPECT_EQ(frame->resizeRequests()[0].rect.getHeight(), 480);
}

} // namespace
} // namespace vst3host
