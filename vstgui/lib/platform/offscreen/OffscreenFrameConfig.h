// Settings for opening a frame offscreen: the clock its timers run on and the device scale.
#pragma once

#include "vstgui/lib/SharedPointer.h"
#include "vstgui/lib/platform/IPlatformFrameConfig.h"
#include "vstgui/lib/platform/offscreen/OffscreenRunLoop.h"

namespace VSTGUI
{

class OffscreenFrameConfig : public IPlatformFrameConfig
{
public:
    // While the frame is open, the toolkit's timers run on this clock (none: they wait).
    SharedPointer<OffscreenRunLoop> runLoop;
    // Device pixels per window unit of the image.
    double scaleFactor{1.};
};

} // namespace VSTGUI
