/*
 * Keeps a list of timers against a virtual millisecond clock that only advance moves. Registering
 * sets a timer's first due time one interval after the current clock, and advance fires the due
 * timers one at a time, earliest first, each firing pushing that timer's due time on by its
 * interval.
 */
#include "vstgui/lib/platform/offscreen/OffscreenRunLoop.h"

#include <algorithm>

namespace VSTGUI
{

bool OffscreenRunLoop::registerTimer(uint64 intervalMs, ITimerLoopHandler* handler)
{
    if (!handler)
        return false;
    if (std::any_of(timers.begin(), timers.end(), [handler](const Timer& t) { return t.handler == handler; }))
        return false;
    // A zero interval is raised to 1 ms, so each firing moves the due time forward and advance's
    // loop can end.
    const uint64 interval = std::max<uint64>(intervalMs, 1);
    timers.push_back({handler, interval, clock + interval});
    return true;
}

bool OffscreenRunLoop::unregisterTimer(ITimerLoopHandler* handler)
{
    return std::erase_if(timers, [handler](const Timer& t) { return t.handler == handler; }) > 0;
}

uint32 OffscreenRunLoop::advance(uint64 ms)
{
    const uint64 end = clock + ms;
    uint32 calls = 0;
    for (;;)
    {
        // The earliest due timer within the step; timers may (un)register others while firing.
        auto next = std::min_element(timers.begin(), timers.end(),
                                     [](const Timer& a, const Timer& b) { return a.due < b.due; });
        if (next == timers.end() || next->due > end)
            break;
        // The clock is set to the due time before the call, so now() inside onTimer reads the
        // firing time; e.g. interval 10 registered at clock 0, then advance(25) fires at 10 and
        // 20, answers 2 and leaves the clock at 25.
        clock = next->due;
        next->due += next->interval;
        ITimerLoopHandler* handler = next->handler;
        handler->onTimer();
        ++calls;
    }
    clock = end;
    return calls;
}

} // namespace VSTGUI
