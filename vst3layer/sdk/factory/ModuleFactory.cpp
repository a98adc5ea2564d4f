/*
 * Hands out the module's single factory: it is created lazily under a lock, each caller gets its
 * own reference, and the module keeps one reference until unload.
 */
#include "sdk/factory/ModuleFactory.h"

#include "sdk/base/UpdateHandler.h"

namespace Steinberg
{

IPluginFactory* ModuleFactory::get()
{
    std::lock_guard<std::mutex> guard(lock);
    // A failed creation leaves factory null, so the next get tries again.
    if (!factory && createFactory)
        factory = createFactory();
    if (!factory)
        return nullptr;
    factory->addRef(); // the caller's reference
    return factory;
}

void ModuleFactory::unload()
{
    std::lock_guard<std::mutex> guard(lock);
    if (factory)
        factory->release();
    factory = nullptr;
    // Also drops the update handler, so a later UpdateHandler::instance() starts a fresh one.
    UpdateHandler::destroyInstance();
}

} // namespace Steinberg
