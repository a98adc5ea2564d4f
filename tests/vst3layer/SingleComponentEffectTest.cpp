/*
 * Tests TestEffect, one object that serves as both component/processor and edit controller,
 * through the interfaces a host would query. The fixture initializes it with a plain FObject as
 * host context. After each test it terminates the effect and expects both effect and host to drop
 * to zero references, so every interface pointer a test queries must be released first. Case
 * tables cover bus counts and info, speaker arrangements and processing setup. Other tests check
 * that the component and controller views share identity and reference count but keep separate
 * state slots.
 */
#include "MemoryStream.h"
#include "RecordingHandler.h"
#include "TestEffect.h"

#include <gtest/gtest.h>

#include <string>

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace
{

class SingleComponentEffectTest : public ::testing::Test
{
protected:
    // initialize receives the host's FUnknown; a failure is reported, but the test body still
    // runs.
    SingleComponentEffectTest() { EXPECT_EQ(effect->initialize(host->unknownCast()), kResultOk); }
    ~SingleComponentEffectTest() override
    {
        // Terminating before the release lets the effect give back the host reference it took in
        // initialize, so both counts can reach zero.
        effect->terminate();
        EXPECT_EQ(effect->release(), 0u);
        EXPECT_EQ(host->release(), 0u);
    }

    template <typename I> I* query()
    {
        void* obj = nullptr;
        EXPECT_EQ(effect->queryInterface(I::iid, &obj), kResultOk);
        return static_cast<I*>(obj);
    }

    // Both objects start with one reference from new; the destructor expects each release to reach
    // zero.
    FObject* host = new FObject();
    TestEffect* effect = new TestEffect();
};

TEST_F(SingleComponentEffectTest, AnswersTheHostInterfacesWithOneIdentityAndOneCount)
{
    auto* component = query<IComponent>();
    auto* processor = query<IAudioProcessor>();
    auto* controller = query<IEditController>();
    auto* controller2 = query<IEditController2>();
    auto* units = query<IUnitInfo>();
    auto* requirements = query<IProcessContextRequirements>();
    auto* base = query<IPluginBase>();
    // One reference from creation plus one per query: 1 + 7 = 8.
    EXPECT_EQ(effect->getRefCount(), 8u);

    // Every interface answers FUnknown with the same pointer.
    FUnknown* interfaces[] = {component, processor, controller, controller2, units, requirements, base};
    for (FUnknown* i : interfaces)
    {
        void* identity = nullptr;
        ASSERT_EQ(i->queryInterface(FUnknown::iid, &identity), kResultOk);
        EXPECT_EQ(identity, effect->unknownCast());
        // Releasing the identity pointer undoes the reference this query added, keeping the count
        // at 8.
        static_cast<FUnknown*>(identity)->release();
    }
    // The controller answered through its own table still reaches the same object.
    void* back = nullptr;
    // Going from the controller's table back to IComponent yields the same pointer the component
    // query returned.
    ASSERT_EQ(controller->queryInterface(IComponent::iid, &back), kResultOk);
    EXPECT_EQ(back, component);
    static_cast<FUnknown*>(back)->release();

    // Not a connection point: hosts must not connect the object to itself.
    void* connection = reinterpret_cast<void*>(1);
    // The output is preset to a non-null value to show that a failed query clears it.
    EXPECT_EQ(effect->queryInterface(IConnectionPoint::iid, &connection), kNoInterface);
    EXPECT_EQ(connection, nullptr);

    for (FUnknown* i : interfaces)
        i->release();
    // After all seven releases only the creation reference remains.
    EXPECT_EQ(effect->getRefCount(), 1u);
}

TEST_F(SingleComponentEffectTest, ComponentAndControllerStateSlotsAreDistinct)
{
    auto* component = query<IComponent>();
    auto* controller = query<IEditController>();
    // The component state holds this gain; the 8 bytes checked below are the size of one double.
    effect->componentGain = 6.5;

    auto* stream = new MemoryStream();
    EXPECT_EQ(component->getState(stream), kResultOk);
    EXPECT_EQ(stream->bytes.size(), 8u);
    // Controller state calls are not implemented and write nothing, so the size stays 8.
    EXPECT_EQ(controller->getState(stream), kNotImplemented);
    EXPECT_EQ(stream->bytes.size(), 8u);

    effect->componentGain = 0.;
    // Rewinds so setState reads the bytes getState wrote.
    stream->position = 0;
    EXPECT_EQ(controller->setState(stream), kNotImplemented);
    EXPECT_EQ(component->setState(stream), kResultOk);
    EXPECT_EQ(effect->componentGain, 6.5);
    EXPECT_EQ(component->setState(stream), kResultFalse); // nothing left to read
    stream->release();

    // The controller's table reaches the same parameters and view factory.
    EXPECT_EQ(controller->getParameterCount(), 3);
    // A value set through the controller's table is read back through the effect object, so both
    // reach the same parameter.
    EXPECT_EQ(controller->setParamNormalized(TestEffect::kGainId, 0.5), kResultTrue);
    EXPECT_DOUBLE_EQ(effect->getParamNormalized(TestEffect::kGainId), 0.5);
    // The name "editor" yields a view holding one reference, so its release returns 0; a null name
    // yields no view.
    IPlugView* view = controller->createView("editor");
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->release(), 0u);
    EXPECT_EQ(controller->createView(nullptr), nullptr);

    component->release();
    controller->release();
}

