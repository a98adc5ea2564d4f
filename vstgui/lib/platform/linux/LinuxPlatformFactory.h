// The Linux platform: drawing on cairo, windows on X11, timers on the host's run loop and the
// file dialog as an external program.
#pragma once

#include "vstgui/lib/platform/cairo/CairoPlatformFactory.h"

namespace VSTGUI
{

class LinuxPlatformFactory : public CairoPlatformFactory
{
public:
    SharedPointer<IPlatformTimer> createTimer(IPlatformTimerCallback* callback) const override;
    CNewFileSelector* createFileSelector(CFrame* parent, int32 style) const override;
    PlatformType getNativePlatformType() const override { return PlatformType::kX11EmbedWindowID; }
    void registerFrameFactories() const override;
};

} // namespace VSTGUI
