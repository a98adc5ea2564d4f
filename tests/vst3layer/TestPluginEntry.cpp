// Factory entry of the test plug-in module that Ardour's scanner loads.

#include "TestEffect.h"

#include "pluginterfaces/vst/PlugCategories.h"
#include "pluginterfaces/vst/VstVersion.h"
#include "sdk/base/FUID.h"
#include "sdk/factory/CPluginFactory.h"

using namespace Steinberg;

extern "C" SMTG_EXPORT_SYMBOL IPluginFactory* PLUGIN_API GetPluginFactory()
{
    // Later calls return the same factory with one more reference, so each caller owns a reference
    // to release.
    if (gPluginFactory)
    {
        gPluginFactory->addRef();
        return gPluginFactory;
    }
    // The first call builds the factory with the Unicode flag and registers a single effect class.
    gPluginFactory = new CPluginFactory(PFactoryInfo("Layer Test Vendor", "https://example.org/layer",
                                                     "layer@example.org", PFactoryInfo::kUnicode));
    const FUID cid(0x4C617965, 0x72546573, 0x74456666, 0x65637401);
    // Many instances are allowed, with the audio effect category and the Fx subcategory.
    PClassInfo2 info(cid.getData(), PClassInfo::kManyInstances, Vst::kVstAudioEffectClass,
                     "Layer Test Effect", 0, Vst::PlugType::kFx, "", "1.0.0.001", Vst::kVstVersionString);
    gPluginFactory->registerClass(&info, TestEffect::create);
    return gPluginFactory;
}
