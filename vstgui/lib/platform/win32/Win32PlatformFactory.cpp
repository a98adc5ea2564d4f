#include "vstgui/lib/platform/win32/Win32PlatformFactory.h"

#include "vstgui/lib/platform/LoopTimer.h"

namespace VSTGUI
{

SharedPointer<IPlatformTimer> Win32PlatformFactory::createTimer(IPlatformTimerCallback* callback) const
{
    return owned(new LoopTimer(callback));
}

CNewFileSelector* Win32PlatformFactory::createFileSelector(CFrame*, int32) const
{
    return nullptr;
}

void Win32PlatformFactory::registerFrameFactories() const {}

std::unique_ptr<IPlatformFactory> createBuiltInPlatformFactory()
{
    return std::make_unique<Win32PlatformFactory>();
}

} // namespace VSTGUI
