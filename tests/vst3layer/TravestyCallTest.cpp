// Drives a factory and a single-component effect through travesty's C function tables, the
// way a plain-C host would: every call lands in the slot travesty expects.

#include "MemoryStream.h"
#include "TestEffect.h"
#include "TravestyProbe.h"

#include "pluginterfaces/vst/PlugCategories.h"
#include "pluginterfaces/vst/VstVersion.h"
#include "sdk/base/FUID.h"
#include "sdk/factory/CPluginFactory.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace
{

// Class id registered in the fixture and passed to createInstance; it only has to match itself.
const FUID kCid(0xA1B2C3D4, 0x11112222, 0x33334444, 0x55556666);

// Hands a TUID's 16 bytes to the C helpers, which take ids as plain bytes.
const uint8_t* bytes(const TUID& id)
{
    return reinterpret_cast<const uint8_t*>(id);
}

class TravestyCallTest : public ::testing::Test
{
protected:
    // Each test gets a fresh factory with one class, built by TestEffect::create.
    TravestyCallTest()
    {
        PClassInfo2 info(kCid.getData(), PClassInfo::kManyInstances, kVstAudioEffectClass, "Travesty Effect",
                         0, PlugType::kFx, "", "1.0", kVstVersionString);
        factory->registerClass(&info, TestEffect::create);
    }
    // Expects the factory's last reference to go here, so no call in a test may leave an extra
    // one.
    ~TravestyCallTest() override { EXPECT_EQ(travestyRelease(static_cast<IPluginFactory*>(factory)), 0u); }

    // One pointer serves the factory, factory 2 and factory 3 tables, since each derived table
    // starts with its base's slots.
    void* factoryPtr() { return static_cast<IPluginFactory3*>(factory); }

    CPluginFactory* factory = new CPluginFactory(PFactoryInfo("C Vendor", "", "", PFactoryInfo::kUnicode));
};

TEST_F(TravestyCallTest, FactoryTables)
{
    char vendor[64];
    int32_t flags = 0;
    // The factory was built with kUnicode, and that flag reads back as 16.
    EXPECT_EQ(travestyFactoryInfo(factoryPtr(), vendor, &flags), kResultOk);
    EXPECT_STREQ(vendor, "C Vendor");
    EXPECT_EQ(flags, 16);
    EXPECT_EQ(travestyFactoryCountClasses(factoryPtr()), 1);

    char category[32], name[64], subCategories[128];
    EXPECT_EQ(travestyFactoryClassInfo(factoryPtr(), 0, category, name), kResultOk);
    EXPECT_STREQ(category, "Audio Module Class");
    EXPECT_STREQ(name, "Travesty Effect");
    EXPECT_EQ(travestyFactoryClassInfo2(factoryPtr(), 0, subCategories), kResultOk);
    EXPECT_STREQ(subCategories, "Fx");
    int16_t wide[64];
    // Travesty Effect has 15 characters, so index 14 holds its final t and index 15 the
    // terminator.
    EXPECT_EQ(travestyFactoryClassInfoUnicode(factoryPtr(), 0, wide), kResultOk);
    EXPECT_EQ(wide[0], 'T');
    EXPECT_EQ(wide[14], 't');
    EXPECT_EQ(wide[15], 0);
}

TEST_F(TravestyCallTest, EffectTables)
{
    void* component = nullptr;
    ASSERT_EQ(travestyFactoryCreateInstance(factoryPtr(), bytes(kCid.getData()), bytes(IComponent::iid),
                                            &component),
              kResultOk);
    auto* host = new FObject();
    // The host context is a plain FObject, because initialize only needs an FUnknown.
    EXPECT_EQ(travestyComponentInitialize(component, host->unknownCast()), kResultOk);

    // Component slots.
    EXPECT_EQ(travestyComponentBusCount(component, kAudio, kOutput), 1);
    EXPECT_EQ(travestyComponentBusCount(component, kEvent, kInput), 1);
    int32_t channels = 0;
    // The event bus reports the 16 channels given to addEventInput.
    EXPECT_EQ(travestyComponentBusChannels(component, kEvent, kInput, 0, &channels), kResultTrue);
    EXPECT_EQ(channels, 16);

    // Processor slots.
    void* processor = nullptr;
    ASSERT_EQ(travestyQueryInterface(component, bytes(IAudioProcessor::iid), &processor), kResultOk);
    uint64_t arr = 0;
    EXPECT_EQ(travestyProcessorGetBusArrangement(processor, kInput, 0, &arr), kResultTrue);
    EXPECT_EQ(arr, SpeakerArr::kStereo);
    // Only 32-bit samples are expected to be accepted.
    EXPECT_EQ(travestyProcessorSetupProcessing(processor, kSample64, 256, 48000.), kResultFalse);
    EXPECT_EQ(travestyProcessorSetupProcessing(processor, kSample32, 256, 48000.), kResultOk);
    EXPECT_EQ(travestyProcessorTailSamples(processor), kNoTail);
    // The zero-filled process data carries no buses and no samples, and the call is expected to
    // answer kNotImplemented.
    EXPECT_EQ(travestyProcessorProcessEmpty(processor), kNotImplemented);

    // Controller slots, including the distinct state pair.
    void* controller = nullptr;
    // The controller comes from the same single-component object as the component, so it is
    // already initialized.
    ASSERT_EQ(travestyQueryInterface(component, bytes(IEditController::iid), &controller), kResultOk);
    EXPECT_EQ(travestyComponentInitialize(controller, host->unknownCast()),
              kResultFalse); // second initialize
    auto* stream = new MemoryStream();
    EXPECT_EQ(travestyComponentGetState(component, static_cast<IBStream*>(stream)), kResultOk);
    EXPECT_EQ(travestyControllerGetState(controller, static_cast<IBStream*>(stream)), kNotImplemented);
    // Rewinds so that the component's setState reads the double its getState wrote; the controller
    // calls wrote nothing.
    stream->position = 0;
    EXPECT_EQ(travestyControllerSetState(controller, static_cast<IBStream*>(stream)), kNotImplemented);
    EXPECT_EQ(travestyComponentSetState(component, static_cast<IBStream*>(stream)), kResultOk);
    stream->release();

    // The three parameters are Gain, Mode and the program-change parameter.
    EXPECT_EQ(travestyControllerParameterCount(controller), 3);
    uint32_t id = 0;
    EXPECT_EQ(travestyControllerParameterId(controller, 0, &id), kResultTrue);
    EXPECT_EQ(id, TestEffect::kGainId);
    // Index 3 is one past the last parameter.
    EXPECT_EQ(travestyControllerParameterId(controller, 3, &id), kResultFalse);
    // Gain spans 0 to 10, so 0.5 maps to 0 + 0.5 * 10 = 5.
    EXPECT_DOUBLE_EQ(travestyControllerNormalizedToPlain(controller, TestEffect::kGainId, 0.5), 5.);
    EXPECT_EQ(travestyControllerSetNormalized(controller, TestEffect::kGainId, 0.75), kResultTrue);
    EXPECT_DOUBLE_EQ(travestyControllerGetNormalized(controller, TestEffect::kGainId), 0.75);

    // Unit info slots.
    void* units = nullptr;
    ASSERT_EQ(travestyQueryInterface(controller, bytes(IUnitInfo::iid), &units), kResultOk);
    EXPECT_EQ(travestyUnitProgramListCount(units), 1);
    int16_t programName[128];
    // Program 0 of the list is Factory Preset.
    EXPECT_EQ(travestyUnitProgramName(units, TestEffect::kListId, 0, programName), kResultTrue);
    EXPECT_EQ(programName[0], 'F');
    // The list holds two programs, so index 5 fails.
    EXPECT_EQ(travestyUnitProgramName(units, TestEffect::kListId, 5, programName), kResultFalse);

    // View slots.
    void* view = travestyControllerCreateView(controller, "editor");
    ASSERT_NE(view, nullptr);
    // A null view name yields no view.
    EXPECT_EQ(travestyControllerCreateView(controller, nullptr), nullptr);
    EXPECT_EQ(travestyViewPlatformTypeSupported(view, "X11EmbedWindowID"), kResultOk);
    int32_t width = 0, height = 0;
    EXPECT_EQ(travestyViewGetSize(view, &width, &height), kResultTrue);
    EXPECT_EQ(width, 300);
    EXPECT_EQ(height, 200);
    // The test holds the only reference to the view.
    EXPECT_EQ(travestyRelease(view), 0u);

    // Tear-down as Ardour does it: terminate through both pointers, release each reference.
    EXPECT_EQ(travestyComponentTerminate(controller), kResultOk);
    // Each interface pointer obtained by queryInterface carries its own reference, which is
    // released here.
    travestyRelease(units);
    travestyRelease(controller);
    travestyRelease(processor);
    EXPECT_EQ(travestyComponentTerminate(component), kResultOk);
    // Once every other reference is released, the component's last release must bring the count to
    // 0.
    EXPECT_EQ(travestyRelease(component), 0u);
    // The effect must have dropped the host context by now, leaving only the test's reference.
    EXPECT_EQ(host->release(), 0u);
}

} // namespace
