/*
 * Runs an IPlatformTimerCallback from the current timer loop, with this object registered as the
 * loop's handler only while running.
 */
#include "vstgui/lib/platform/LoopTimer.h"

#include "vstgui/lib/platform/CurrentTimerLoop.h"

namespace VSTGUI
{

LoopTimer::~LoopTimer()
{
    stop();
}

bool LoopTimer::start(uint32 periodMs)
{
    if (running)
        return true;
    // A zero period is asked for as 1 ms; running stays false when the loop refuses the
    // registration.
    running = CurrentTimerLoop::registerTimer(periodMs > 0 ? periodMs : 1, this);
    return running;
}

bool LoopTimer::stop()
{
    if (!running)
        return false;
    running = false;
    return CurrentTimerLoop::unregisterTimer(this);
}

void LoopTimer::onTimer()
{
    if (running && callback)
        callback->fire();
}

} // namespace VSTGUI