TEST_F(SingleComponentEffectTest, InitializeTwiceAndTerminateTwice)
{
    // Ardour initializes again through the controller; the second call changes nothing.
    auto* controller = query<IEditController>();
    // A second initialize returns kResultFalse and leaves the parameters and buses from the first
    // call in place.
    EXPECT_EQ(controller->initialize(host->unknownCast()), kResultFalse);
    EXPECT_EQ(effect->getParameterCount(), 3);
    EXPECT_EQ(effect->getBusCount(kAudio, kInput), 1);

    auto* handler = new RecordingHandler();
    // Setting and then clearing the handler must leave no reference on it, so the handler's own
    // release later reaches 0.
    EXPECT_EQ(controller->setComponentHandler(handler), kResultOk);
    EXPECT_EQ(controller->setComponentHandler(nullptr), kResultOk);

    // Terminating through both tables empties parameters, buses and program lists and gives back
    // the host reference.
    EXPECT_EQ(controller->terminate(), kResultOk);
    EXPECT_EQ(effect->terminate(), kResultOk);
    EXPECT_EQ(effect->getParameterCount(), 0);
    EXPECT_EQ(effect->getBusCount(kAudio, kInput), 0);
    EXPECT_EQ(effect->getProgramListCount(), 0);
    EXPECT_EQ(host->getRefCount(), 1u);
    EXPECT_EQ(handler->release(), 0u);
    controller->release();
}

TEST_F(SingleComponentEffectTest, BusInformationAndActivation)
{
    struct Case
    {
        MediaType type;
        BusDirection dir;
        int32 count;
        int32 channels;
        const char16_t* name;
    };
    // The event output has no bus; its row only checks that index 0 is rejected.
    const Case cases[] = {
        {kAudio, kInput, 1, 2, u"Stereo Input"},
        {kAudio, kOutput, 1, 2, u"Stereo Output"},
        {kEvent, kInput, 1, 16, u"Event Input"},
        {kEvent, kOutput, 0, 0, nullptr},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(effect->getBusCount(c.type, c.dir), c.count);
        BusInfo info{};
        if (c.count > 0)
        {
            ASSERT_EQ(effect->getBusInfo(c.type, c.dir, 0, info), kResultTrue);
            EXPECT_EQ(info.mediaType, c.type);
            EXPECT_EQ(info.direction, c.dir);
            EXPECT_EQ(info.channelCount, c.channels);
            EXPECT_EQ(std::u16string(info.name), c.name);
            EXPECT_EQ(info.busType, kMain);
            EXPECT_EQ(info.flags, static_cast<uint32>(BusInfo::kDefaultActive));
        }
        // An index equal to the count is the first invalid one.
        EXPECT_EQ(effect->getBusInfo(c.type, c.dir, c.count, info), kInvalidArgument);
        EXPECT_EQ(effect->getBusInfo(c.type, c.dir, -1, info), kInvalidArgument);
    }
    // Unknown media type 7 and direction 5 give no buses and an invalid-argument result.
    EXPECT_EQ(effect->getBusCount(7, kInput), 0);
    BusInfo info{};
    EXPECT_EQ(effect->getBusInfo(7, kInput, 0, info), kInvalidArgument);
    EXPECT_EQ(effect->getBusInfo(kAudio, 5, 0, info), kInvalidArgument);

    // Buses start inactive, whatever their flags say.
    BusList* inputs = effect->getBusList(kAudio, kInput);
    ASSERT_NE(inputs, nullptr);
    EXPECT_FALSE(inputs->getBus(0)->isActive());
    // activateBus takes 1 or 0 as the state; the event bus accepts deactivation too.
    EXPECT_EQ(effect->activateBus(kAudio, kInput, 0, 1), kResultTrue);
    EXPECT_TRUE(inputs->getBus(0)->isActive());
    EXPECT_EQ(effect->activateBus(kEvent, kInput, 0, 0), kResultTrue);
    EXPECT_EQ(effect->activateBus(kAudio, kInput, 1, 1), kInvalidArgument);
    EXPECT_EQ(effect->activateBus(kAudio, kInput, -1, 1), kInvalidArgument);
}

