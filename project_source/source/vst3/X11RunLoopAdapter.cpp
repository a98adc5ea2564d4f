/*
 * Maps the toolkit's X11 run-loop registrations onto the host's Linux run loop. Each registration
 * wraps the toolkit handler in a proxy object that starts with one reference, hands the proxy to
 * the host, and keeps it in a list where unregistering finds it by its target. The destructor
 * removes every registration before it releases the host.
 */
#include "vst3/X11RunLoopAdapter.h"

#include "vst3/RunLoopEventHandler.h"
#include "vst3/RunLoopTimerHandler.h"

#include <algorithm>

namespace Steinberg::Vst::Quillon
{

X11RunLoopAdapter::X11RunLoopAdapter(Linux::IRunLoop* hostRunLoop) : host(hostRunLoop)
{
    if (host)
        host->addRef();
}

X11RunLoopAdapter::~X11RunLoopAdapter()
{
    unregisterAll();
    if (host)
        host->release();
}

bool X11RunLoopAdapter::registerEventHandler(int fd, VSTGUI::X11::IEventHandler* handler)
{
    if (!host || !handler)
        return false;
    auto* proxy = new RunLoopEventHandler(handler);
    // A refused proxy is released at once, so the list only holds proxies the host accepted.
    if (host->registerEventHandler(proxy, fd) != kResultTrue)
    {
        proxy->release();
        return false;
    }
    eventHandlers.push_back(proxy);
    return true;
}

bool X11RunLoopAdapter::unregisterEventHandler(VSTGUI::X11::IEventHandler* handler)
{
    const auto it =
        std::find_if(eventHandlers.begin(), eventHandlers.end(),
                     [handler](const RunLoopEventHandler* proxy) { return proxy->target() == handler; });
    if (it == eventHandlers.end())
        return false;
    RunLoopEventHandler* proxy = *it;
    eventHandlers.erase(it);
    // host is not checked again because a proxy only enters the list after a non-null host
    // accepted it.
    host->unregisterEventHandler(proxy);
    proxy->release();
    return true;
}

bool X11RunLoopAdapter::registerTimer(VSTGUI::uint64 intervalMs, VSTGUI::X11::ITimerHandler* handler)
{
    if (!host || !handler)
        return false;
    auto* proxy = new RunLoopTimerHandler(handler);
    if (host->registerTimer(proxy, intervalMs) != kResultTrue)
    {
        proxy->release();
        return false;
    }
    timers.push_back(proxy);
    return true;
}

bool X11RunLoopAdapter::unregisterTimer(VSTGUI::X11::ITimerHandler* handler)
{
    const auto it =
        std::find_if(timers.begin(), timers.end(),
                     [handler](const RunLoopTimerHandler* proxy) { return proxy->target() == handler; });
    if (it == timers.end())
        return false;
    RunLoopTimerHandler* proxy = *it;
    timers.erase(it);
    host->unregisterTimer(proxy);
    proxy->release();
    return true;
}

void X11RunLoopAdapter::unregisterAll()
{
    // Each pass removes one entry, found through the last entry's target, so the loop ends.
    while (!eventHandlers.empty())
        unregisterEventHandler(eventHandlers.back()->target());
    while (!timers.empty())
        unregisterTimer(timers.back()->target());
}

} // namespace Steinberg::Vst::Quillon
