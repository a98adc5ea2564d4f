/*
 * Keeps the process-wide list of installed run loops, each with a use count, and the list of
 * registered timers; the last loop in the list is current. init appends a new loop, or only raises
 * the count of one already installed without moving it to the end. exit lowers the count and
 * removes the loop at zero. Whenever the current loop changes, every recorded timer is
 * unregistered from the old loop and registered with the new one. Timers are recorded even while
 * no loop is installed, so they reach whichever loop comes next.
 */
#include "vstgui/lib/platform/RunLoop.h"

#include <algorithm>
#include <vector>

namespace VSTGUI::X11 {
namespace {

struct Installed {
  SharedPointer<IRunLoop> runLoop;
  // init calls not yet matched by exit; the entry is removed when this reaches zero.
  int users;
};

struct Timer {
  ITimerHandler* handler;
  uint64 interval;
};

struct State {
  std::vector<Installed> loops;   // the last one is current
  std::vector<Timer> timers;
};

State& state() {
  static State s;
  return s;
}

IRunLoop* current() { return state().loops.empty() ? nullptr : state().loops.back().runLoop.get(); }

// Moves every timer from one loop to another (either may be null).
void moveTimers(IRunLoop* from, IRunLoop* to) {
  // Nothing moves when the current loop stays the same, as when a loop that is not last is
  // removed.
  if (from == to) return;
  for (const Timer& timer : state().timers) {
    if (from) from->unregisterTimer(timer.handler);
    if (to) to->registerTimer(timer.interval, timer.handler);
  }
}

} // namespace

void RunLoop::init(const SharedPointer<IRunLoop>& runLoop) {
  if (!runLoop) return;
  IRunLoop* before = current();
  auto& loops = state().loops;
  const auto it = std::find_if(loops.begin(), loops.end(), [&](const Installed& i) { return i.runLoop == runLoop; });
  if (it != loops.end()) {
    ++it->users;
    return;
  }
  loops.push_back({runLoop, 1});
  moveTimers(before, current());
}

void RunLoop::exit(const SharedPointer<IRunLoop>& runLoop) {
  auto& loops = state().loops;
  const auto it = std::find_if(loops.begin(), loops.end(), [&](const Installed& i) { return i.runLoop == runLoop; });
  // An exit for a loop that was never installed is ignored.
  if (it == loops.end() || --it->users > 0) return;
  IRunLoop* before = current();
  // Holds a reference past the erase so that `before` stays valid while its timers are
  // unregistered from it.
  const SharedPointer<IRunLoop> keep = it->runLoop;
  loops.erase(it);
  moveTimers(before, current());
}

SharedPointer<IRunLoop> RunLoop::get() { return current(); }

bool RunLoop::registerTimer(uint64 intervalMs, ITimerHandler* handler) {
  if (!handler) return false;
  auto& timers = state().timers;
  // A handler already recorded is refused, and its first interval stays.
  if (std::any_of(timers.begin(), timers.end(), [&](const Timer& t) { return t.handler == handler; })) return false;
  timers.push_back({handler, intervalMs});
  if (IRunLoop* loop = current()) loop->registerTimer(intervalMs, handler);
  return true;
}

bool RunLoop::unregisterTimer(ITimerHandler* handler) {
  auto& timers = state().timers;
  const auto it = std::find_if(timers.begin(), timers.end(), [&](const Timer& t) { return t.handler == handler; });
  if (it == timers.end()) return false;
  timers.erase(it);
  if (IRunLoop* loop = current()) loop->unregisterTimer(handler);
  return true;
}

size_t RunLoop::getNumTimers() { return state().timers.size(); }

} // namespace VSTGUI::X11
