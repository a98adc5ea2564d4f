// The host's run loop as the toolkit sees it on Linux (the editor adapts the host's VST 3 run
// loop to this): timers, and file descriptors to watch. No threads involved.
#pragma once

#include "vstgui/lib/platform/ITimerLoop.h"
#include "vstgui/lib/platform/linux/IEventHandler.h"
#include "vstgui/lib/platform/linux/ITimerHandler.h"

namespace VSTGUI::X11
{

class IRunLoop : public ITimerLoop
{
public:
    virtual bool registerEventHandler(int fd, IEventHandler* handler) = 0;
    virtual bool unregisterEventHandler(IEventHandler* handler) = 0;
};

} // namespace VSTGUI::X11
