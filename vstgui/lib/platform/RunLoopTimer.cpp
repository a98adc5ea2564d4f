/*
 * Runs a timer by registering itself as a handler with X11::RunLoop; `running` records whether
 * that registration is held.
 */
#include "vstgui/lib/platform/RunLoopTimer.h"

#include "vstgui/lib/platform/RunLoop.h"

namespace VSTGUI {

// Stopping here keeps the run loop from calling into a destroyed timer.
RunLoopTimer::~RunLoopTimer() { stop(); }

bool RunLoopTimer::start(uint32 periodMs) {
  if (running) return true;
  // A zero period becomes 1 ms; `running` stays false if registration is refused.
  running = X11::RunLoop::registerTimer(periodMs > 0 ? periodMs : 1, this);
  return running;
}

bool RunLoopTimer::stop() {
  if (!running) return false;
  running = false;
  return X11::RunLoop::unregisterTimer(this);
}

void RunLoopTimer::onTimer() {
  if (running && callback) callback->fire();
}

} // namespace VSTGUI
