// A run loop on a virtual clock that a test steps: timers fire when the clock passes their
// due time, in due-time order; descriptors are only recorded.
#pragma once

#include "vstgui/lib/platform/IRunLoop.h"

#include <vector>

namespace VSTGUI {

class OffscreenRunLoop : public X11::IRunLoop {
public:
  bool registerEventHandler(int fd, X11::IEventHandler* handler) override;
  bool unregisterEventHandler(X11::IEventHandler* handler) override;
  bool registerTimer(uint64 intervalMs, X11::ITimerHandler* handler) override;
  bool unregisterTimer(X11::ITimerHandler* handler) override;

  // Advances the clock by `ms`, firing every timer that falls due (repeatedly if its interval
  // passes several times). Answers the number of timer calls.
  uint32 advance(uint64 ms);
  uint64 now() const { return clock; }
  size_t getNumTimers() const { return timers.size(); }
  size_t getNumEventHandlers() const { return handlers.size(); }

private:
  struct Timer {
    X11::ITimerHandler* handler;
    uint64 interval;
    uint64 due;
  };
  struct Handler {
    int fd;
    X11::IEventHandler* handler;
  };
  std::vector<Timer> timers;
  std::vector<Handler> handlers;
  uint64 clock{0};
};

} // namespace VSTGUI
