// The process-wide current timer loop, so that timers reach one without a frame at hand.
//
// Each open platform frame installs its loop with init() and removes it with exit() when it
// closes; the most recently installed loop still in use is current. Timers registered here while
// no loop is installed wait, and move to the new current loop whenever it changes.
#pragma once

#include "vstgui/lib/SharedPointer.h"
#include "vstgui/lib/platform/ITimerLoop.h"

namespace VSTGUI
{

class CurrentTimerLoop
{
public:
    static void init(const SharedPointer<ITimerLoop>& loop);
    static void exit(const SharedPointer<ITimerLoop>& loop);
    static SharedPointer<ITimerLoop> get();

    static bool registerTimer(uint64 intervalMs, ITimerLoopHandler* handler);
    static bool unregisterTimer(ITimerLoopHandler* handler);
    // Timers waiting for (or registered with) a loop.
    static size_t getNumTimers();
};

} // namespace VSTGUI
