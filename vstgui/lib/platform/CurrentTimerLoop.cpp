/*
 * Keeps a process-wide stack of installed timer loops and a list of registered timers, and keeps
 * every listed timer registered with whichever loop is on top. Each timer is remembered with its
 * interval, so it can be registered again whenever the top loop changes.
 */
#include "vstgui/lib/platform/CurrentTimerLoop.h"

#include <algorithm>
#include <vector>

namespace VSTGUI
{
namespace
{

struct Installed
{
    SharedPointer<ITimerLoop> runLoop;
    // Number of init calls not yet matched by exit.
    int users;
};

struct Timer
{
    ITimerLoopHandler* handler;
    uint64 interval;
};

struct State
{
    std::vector<Installed> loops; // the last one is current
    std::vector<Timer> timers;
};

State& state()
{
    static State s;
    return s;
}

ITimerLoop* current()
{
    return state().loops.empty() ? nullptr : state().loops.back().runLoop.get();
}

// Moves every timer from one loop to another (either may be null).
void moveTimers(ITimerLoop* from, ITimerLoop* to)
{
    if (from == to)
        return;
    for (const Timer& timer : state().timers)
    {
        if (from)
            from->unregisterTimer(timer.handler);
        if (to)
            to->registerTimer(timer.interval, timer.handler);
    }
}

} // namespace

void CurrentTimerLoop::init(const SharedPointer<ITimerLoop>& loop)
{
    if (!loop)
        return;
    ITimerLoop* before = current();
    auto& loops = state().loops;
    const auto it =
        std::find_if(loops.begin(), loops.end(), [&](const Installed& i) { return i.runLoop == loop; });
    if (it != loops.end())
    {
        // Installing a loop that is already present only counts the extra user; it does not move
        // the loop back on top.
        ++it->users;
        return;
    }
    loops.push_back({loop, 1});
    moveTimers(before, current());
}

void CurrentTimerLoop::exit(const SharedPointer<ITimerLoop>& loop)
{
    auto& loops = state().loops;
    const auto it =
        std::find_if(loops.begin(), loops.end(), [&](const Installed& i) { return i.runLoop == loop; });
    // Unknown loops are ignored, and a loop leaves only when its last user exits.
    if (it == loops.end() || --it->users > 0)
        return;
    ITimerLoop* before = current();
    // The copy keeps the loop alive while moveTimers unregisters timers from it after the erase.
    // Removing a loop below the top leaves the current loop unchanged, so no timers move.
    const SharedPointer<ITimerLoop> keep = it->runLoop;
    loops.erase(it);
    moveTimers(before, current());
}

SharedPointer<ITimerLoop> CurrentTimerLoop::get()
{
    return current();
}

bool CurrentTimerLoop::registerTimer(uint64 intervalMs, ITimerLoopHandler* handler)
{
    if (!handler)
        return false;
    auto& timers = state().timers;
    // A handler is listed once. Its timer is kept even while no loop is installed and reaches the
    // next loop installed.
    if (std::any_of(timers.begin(), timers.end(), [&](const Timer& t) { return t.handler == handler; }))
        return false;
    timers.push_back({handler, intervalMs});
    if (ITimerLoop* loop = current())
        loop->registerTimer(intervalMs, handler);
    return true;
}

bool CurrentTimerLoop::unregisterTimer(ITimerLoopHandler* handler)
{
    auto& timers = state().timers;
    const auto it =
        std::find_if(timers.begin(), timers.end(), [&](const Timer& t) { return t.handler == handler; });
    if (it == timers.end())
        return false;
    timers.erase(it);
    if (ITimerLoop* loop = current())
        loop->unregisterTimer(handler);
    return true;
}

size_t CurrentTimerLoop::getNumTimers()
{
    return state().timers.size();
}

} // namespace VSTGUI
