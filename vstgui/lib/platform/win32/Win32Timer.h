// A toolkit timer on a Windows timer of the calling (user-interface) thread: SetTimer with a
// timer procedure, so the host's message loop runs it (DispatchMessage calls the procedure of a
// WM_TIMER); no window is needed and none is made. Stopping kills the Windows timer; a timer is
// stopped when it goes.
#pragma once

#include "vstgui/lib/platform/IPlatformTimer.h"

#include <cstddef>
#include <cstdint>

namespace VSTGUI
{

class Win32Timer : public IPlatformTimer
{
public:
    explicit Win32Timer(IPlatformTimerCallback* callback);
    ~Win32Timer() override;

    bool start(uint32 periodMs) override;
    bool stop() override;

    // Windows timers running now in this module (all threads).
    static std::size_t runningCount();

private:
    static void fireTimer(uintptr_t id);

    IPlatformTimerCallback* callback;
    uintptr_t id{0};
};

} // namespace VSTGUI
