#pragma once

#include "pluginterfaces/gui/IEventHandler.h"
#include "sdk/base/FObject.h"
#include "vstgui/lib/platform/linux/IEventHandler.h"

namespace Steinberg::Vst::Quillon
{

// What the host's run loop holds for one descriptor handler of the editor's frame: a reference
// counted VST 3 handler that calls the toolkit's handler. Made and released by X11RunLoopAdapter.
class RunLoopEventHandler : public FObject, public Linux::IEventHandler
{
public:
    explicit RunLoopEventHandler(VSTGUI::X11::IEventHandler* target) : handler(target) {}

    void PLUGIN_API onFDIsSet(Linux::FileDescriptor) override
    {
        // The handler may unregister (and so release) this object while it runs.
        addRef();
        if (handler)
            handler->onEvent();
        release();
    }

    VSTGUI::X11::IEventHandler* target() const { return handler; }

    DEFINE_INTERFACES
    DEF_INTERFACE(Linux::IEventHandler)
    END_DEFINE_INTERFACES(FObject)
    REFCOUNT_METHODS(FObject)
    OBJ_METHODS(RunLoopEventHandler, FObject)

private:
    VSTGUI::X11::IEventHandler* handler; // borrowed: unregistered before it dies
};

} // namespace Steinberg::Vst::Quillon
