/*
 * Serves a plug-in editor both as its frame and as a run loop that runs only when driven.
 * resizeView hands the new size to the host's handler and then to the view's onSize, and logs each
 * request. Event handlers and timers are kept as raw pointers in two lists. runOnce, waitAndRun
 * and fireTimers check that each entry is still listed before calling it.
 */
#include "PlugFrame.h"

#include "DescriptorWait.h"

#include <algorithm>

namespace vst3host
{

using namespace Steinberg;

tresult PLUGIN_API PlugFrame::resizeView(IPlugView* view, ViewRect* newSize)
{
    if (view == nullptr || newSize == nullptr)
        return kInvalidArgument;
    // The host's window is resized before the view hears of it; the request is logged only after
    // onSize returns, together with its answer.
    if (m_resizeHandler)
        m_resizeHandler(*newSize);
    const tresult result = view->onSize(newSize);
    m_resizeRequests.push_back({view, *newSize, result});
    return result;
}

tresult PLUGIN_API PlugFrame::registerEventHandler(Linux::IEventHandler* handler, Linux::FileDescriptor fd)
{
    if (handler == nullptr || fd < 0)
        return kInvalidArgument;
    // One descriptor may have only one handler, though one handler may watch several descriptors.
    const bool fdTaken = std::any_of(m_eventHandlers.begin(), m_eventHandlers.end(),
                                     [fd](const EventHandlerEntry& e) { return e.fd == fd; });
    if (fdTaken)
        return kInvalidArgument;
    m_eventHandlers.push_back({handler, fd});
    return kResultTrue;
}

tresult PLUGIN_API PlugFrame::unregisterEventHandler(Linux::IEventHandler* handler)
{
    if (handler == nullptr)
        return kInvalidArgument;
    // Removes every watch of this handler, whatever its descriptor; an unknown handler still gets
    // kResultTrue.
    std::erase_if(m_eventHandlers, [handler](const EventHandlerEntry& e) { return e.handler == handler; });
    return kResultTrue;
}

tresult PLUGIN_API PlugFrame::registerTimer(Linux::ITimerHandler* handler, Linux::TimerInterval milliseconds)
{
    if (handler == nullptr || milliseconds == 0)
        return kInvalidArgument;
    // The first call is due one interval after registration, not at once.
    m_timers.push_back({handler, milliseconds, Clock::now() + std::chrono::milliseconds(milliseconds)});
    return kResultTrue;
}

tresult PLUGIN_API PlugFrame::unregisterTimer(Linux::ITimerHandler* handler)
{
    if (handler == nullptr)
        return kInvalidArgument;
    std::erase_if(m_timers, [handler](const TimerEntry& t) { return t.handler == handler; });
    return kResultTrue;
}

bool PlugFrame::hasTimer(Linux::ITimerHandler* handler) const
{
    return std::any_of(m_timers.begin(), m_timers.end(),
                       [handler](const TimerEntry& t) { return t.handler == handler; });
}

bool PlugFrame::hasEventHandler(Linux::IEventHandler* handler, Linux::FileDescriptor fd) const
{
    return std::any_of(m_eventHandlers.begin(), m_eventHandlers.end(),
                       [&](const EventHandlerEntry& e) { return e.handler == handler && e.fd == fd; });
}

int PlugFrame::runOnce(Clock::time_point now)
{
    int calls = 0;

    // Callbacks may register or unregister handlers: work on a snapshot and re-check each entry.
    const std::vector<EventHandlerEntry> watches = m_eventHandlers;
    std::vector<int> descriptors;
    descriptors.reserve(watches.size());
    for (const auto& watch : watches)
        descriptors.push_back(watch.fd);
    if (!descriptors.empty())
    {
        // A zero timeout only polls; the states are read by the same index as the descriptors
        // built from the snapshot.
        const auto states = DescriptorWait::wait(descriptors, std::chrono::milliseconds(0));
        for (std::size_t i = 0; i < watches.size(); ++i)
        {
            if ((states[i] & DescriptorWait::kReady) == 0 ||
                !hasEventHandler(watches[i].handler, watches[i].fd))
                continue;
            watches[i].handler->onFDIsSet(watches[i].fd);
            ++calls;
            // A closed descriptor gets this last call and is then dropped, so it is not polled
            // again.
            if ((states[i] & DescriptorWait::kClosed) != 0)
                std::erase_if(m_eventHandlers, [&](const EventHandlerEntry& e)
                              { return e.handler == watches[i].handler && e.fd == watches[i].fd; });
        }
    }

    const std::vector<TimerEntry> timers = m_timers;
    for (const auto& timer : timers)
    {
        if (timer.due > now || !hasTimer(timer.handler))
            continue;
        timer.handler->onTimer();
        ++calls;
        // The next due time counts from now, not from the missed one, so a late pass makes one
        // call: with a 10 ms interval, due at 100 and run at 125, it fires once and is next due at
        // 135.
        for (auto& entry : m_timers)
            if (entry.handler == timer.handler)
                entry.due = now + std::chrono::milliseconds(entry.milliseconds);
    }
    return calls;
}

int PlugFrame::waitAndRun(Clock::duration maxWait, std::span<const int> hostDescriptors)
{
    const auto now = Clock::now();
    auto wake = now + maxWait;
    for (const auto& timer : m_timers)
        wake = std::min(wake, timer.due);
    std::vector<int> descriptors;
    descriptors.reserve(m_eventHandlers.size() + hostDescriptors.size());
    for (const auto& watch : m_eventHandlers)
        descriptors.push_back(watch.fd);
    descriptors.insert(descriptors.end(), hostDescriptors.begin(), hostDescriptors.end());
    // Rounding up to whole milliseconds keeps the wait from ending just before a timer is due; a
    // timer due in 2.3 ms gives a 3 ms wait, and an overdue one a zero wait.
    const auto wait =
        std::chrono::ceil<std::chrono::milliseconds>(std::max(wake - now, Clock::duration::zero()));
    // The wait's result is dropped: runOnce polls the plug-in's descriptors again, and the caller
    // serves its own.
    DescriptorWait::wait(descriptors, wait);
    return runOnce(Clock::now());
}

int PlugFrame::fireTimers()
{
    int calls = 0;
    // Due times are neither checked nor moved, so a later runOnce still follows each timer's own
    // schedule.
    const std::vector<TimerEntry> timers = m_timers;
    for (const auto& timer : timers)
    {
        if (!hasTimer(timer.handler))
            continue;
        timer.handler->onTimer();
        ++calls;
    }
    return calls;
}

} // namespace vst3host
