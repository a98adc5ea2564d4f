/*
 * Adds the Linux pieces on top of the cairo drawing factory: timers run through LoopTimer, the
 * file dialog runs through X11FileSelector, and frames for X11 embed window ids are made by
 * X11Frame::create.
 */
#include "vstgui/lib/platform/linux/LinuxPlatformFactory.h"

#include "vstgui/lib/platform/LoopTimer.h"
#include "vstgui/lib/platform/PlatformFrameFactory.h"
#include "vstgui/lib/platform/linux/X11FileSelector.h"
#include "vstgui/lib/platform/linux/X11Frame.h"

namespace VSTGUI
{

SharedPointer<IPlatformTimer> LinuxPlatformFactory::createTimer(IPlatformTimerCallback* callback) const
{
    return owned(new LoopTimer(callback));
}

CNewFileSelector* LinuxPlatformFactory::createFileSelector(CFrame* parent, int32 style) const
{
    return new X11FileSelector(parent, static_cast<CNewFileSelector::Style>(style));
}

void LinuxPlatformFactory::registerFrameFactories() const
{
    // Only the X11 embed-window-id platform type gets a frame factory here.
    registerPlatformFrameFactory(PlatformType::kX11EmbedWindowID, &X11Frame::create);
}

std::unique_ptr<IPlatformFactory> createBuiltInPlatformFactory()
{
    return std::make_unique<LinuxPlatformFactory>();
}

} // namespace VSTGUI
