// Told when a file descriptor registered with an X11::IRunLoop is readable.
#pragma once

#include "vstgui/lib/vstguifwd.h"

namespace VSTGUI::X11
{

class IEventHandler
{
public:
    virtual ~IEventHandler() = default;
    virtual void onEvent() = 0;
};

} // namespace VSTGUI::X11
