#include "vstgui/lib/platform/offscreen/OffscreenRunLoop.h"

#include <algorithm>

namespace VSTGUI {

bool OffscreenRunLoop::registerEventHandler(int fd, X11::IEventHandler* handler) {
  if (!handler || fd < 0) return false;
  for (const Handler& h : handlers)
    if (h.fd == fd || h.handler == handler) return false;  // like a host: one handler per descriptor
  handlers.push_back({fd, handler});
  return true;
}

bool OffscreenRunLoop::unregisterEventHandler(X11::IEventHandler* handler) {
  return std::erase_if(handlers, [handler](const Handler& h) { return h.handler == handler; }) > 0;
}

bool OffscreenRunLoop::registerTimer(uint64 intervalMs, X11::ITimerHandler* handler) {
  if (!handler) return false;
  if (std::any_of(timers.begin(), timers.end(), [handler](const Timer& t) { return t.handler == handler; }))
    return false;
  const uint64 interval = std::max<uint64>(intervalMs, 1);
  timers.push_back({handler, interval, clock + interval});
  return true;
}

bool OffscreenRunLoop::unregisterTimer(X11::ITimerHandler* handler) {
  return std::erase_if(timers, [handler](const Timer& t) { return t.handler == handler; }) > 0;
}

uint32 OffscreenRunLoop::advance(uint64 ms) {
  const uint64 end = clock + ms;
  uint32 calls = 0;
  for (;;) {
    // The earliest due timer within the step; timers may (un)register others while firing.
    auto next = std::min_element(timers.begin(), timers.end(),
                                 [](const Timer& a, const Timer& b) { return a.due < b.due; });
    if (next == timers.end() || next->due > end) break;
    clock = next->due;
    next->due += next->interval;
    X11::ITimerHandler* handler = next->handler;
    handler->onTimer();
    ++calls;
  }
  clock = end;
  return calls;
}

} // namespace VSTGUI
