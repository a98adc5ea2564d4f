// The platform side of CVSTGUITimer.
#pragma once

#include "vstgui/lib/CBaseObject.h"
#include "vstgui/lib/SharedPointer.h"

namespace VSTGUI
{

class IPlatformTimerCallback
{
public:
    virtual ~IPlatformTimerCallback() = default;
    virtual void fire() = 0;
};

class IPlatformTimer : public CBaseObject
{
public:
    // Creates a timer of the current platform (see IPlatformFactory::createTimer).
    static SharedPointer<IPlatformTimer> create(IPlatformTimerCallback* callback);

    virtual bool start(uint32 periodMs) = 0;
    virtual bool stop() = 0;
};

} // namespace VSTGUI
