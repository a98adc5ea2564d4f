/*
 * Supplies the Windows parts of the platform factory, namely Win32 timers, Win32 file selectors
 * and the HWND frame maker, while drawing comes from the Direct2D base class;
 * createBuiltInPlatformFactory hands out this factory as the built-in one.
 */
#include "vstgui/lib/platform/win32/Win32PlatformFactory.h"

#include "vstgui/lib/platform/PlatformFrameFactory.h"
#include "vstgui/lib/platform/win32/Win32FileSelector.h"
#include "vstgui/lib/platform/win32/Win32Frame.h"
#include "vstgui/lib/platform/win32/Win32Timer.h"

namespace VSTGUI
{

SharedPointer<IPlatformTimer> Win32PlatformFactory::createTimer(IPlatformTimerCallback* callback) const
{
    // owned adopts the new timer's single reference instead of adding another.
    return owned(new Win32Timer(callback));
}

CNewFileSelector* Win32PlatformFactory::createFileSelector(CFrame* parent, int32 style) const
{
    // The int32 style is cast straight to CNewFileSelector::Style, so callers must pass a value of
    // that enumeration.
    return new Win32FileSelector(parent, static_cast<CNewFileSelector::Style>(style));
}

void Win32PlatformFactory::registerFrameFactories() const
{
    // After this call, frames of the HWND kind are made by Win32Frame::create.
    registerPlatformFrameFactory(PlatformType::kHWND, &Win32Frame::create);
}

std::unique_ptr<IPlatformFactory> createBuiltInPlatformFactory()
{
    return std::make_unique<Win32PlatformFactory>();
}

} // namespace VSTGUI
