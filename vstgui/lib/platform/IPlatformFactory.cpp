/*
 * Holds the one process-wide platform factory, built on first use and replaceable. Timer creation
 * and picture preparation are forwarded to it.
 */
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

void IPlatformFactory::preparePictures(
    const std::vector<std::pair<PlatformBitmapPtr, double>>& pictures) const
{
    // The default prepares each picture in turn on the calling thread and skips null entries.
    for (const auto& [picture, scale] : pictures)
        if (picture)
            picture->prepare(scale);
}

void setPlatformFactory(std::unique_ptr<IPlatformFactory> factory)
{
    // Assigning destroys the previous factory.
    current() = factory ? std::move(factory) : createBuiltInPlatformFactory();
}

} // namespace VSTGUI
