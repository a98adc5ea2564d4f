// A real run loop for the Linux platform tests, standing in for a host's: descriptors are
// watched with poll() and their handlers called while readable; timers fire on the real clock.
// Nothing runs unless the test runs the loop.
#pragma once

#include "vstgui/lib/platform/linux/IRunLoop.h"

#include <algorithm>
#include <chrono>
#include <functional>
#include <poll.h>
#include <vector>

namespace LinuxTest
{

using namespace VSTGUI;

class PollingRunLoop : public X11::IRunLoop
{
public:
    using Clock = std::chrono::steady_clock;

    bool registerEventHandler(int fd, X11::IEventHandler* handler) override
    {
        if (!handler || fd < 0)
            return false;
        if (std::any_of(handlers.begin(), handlers.end(), [&](const Handler& h) { return h.fd == fd; }))
            return false;
        handlers.push_back({fd, handler});
        return true;
    }
    bool unregisterEventHandler(X11::IEventHandler* handler) override
    {
        return std::erase_if(handlers, [&](const Handler& h) { return h.handler == handler; }) > 0;
    }
    bool registerTimer(uint64 intervalMs, X11::ITimerHandler* handler) override
    {
        if (!handler || intervalMs == 0)
            return false;
        timers.push_back({handler, intervalMs, Clock::now() + std::chrono::milliseconds(intervalMs)});
        return true;
    }
    bool unregisterTimer(X11::ITimerHandler* handler) override
    {
        return std::erase_if(timers, [&](const Timer& t) { return t.handler == handler; }) > 0;
    }

    // One pass: waits up to `maxWait` for a descriptor or the next timer, then serves both.
    void runOnce(std::chrono::milliseconds maxWait)
    {
        auto wake = Clock::now() + maxWait;
        for (const Timer& t : timers)
            wake = std::min(wake, t.due);
        std::vector<pollfd> fds;
        for (const Handler& h : handlers)
            fds.push_back({h.fd, POLLIN, 0});
        const auto wait =
            std::chrono::ceil<std::chrono::milliseconds>(std::max(wake - Clock::now(), Clock::duration{}));
        poll(fds.data(), fds.size(), static_cast<int>(wait.count()));
        for (const pollfd& p : fds)
        {
            if (!p.revents)
                continue;
            // Handlers may unregister (also each other) inside the call.
            const auto it = std::find_if(handlers.begin(), handlers.end(),
                                         [&](const Handler& h) { return h.fd == p.fd; });
            if (it != handlers.end())
                it->handler->onEvent();
        }
        const auto now = Clock::now();
        const std::vector<Timer> due = timers;
        for (const Timer& t : due)
        {
            if (t.due > now)
                continue;
            const auto it = std::find_if(timers.begin(), timers.end(),
                                         [&](const Timer& x) { return x.handler == t.handler; });
            if (it == timers.end())
                continue;
            it->due = now + std::chrono::milliseconds(it->interval);
            t.handler->onTimer();
        }
    }

    // Runs until `done()` holds or `timeout` passed; answers whether it held.
    bool runUntil(const std::function<bool()>& done,
                  std::chrono::milliseconds timeout = std::chrono::seconds(10))
    {
        const auto end = Clock::now() + timeout;
        while (!done())
        {
            if (Clock::now() >= end)
                return false;
            runOnce(std::chrono::milliseconds(20));
        }
        return true;
    }

    void runFor(std::chrono::milliseconds duration)
    {
        const auto end = Clock::now() + duration;
        runUntil([&] { return Clock::now() >= end; }, duration + std::chrono::seconds(1));
    }

    size_t getNumEventHandlers() const { return handlers.size(); }
    size_t getNumTimers() const { return timers.size(); }

private:
    struct Handler
    {
        int fd;
        X11::IEventHandler* handler;
    };
    struct Timer
    {
        X11::ITimerHandler* handler;
        uint64 interval;
        Clock::time_point due;
    };
    std::vector<Handler> handlers;
    std::vector<Timer> timers;
};

} // namespace LinuxTest
