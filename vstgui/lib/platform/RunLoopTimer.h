// IPlatformTimer on the process-wide run loop (X11::RunLoop).
#pragma once

#include "vstgui/lib/platform/IPlatformTimer.h"
#include "vstgui/lib/platform/ITimerHandler.h"

namespace VSTGUI {

// Timer whose ticks come from X11::RunLoop calling onTimer, forwarded to the callback while
// running.
class RunLoopTimer : public IPlatformTimer, public X11::ITimerHandler {
public:
  explicit RunLoopTimer(IPlatformTimerCallback* timerCallback) : callback(timerCallback) {}
  ~RunLoopTimer() override;

  bool start(uint32 periodMs) override;
  bool stop() override;
  void onTimer() override;

private:
  // Not owned; when null, onTimer does nothing.
  IPlatformTimerCallback* callback;
  // True while registered with X11::RunLoop.
  bool running{false};
};

} // namespace VSTGUI
