#include "vstgui/lib/platform/IPlatformFactory.h"

namespace VSTGUI
{
namespace
{

std::unique_ptr<IPlatformFactory>& current()
{
    // Made once, thread-safely, on first use.
    static std::unique_ptr<IPlatformFactory> factory = createBuiltInPlatformFactory();
    return factory;
}

} // namespace

const IPlatformFactory& getPlatformFactory()
{
    return *current();
}

SharedPointer<IPlatformTimer> IPlatformTimer::create(IPlatformTimerCallback* callback)
{
    return getPlatformFactory().createTimer(callback);
}

void setPlatformFactory(std::unique_ptr<IPlatformFactory> factory)
{
    current() = factory ? std::move(factory) : createBuiltInPlatformFactory();
}

} // namespace VSTGUI
