#pragma once

#include "pluginterfaces/base/FUnknown.h"
#include "pluginterfaces/gui/IEventHandler.h"
#include "pluginterfaces/gui/ITimerHandler.h"

namespace Steinberg
{
namespace Linux
{

// The host's GUI run loop, queried from the IPlugFrame. The host keeps raw handler pointers:
// unregister every handler before it dies.
class IRunLoop : public FUnknown
{
public:
    virtual tresult PLUGIN_API registerEventHandler(IEventHandler* handler, FileDescriptor fd) = 0;
    virtual tresult PLUGIN_API unregisterEventHandler(IEventHandler* handler) = 0;
    virtual tresult PLUGIN_API registerTimer(ITimerHandler* handler, TimerInterval milliseconds) = 0;
    virtual tresult PLUGIN_API unregisterTimer(ITimerHandler* handler) = 0;

    SMTG_DECLARE_IID(0x18C35366, 0x97764F1A, 0x9C5B8385, 0x7A871389)

protected:
    ~IRunLoop() = default;
};

} // namespace Linux
} // namespace Steinberg
