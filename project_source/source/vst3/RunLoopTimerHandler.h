#pragma once

#include "pluginterfaces/gui/ITimerHandler.h"
#include "sdk/base/FObject.h"
#include "vstgui/lib/platform/linux/ITimerHandler.h"

namespace Steinberg::Vst::Quillon
{

// What the host's run loop holds for one timer of the editor: a reference counted VST 3 timer
// handler that calls the toolkit's handler. Made and released by X11RunLoopAdapter.
class RunLoopTimerHandler : public FObject, public Linux::ITimerHandler
{
public:
    explicit RunLoopTimerHandler(VSTGUI::X11::ITimerHandler* target) : handler(target) {}

    void PLUGIN_API onTimer() override
    {
        // The handler may unregister (and so release) this object while it runs.
        addRef();
        if (handler)
            handler->onTimer();
        release();
    }

    VSTGUI::X11::ITimerHandler* target() const { return handler; }

    DEFINE_INTERFACES
    DEF_INTERFACE(Linux::ITimerHandler)
    END_DEFINE_INTERFACES(FObject)
    REFCOUNT_METHODS(FObject)
    OBJ_METHODS(RunLoopTimerHandler, FObject)

private:
    VSTGUI::X11::ITimerHandler* handler; // borrowed: unregistered before it dies
};

} // namespace Steinberg::Vst::Quillon
