// Settings for opening a frame offscreen: the run loop (as on Linux) and the device scale.
#pragma once

#include "vstgui/lib/platform/FrameConfig.h"

namespace VSTGUI {

class OffscreenFrameConfig : public X11::FrameConfig {
public:
  // Device pixels per window unit of the image.
  double scaleFactor{1.};
};

} // namespace VSTGUI
