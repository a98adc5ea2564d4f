// The Windows platform: drawing with Direct2D, DirectWrite and WIC; timers on the current timer
// loop; windows (HWND frames) registered in registerFrameFactories.
#pragma once

#include "vstgui/lib/platform/direct2d/Direct2DPlatformFactory.h"

namespace VSTGUI
{

class Win32PlatformFactory : public Direct2DPlatformFactory
{
public:
    SharedPointer<IPlatformTimer> createTimer(IPlatformTimerCallback* callback) const override;
    CNewFileSelector* createFileSelector(CFrame* parent, int32 style) const override;
    PlatformType getNativePlatformType() const override { return PlatformType::kHWND; }
    void registerFrameFactories() const override;
};

} // namespace VSTGUI
