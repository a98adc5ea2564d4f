// The process-wide current run loop, so that timers reach a run loop without a frame at hand.
//
// Each open frame installs its run loop with init() and removes it with exit() when it closes;
// the most recently installed loop still in use is current. Timers registered here while no
// loop is installed wait, and move to the new current loop whenever it changes.
#pragma once

#include "vstgui/lib/SharedPointer.h"
#include "vstgui/lib/platform/IRunLoop.h"

namespace VSTGUI::X11 {

class RunLoop {
public:
  static void init(const SharedPointer<IRunLoop>& runLoop);
  static void exit(const SharedPointer<IRunLoop>& runLoop);
  static SharedPointer<IRunLoop> get();

  static bool registerTimer(uint64 intervalMs, ITimerHandler* handler);
  static bool unregisterTimer(ITimerHandler* handler);
  // Timers waiting for (or registered with) a run loop.
  static size_t getNumTimers();
};

} // namespace VSTGUI::X11
