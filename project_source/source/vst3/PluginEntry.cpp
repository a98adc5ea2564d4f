// The module's class factory and its one audio-effect class.

#include "PluginCore.h"
#include "pluginterfaces/vst/PlugCategories.h"
#include "sdk/base/FUID.h"
#include "sdk/factory/CPluginFactory.h"
#include "sdk/factory/ModuleFactory.h"
#include "sdk/main/ModuleEntry.h"
#include "vst3/VST3Plugin.h"

#include <new>

using namespace Steinberg;

namespace
{

// Version strings written into the class info that registerClass receives.
constexpr const char* classVersion = "1.0.0.001";
constexpr const char* sdkVersion = "VST 3.7.2";

CPluginFactory* createFactory()
{
    using Core = PluginCore;
    // Vendor name, URL and e-mail come from the core's static accessors, and the factory reports
    // its strings as Unicode.
    const PFactoryInfo factoryInfo(Core::getVendorName(), Core::getVendorURL(), Core::getVendorEmail(),
                                   PFactoryInfo::kUnicode);
    // Allocation failure gives a null factory, which GetPluginFactory then hands to the host.
    auto* newFactory = new (std::nothrow) CPluginFactory(factoryInfo);
    if (!newFactory)
        return nullptr;

    FUID classId;
    // The class id is kept as registry text and converted to the binary TUID the class info needs.
    classId.fromRegistryString(Core::getClassIdText());
    TUID cid;
    classId.toTUID(cid);
    const char* subCategories =
        Core::getPluginType() == 0 ? Vst::PlugType::kFx : Vst::PlugType::kInstrumentSynth;
    const PClassInfo2 classInfo(cid, PClassInfo::kManyInstances, Vst::kVstAudioEffectClass,
                                Core::getShortPluginName(), 0, subCategories, "", classVersion, sdkVersion);
    newFactory->registerClass(&classInfo, Vst::Quillon::VST3Plugin::createInstance);
    return newFactory;
}

// Made by the first GetPluginFactory and held until the module is unloaded.
ModuleFactory moduleFactory(createFactory);

} // namespace

bool DeinitModule()
{
    // Releases the factory made by the first GetPluginFactory.
    moduleFactory.unload();
    return true;
}

extern "C" SMTG_EXPORT_SYMBOL IPluginFactory* PLUGIN_API GetPluginFactory()
{
    return moduleFactory.get();
}
