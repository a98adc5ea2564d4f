#pragma once

#include "HostObject.h"

#include "pluginterfaces/gui/IEventHandler.h"
#include "pluginterfaces/gui/IPlugFrame.h"
#include "pluginterfaces/gui/IPlugView.h"
#include "pluginterfaces/gui/IRunLoop.h"
#include "pluginterfaces/gui/ITimerHandler.h"
#include "pluginterfaces/gui/ViewRect.h"

#include <chrono>
#include <functional>
#include <span>
#include <vector>

namespace vst3host
{

/** The host's frame for an editor view, which also answers Linux::IRunLoop (one object, as in
    common Linux hosts).

    resizeView records the request, lets the host resize its window (setResizeHandler) and then,
    like such hosts, calls the view's onSize with the new rectangle at once and returns its answer
    (so onSize is re-entered from inside the plug-in's own resizeView call). The run loop keeps raw handler
   pointers, as hosts do: a plug-in must unregister every handler before it dies. Nothing runs by itself: a
   test drives the loop with runOnce() (due timers and readable descriptors) or fireTimers(), and a host waits
   in runFor(), which sleeps (DescriptorWait) until a descriptor or a timer needs it. Like Ardour's, the run
   loop refuses a second handler for a descriptor that is already watched. */
class PlugFrame : public HostObject<Steinberg::IPlugFrame, Steinberg::Linux::IRunLoop>
{
public:
    using Clock = std::chrono::steady_clock;

    struct EventHandlerEntry
    {
        Steinberg::Linux::IEventHandler* handler;
        Steinberg::Linux::FileDescriptor fd;
    };

    struct TimerEntry
    {
        Steinberg::Linux::ITimerHandler* handler;
        Steinberg::Linux::TimerInterval milliseconds;
        Clock::time_point due;
    };

    struct ResizeRequest
    {
        Steinberg::IPlugView* view;
        Steinberg::ViewRect rect;
        Steinberg::tresult onSizeResult;
    };

    // IPlugFrame
    Steinberg::tresult PLUGIN_API resizeView(Steinberg::IPlugView* view,
                                             Steinberg::ViewRect* newSize) override;

    // Linux::IRunLoop
    Steinberg::tresult PLUGIN_API registerEventHandler(Steinberg::Linux::IEventHandler* handler,
                                                       Steinberg::Linux::FileDescriptor fd) override;
    Steinberg::tresult PLUGIN_API unregisterEventHandler(Steinberg::Linux::IEventHandler* handler) override;
    Steinberg::tresult PLUGIN_API registerTimer(Steinberg::Linux::ITimerHandler* handler,
                                                Steinberg::Linux::TimerInterval milliseconds) override;
    Steinberg::tresult PLUGIN_API unregisterTimer(Steinberg::Linux::ITimerHandler* handler) override;

    /** Calls onFDIsSet for every registered descriptor that is readable now (a watch whose
        descriptor reports an error or hang-up is called once more and then dropped), then onTimer
        for every timer that is due. Returns the number of callbacks made. */
    int runOnce(Clock::time_point now = Clock::now());

    /** Calls onTimer once on every registered timer, due or not. Returns the number of calls. */
    int fireTimers();

    /** Waits (in poll) until a registered descriptor or one of `hostDescriptors` is readable, a
        timer is due or `maxWait` has passed, then runs runOnce(). Returns runOnce()'s count.
        The host's own descriptors are only waited on; the caller serves them afterwards. */
    int waitAndRun(Clock::duration maxWait, std::span<const int> hostDescriptors = {});

    /** Called with the new rectangle inside resizeView, before the view's onSize. */
    void setResizeHandler(std::function<void(const Steinberg::ViewRect&)> handler)
    {
        m_resizeHandler = std::move(handler);
    }

    const std::vector<EventHandlerEntry>& eventHandlers() const { return m_eventHandlers; }
    const std::vector<TimerEntry>& timers() const { return m_timers; }
    const std::vector<ResizeRequest>& resizeRequests() const { return m_resizeRequests; }

private:
    bool hasTimer(Steinberg::Linux::ITimerHandler* handler) const;
    bool hasEventHandler(Steinberg::Linux::IEventHandler* handler, Steinberg::Linux::FileDescriptor fd) const;

    std::vector<EventHandlerEntry> m_eventHandlers;
    std::vector<TimerEntry> m_timers;
    std::vector<ResizeRequest> m_resizeRequests;
    std::function<void(const Steinberg::ViewRect&)> m_resizeHandler;
};

} // namespace vst3host
