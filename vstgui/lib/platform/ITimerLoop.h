// Something that calls timers on the user-interface thread: the host's run loop on Linux, the
// offscreen platform's own clock in tests. No threads involved.
#pragma once

#include "vstgui/lib/CBaseObject.h"
#include "vstgui/lib/platform/ITimerLoopHandler.h"

namespace VSTGUI
{

class ITimerLoop : public CBaseObject
{
public:
    virtual bool registerTimer(uint64 intervalMs, ITimerLoopHandler* handler) = 0;
    virtual bool unregisterTimer(ITimerLoopHandler* handler) = 0;
};

} // namespace VSTGUI
