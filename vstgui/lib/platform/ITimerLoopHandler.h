// Called by an ITimerLoop at its timer's interval until unregistered.
#pragma once

#include "vstgui/lib/vstguifwd.h"

namespace VSTGUI
{

class ITimerLoopHandler
{
public:
    virtual ~ITimerLoopHandler() = default;
    virtual void onTimer() = 0;
};

} // namespace VSTGUI
