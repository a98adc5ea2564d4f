// IPlatformTimer on the process-wide current timer loop (CurrentTimerLoop).
#pragma once

#include "vstgui/lib/platform/IPlatformTimer.h"
#include "vstgui/lib/platform/ITimerLoopHandler.h"

namespace VSTGUI
{

// A second start keeps the first registration and period; only stop or destruction unregisters it.
class LoopTimer : public IPlatformTimer, public ITimerLoopHandler
{
public:
    explicit LoopTimer(IPlatformTimerCallback* timerCallback) : callback(timerCallback) {}
    ~LoopTimer() override;

    bool start(uint32 periodMs) override;
    bool stop() override;
    void onTimer() override;

private:
    // Not owned, and may be null, in which case ticks do nothing.
    IPlatformTimerCallback* callback;
    // Cleared before unregistering, so a tick that still arrives after stop is ignored.
    bool running{false};
};

} // namespace VSTGUI
