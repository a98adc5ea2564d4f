#pragma once

#include "sdk/factory/CPluginFactory.h"

#include <mutex>

namespace Steinberg
{

// The one class factory of a plug-in module: made by the module's own function on the first
// request and held (one reference of the module's own) until the module is unloaded, so every
// caller gets the same factory. A module keeps one as a global and answers its entry points
// with it:
//
//     bool DeinitModule() { moduleFactory.unload(); return true; }
//     extern "C" SMTG_EXPORT_SYMBOL IPluginFactory* PLUGIN_API GetPluginFactory()
//     { return moduleFactory.get(); }
class ModuleFactory
{
public:
    // Makes the factory with its classes registered; null when it cannot.
    using CreateFunction = CPluginFactory* (*)();

    explicit ModuleFactory(CreateFunction create) : createFactory(create) {}
    ModuleFactory(const ModuleFactory&) = delete;
    ModuleFactory& operator=(const ModuleFactory&) = delete;

    // The factory with one reference for the caller, made on the first call; null when it could
    // not be made (a later call tries again).
    IPluginFactory* get();
    // Lets go of the module's reference and of the update handler (for the module-exit hook).
    void unload();

private:
    std::mutex lock;
    CreateFunction createFactory;
    CPluginFactory* factory = nullptr;
};

} // namespace Steinberg
