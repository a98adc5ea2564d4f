// The Linux platform configuration for CFrame::open: the host's run loop (mandatory).
#pragma once

#include "vstgui/lib/SharedPointer.h"
#include "vstgui/lib/platform/IPlatformFrameConfig.h"
#include "vstgui/lib/platform/linux/IRunLoop.h"

namespace VSTGUI::X11
{

class FrameConfig : public IPlatformFrameConfig
{
public:
    SharedPointer<IRunLoop> runLoop;
};

} // namespace VSTGUI::X11