TEST_F(SingleComponentEffectTest, BusArrangementsRoundTrip)
{
    struct Case
    {
        std::vector<SpeakerArrangement> ins, outs;
        tresult result;
        SpeakerArrangement inAfter, outAfter;
    };
    // Arrangements apply in order to the existing buses and persist from case to case, so the
    // third case, which passes no inputs, keeps the input's 5.1. A rejected call changes neither
    // side.
    const Case cases[] = {
        {{SpeakerArr::kMono}, {SpeakerArr::kMono}, kResultTrue, SpeakerArr::kMono, SpeakerArr::kMono},
        {{SpeakerArr::k51}, {}, kResultTrue, SpeakerArr::k51, SpeakerArr::kMono}, // stored without checks
        {{}, {SpeakerArr::kStereo}, kResultTrue, SpeakerArr::k51, SpeakerArr::kStereo}, // fewer than buses
        {{SpeakerArr::kStereo, SpeakerArr::kStereo},
         {SpeakerArr::kStereo},
         kResultFalse,
         SpeakerArr::k51,
         SpeakerArr::kStereo}, // more arrangements than buses
    };
    for (const Case& c : cases)
    {
        std::vector<SpeakerArrangement> ins = c.ins, outs = c.outs;
        EXPECT_EQ(effect->setBusArrangements(ins.data(), int32(ins.size()), outs.data(), int32(outs.size())),
                  c.result);
        SpeakerArrangement in = 0, out = 0;
        ASSERT_EQ(effect->getBusArrangement(kInput, 0, in), kResultTrue);
        ASSERT_EQ(effect->getBusArrangement(kOutput, 0, out), kResultTrue);
        EXPECT_EQ(in, c.inAfter);
        EXPECT_EQ(out, c.outAfter);
    }
    BusInfo info{};
    effect->getBusInfo(kAudio, kInput, 0, info);
    // The channel count follows the stored arrangement, so the input bus now reports six channels.
    EXPECT_EQ(info.channelCount, 6); // 5.1

    SpeakerArrangement arr = 0;
    // A negative count, or a null array with a nonzero count, is rejected.
    EXPECT_EQ(effect->setBusArrangements(nullptr, -1, nullptr, 0), kInvalidArgument);
    EXPECT_EQ(effect->setBusArrangements(nullptr, 1, nullptr, 0), kInvalidArgument);
    EXPECT_EQ(effect->getBusArrangement(kInput, 1, arr), kInvalidArgument);
    EXPECT_EQ(effect->getBusArrangement(kOutput, -1, arr), kInvalidArgument);
    // 3 is neither kInput nor kOutput.
    EXPECT_EQ(effect->getBusArrangement(3, 0, arr), kInvalidArgument);
}

TEST_F(SingleComponentEffectTest, ProcessingSetupAndDefaults)
{
    EXPECT_EQ(effect->canProcessSampleSize(kSample32), kResultTrue);
    EXPECT_EQ(effect->canProcessSampleSize(kSample64), kResultFalse);

    // setupProcessing refuses 64-bit samples, matching canProcessSampleSize.
    ProcessSetup setup{kRealtime, kSample64, 512, 48000.};
    EXPECT_EQ(effect->setupProcessing(setup), kResultFalse);
    setup = {kOffline, kSample32, 512, 96000.};
    EXPECT_EQ(effect->setupProcessing(setup), kResultOk);

    ProcessData data;
    // Without further setup, process and setProcessing answer kNotImplemented while setActive
    // succeeds.
    EXPECT_EQ(effect->process(data), kNotImplemented);
    EXPECT_EQ(effect->setProcessing(1), kNotImplemented);
    EXPECT_EQ(effect->setActive(1), kResultOk);
    EXPECT_EQ(effect->getLatencySamples(), 0u);
    EXPECT_EQ(effect->getTailSamples(), kNoTail);
    EXPECT_EQ(effect->getProcessContextRequirements(), 0u);
    TUID cid;
    EXPECT_EQ(effect->getControllerClassId(cid), kNotImplemented);
    EXPECT_EQ(effect->setIoMode(kSimple), kNotImplemented);
    RoutingInfo in{}, out{};
    EXPECT_EQ(effect->getRoutingInfo(in, out), kNotImplemented);
}

TEST(ProcessContextRequirements, FlagsBuilder)
{
    Vst::ProcessContextRequirements requirements;
    // Each need call sets one bit and returns the builder, so the calls chain; the object converts
    // to its flag word.
    requirements.needTempo().needTimeSignature();
    // Tempo and time signature set bits 0x40 and 0x80.
    EXPECT_EQ(uint32(requirements), 0x40u | 0x80u);
    // Transport state adds 0x400: 0x40 + 0x80 + 0x400 = 0x4C0.
    EXPECT_EQ(requirements.needTransportState().getFlags(), 0x4C0u);
}

} // namespace
