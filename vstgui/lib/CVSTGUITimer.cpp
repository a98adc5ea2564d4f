/*
 * Wraps a platform timer that start creates and stop releases, and on each tick calls either a
 * std::function or the target's notify. The platform timer pointer doubles as the running flag, so
 * repeated start or stop calls do nothing extra, and setFireTime restarts only a running timer.
 * The callback takes precedence over the target.
 */
#include "vstgui/lib/CVSTGUITimer.h"

namespace VSTGUI
{

const IdStringPtr CVSTGUITimer::kMsgTimer = "timer fired";

CVSTGUITimer::CVSTGUITimer(CBaseObject* timerTarget, uint32 period, bool doStart)
    : fireTime(period), target(timerTarget)
{
    if (doStart)
        start();
}

CVSTGUITimer::CVSTGUITimer(CallbackFunc func, uint32 period, bool doStart)
    : fireTime(period), callback(std::move(func))
{
    if (doStart)
        start();
}

CVSTGUITimer::~CVSTGUITimer()
{
    stop();
}

bool CVSTGUITimer::start()
{
    if (platformTimer)
        return true;
    auto timer = IPlatformTimer::create(this);
    if (!timer || !timer->start(fireTime))
        return false;
    platformTimer = timer;
    return true;
}

bool CVSTGUITimer::stop()
{
    if (!platformTimer)
        return false;
    auto timer = std::move(platformTimer);
    timer->stop();
    return true;
}

bool CVSTGUITimer::setFireTime(uint32 newFireTime)
{
    if (newFireTime == fireTime)
        return false;
    const bool wasRunning = stop();
    fireTime = newFireTime;
    if (wasRunning)
        start();
    return true;
}

void CVSTGUITimer::fire()
{
    // Holds a reference for the length of the call, so a handler that releases the timer does not
    // destroy it mid-call.
    SharedPointer<CVSTGUITimer> keepAlive(this);
    if (callback)
        callback(this);
    else if (target)
        target->notify(this, kMsgTimer);
}

} // namespace VSTGUI
