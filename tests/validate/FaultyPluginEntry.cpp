// The fixture module's factory: one audio-effect class, FaultyPlugin.

#include "FaultyPlugin.h"

#include "pluginterfaces/vst/PlugCategories.h"
#include "sdk/base/UpdateHandler.h"
#include "sdk/factory/CPluginFactory.h"
#include "sdk/main/ModuleEntry.h"

#include <mutex>
#include <new>

using namespace Steinberg;

namespace
{

std::mutex factoryLock;
CPluginFactory* factory = nullptr;

} // namespace

bool DeinitModule()
{
    std::lock_guard<std::mutex> guard(factoryLock);
    if (factory)
        factory->release();
    factory = nullptr;
    UpdateHandler::destroyInstance();
    return true;
}

extern "C" SMTG_EXPORT_SYMBOL IPluginFactory* PLUGIN_API GetPluginFactory()
{
    std::lock_guard<std::mutex> guard(factoryLock);
    if (!factory)
    {
        const PFactoryInfo info("Test Fixtures", "https://example.invalid", "fixtures@example.invalid",
                                PFactoryInfo::kUnicode);
        factory = new (std::nothrow) CPluginFactory(info);
        if (!factory)
            return nullptr;
        const TUID cid = SMTG_INLINE_UID(0x46617574, 0x6c747950, 0x6c756769, 0x6e000001);
        const PClassInfo2 classInfo(cid, PClassInfo::kManyInstances, Vst::kVstAudioEffectClass, "FaultyPlugin", 0,
                                    Vst::PlugType::kFx, "", "1.0.0", "VST 3.7.2");
        factory->registerClass(&classInfo, fixture::FaultyPlugin::createInstance);
    }
    factory->addRef();
    return factory;
}
