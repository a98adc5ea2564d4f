#pragma once

#include "pluginterfaces/gui/IRunLoop.h"
#include "vstgui/lib/platform/linux/IRunLoop.h"

#include <vector>

namespace Steinberg::Vst::Quillon
{

class RunLoopEventHandler;
class RunLoopTimerHandler;

// The host's Linux run loop (offered by the IPlugFrame) as the toolkit's X11 run loop: each
// descriptor handler and timer of the frame is registered with the host through a reference
// counted VST 3 handler object, which lives until it is unregistered. unregisterAll undoes every
// registration that is left, so nothing of the editor stays with the host once its view is removed.
class X11RunLoopAdapter : public VSTGUI::X11::IRunLoop
{
public:
    // Takes a reference on the host's run loop.
    explicit X11RunLoopAdapter(Linux::IRunLoop* hostRunLoop);
    ~X11RunLoopAdapter() override;

    bool registerEventHandler(int fd, VSTGUI::X11::IEventHandler* handler) override;
    bool unregisterEventHandler(VSTGUI::X11::IEventHandler* handler) override;
    bool registerTimer(VSTGUI::uint64 intervalMs, VSTGUI::X11::ITimerHandler* handler) override;
    bool unregisterTimer(VSTGUI::X11::ITimerHandler* handler) override;

    void unregisterAll();
    std::size_t registrationCount() const { return eventHandlers.size() + timers.size(); }

private:
    Linux::IRunLoop* host;
    std::vector<RunLoopEventHandler*> eventHandlers; // one reference each
    std::vector<RunLoopTimerHandler*> timers;        // one reference each
};

} // namespace Steinberg::Vst::Quillon
