#include "vstgui/lib/platform/win32/Win32Timer.h"

#include <windows.h>

#include <map>

namespace VSTGUI
{

namespace
{

// Running timers by the id Windows gave them. The toolkit makes and runs its timers on the
// user-interface thread only.
std::map<uintptr_t, Win32Timer*>& running()
{
    static std::map<uintptr_t, Win32Timer*> timers;
    return timers;
}

} // namespace

Win32Timer::Win32Timer(IPlatformTimerCallback* timerCallback) : callback(timerCallback) {}

Win32Timer::~Win32Timer()
{
    stop();
}

bool Win32Timer::start(uint32 periodMs)
{
    stop();
    const UINT_PTR made = SetTimer(nullptr, 0, periodMs ? periodMs : 1,
                                   [](HWND, UINT, UINT_PTR timerId, DWORD)
                                   { Win32Timer::fireTimer(static_cast<uintptr_t>(timerId)); });
    if (!made)
        return false;
    id = static_cast<uintptr_t>(made);
    running()[id] = this;
    return true;
}

bool Win32Timer::stop()
{
    if (!id)
        return false;
    KillTimer(nullptr, static_cast<UINT_PTR>(id));
    running().erase(id);
    id = 0;
    return true;
}

std::size_t Win32Timer::runningCount()
{
    return running().size();
}

void Win32Timer::fireTimer(uintptr_t timerId)
{
    const auto it = running().find(timerId);
    if (it == running().end())
    {
        // A WM_TIMER still queued for a timer stopped meanwhile.
        KillTimer(nullptr, static_cast<UINT_PTR>(timerId));
        return;
    }
    Win32Timer* timer = it->second;
    const SharedPointer<Win32Timer> keep(timer); // the callback may drop the last reference
    if (timer->callback)
        timer->callback->fire();
}

} // namespace VSTGUI
