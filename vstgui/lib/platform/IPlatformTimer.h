// The platform side of CVSTGUITimer.
#pragma once

#include "vstgui/lib/CBaseObject.h"
#include "vstgui/lib/SharedPointer.h"

namespace VSTGUI {

class IPlatformTimerCallback {
public:
  virtual ~IPlatformTimerCallback() = default;
  virtual void fire() = 0;
};

class IPlatformTimer : public CBaseObject {
public:
  // Creates a timer for the current platform (Linux and the offscreen platform: a timer of the
  // process-wide run loop, see X11::RunLoop).
  static SharedPointer<IPlatformTimer> create(IPlatformTimerCallback* callback);

  virtual bool start(uint32 periodMs) = 0;
  virtual bool stop() = 0;
};

} // namespace VSTGUI
