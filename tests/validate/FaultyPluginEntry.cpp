// The fixture module's factory: one audio-effect class, FaultyPlugin.

#include "FaultyPlugin.h"

#include "pluginterfaces/vst/PlugCategories.h"
#include "sdk/factory/CPluginFactory.h"
#include "sdk/factory/ModuleFactory.h"
#include "sdk/main/ModuleEntry.h"

#include <new>

using namespace Steinberg;

namespace
{

// Registers a single class with kManyInstances. Each instance it creates reads
// FAULTY_PLUGIN_FAULTS afresh in its constructor. Returns null if the factory cannot be allocated.
CPluginFactory* createFactory()
{
    const PFactoryInfo info("Test Fixtures", "https://example.invalid", "fixtures@example.invalid",
                            PFactoryInfo::kUnicode);
    auto* factory = new (std::nothrow) CPluginFactory(info);
    if (!factory)
        return nullptr;
    const TUID cid = SMTG_INLINE_UID(0x46617574, 0x6c747950, 0x6c756769, 0x6e000001);
    const PClassInfo2 classInfo(cid, PClassInfo::kManyInstances, Vst::kVstAudioEffectClass, "FaultyPlugin", 0,
                                Vst::PlugType::kFx, "", "1.0.0", "VST 3.7.2");
    factory->registerClass(&classInfo, fixture::FaultyPlugin::createInstance);
    return factory;
}

// Holds createFactory for the module. GetPluginFactory returns its get() result, and DeinitModule
// calls its unload().
ModuleFactory moduleFactory(createFactory);

} // namespace

bool DeinitModule()
{
    moduleFactory.unload();
    return true;
}

extern "C" SMTG_EXPORT_SYMBOL IPluginFactory* PLUGIN_API GetPluginFactory()
{
    return moduleFactory.get();
}
