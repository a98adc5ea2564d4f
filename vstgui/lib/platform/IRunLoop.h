// The host's run loop as the toolkit sees it (the editor adapts the host's VST 3 run loop to
// this; tests use the offscreen platform's steppable run loop). No threads involved.
#pragma once

#include "vstgui/lib/CBaseObject.h"
#include "vstgui/lib/platform/IEventHandler.h"
#include "vstgui/lib/platform/ITimerHandler.h"

namespace VSTGUI::X11 {

class IRunLoop : public CBaseObject {
public:
  virtual bool registerEventHandler(int fd, IEventHandler* handler) = 0;
  virtual bool unregisterEventHandler(IEventHandler* handler) = 0;
  virtual bool registerTimer(uint64 intervalMs, ITimerHandler* handler) = 0;
  virtual bool unregisterTimer(ITimerHandler* handler) = 0;
};

} // namespace VSTGUI::X11
