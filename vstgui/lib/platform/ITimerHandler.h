// Called by an X11::IRunLoop at its timer's interval until unregistered.
#pragma once

#include "vstgui/lib/vstguifwd.h"

namespace VSTGUI::X11 {

class ITimerHandler {
public:
  virtual ~ITimerHandler() = default;
  virtual void onTimer() = 0;
};

} // namespace VSTGUI::X11
