// The offscreen platform's own clock, which a test steps: timers fire when the clock passes
// their due time, in due-time order.
#pragma once

#include "vstgui/lib/platform/ITimerLoop.h"

#include <vector>

namespace VSTGUI
{

class OffscreenRunLoop : public ITimerLoop
{
public:
    bool registerTimer(uint64 intervalMs, ITimerLoopHandler* handler) override;
    bool unregisterTimer(ITimerLoopHandler* handler) override;

    // Advances the clock by `ms`, firing every timer that falls due (repeatedly if its interval
    // passes several times). Answers the number of timer calls.
    uint32 advance(uint64 ms);
    uint64 now() const { return clock; }
    size_t getNumTimers() const { return timers.size(); }

private:
    struct Timer
    {
        ITimerLoopHandler* handler;
        uint64 interval;
        uint64 due;
    };
    std::vector<Timer> timers;
    uint64 clock{0};
};

} // namespace VSTGUI
