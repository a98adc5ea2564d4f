/*
 * Supplies the X11 embedding type. prepare wraps the host frame's Linux run loop in an adapter and
 * places it in the frame configuration. release undoes the adapter's remaining registrations and
 * drops it, and the destructor calls release.
 */
#include "vst3/linux/X11EditorHostPlatform.h"

#include "pluginterfaces/gui/IPlugFrame.h"
#include "pluginterfaces/gui/IPlugView.h"
#include "pluginterfaces/gui/IRunLoop.h"
#include "vst3/X11RunLoopAdapter.h"

namespace Steinberg::Vst::Quillon
{

std::unique_ptr<EditorHostPlatform> EditorHostPlatform::create()
{
    return std::make_unique<X11EditorHostPlatform>();
}

X11EditorHostPlatform::~X11EditorHostPlatform()
{
    release();
}

FIDString X11EditorHostPlatform::nativeType() const
{
    return kPlatformTypeX11EmbedWindowID;
}

bool X11EditorHostPlatform::prepare(IPlugFrame* hostFrame, VSTGUI::IPlatformFrameConfig*& config)
{
    Linux::IRunLoop* hostRunLoop = nullptr;
    if (!hostFrame ||
        hostFrame->queryInterface(Linux::IRunLoop::iid, reinterpret_cast<void**>(&hostRunLoop)) !=
            kResultOk ||
        !hostRunLoop)
        return false;
    runLoop = VSTGUI::makeOwned<X11RunLoopAdapter>(hostRunLoop);
    // queryInterface added a reference and the adapter took its own, so this one is given back.
    hostRunLoop->release();
    frameConfig.runLoop = runLoop;
    config = &frameConfig;
    return true;
}

void X11EditorHostPlatform::release()
{
    if (runLoop)
        runLoop->unregisterAll();
    frameConfig.runLoop = nullptr;
    runLoop = nullptr;
}

} // namespace Steinberg::Vst::Quillon
