// Called by an X11::IRunLoop at its timer's interval until unregistered: the timer handler of
// every timer loop.
#pragma once

#include "vstgui/lib/platform/ITimerLoopHandler.h"

namespace VSTGUI::X11
{

using ITimerHandler = ITimerLoopHandler;

} // namespace VSTGUI::X11
