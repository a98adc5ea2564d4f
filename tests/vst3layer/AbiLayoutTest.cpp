// The layer's ids, structure layouts and vtable slots against travesty and the ABI facts.

#include "TravestyProbe.h"

#include "pluginterfaces/base/IPluginFactory.h"
#include "pluginterfaces/base/IUpdateHandler.h"
#include "pluginterfaces/gui/IPlugFrame.h"
#include "pluginterfaces/gui/IPlugView.h"
#include "pluginterfaces/gui/IPlugViewContentScaleSupport.h"
#include "pluginterfaces/gui/IRunLoop.h"
#include "pluginterfaces/vst/Event.h"
#include "pluginterfaces/vst/IAudioProcessor.h"
#include "pluginterfaces/vst/IComponent.h"
#include "pluginterfaces/vst/IComponentHandler2.h"
#include "pluginterfaces/vst/IConnectionPoint.h"
#include "pluginterfaces/vst/IEditController.h"
#include "pluginterfaces/vst/IEditController2.h"
#include "pluginterfaces/vst/IEventList.h"
#include "pluginterfaces/vst/IHostApplication.h"
#include "pluginterfaces/vst/IMidiMapping.h"
#include "pluginterfaces/vst/IParameterChanges.h"
#include "pluginterfaces/vst/IPlugInterfaceSupport.h"
#include "pluginterfaces/vst/IProcessContextRequirements.h"
#include "pluginterfaces/vst/IUnitHandler.h"
#include "pluginterfaces/vst/IUnitInfo.h"
#include "pluginterfaces/vst/ProcessContext.h"
#include "sdk/base/FUID.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <map>
#include <string>
#include <type_traits>

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace
{

// Vtable slot of a virtual member function, read from its Itanium pointer-to-member
// representation (vtable byte offset + 1).
template <typename PMF> long long slotOf(PMF pmf)
{
    // Mirrors the two words of a member-function pointer: ptr, which for a virtual function holds
    // the vtable byte offset plus one, and adj, the this-adjustment, which is unused here.
    struct
    {
        uintptr_t ptr;
        ptrdiff_t adj;
    } rep;
    // Guarantees the two-word form, so the memcpy copies exactly the pointer's bytes. memcpy reads
    // the representation without type-punning.
    static_assert(sizeof(pmf) == sizeof(rep));
    std::memcpy(&rep, &pmf, sizeof(rep));
    // An odd ptr marks a virtual function. A non-virtual member's ptr is a function address, and
    // function addresses are even.
    EXPECT_EQ(rep.ptr % 2, 1u) << "not a virtual function";
    // With 8-byte pointers, slot 3 is stored as 3*8 + 1 = 25, and (25 - 1) / 8 gives back 3.
    return static_cast<long long>((rep.ptr - 1) / sizeof(void*));
}

// One named layout fact. Keys follow the forms "sizeof T", "T.field" and "slot I.method", and must
// spell exactly the keys the travesty probe uses, because lookup is by string.
struct Fact
{
    const char* key;
    long long value;
};

#define SIZE(key, T) {key, static_cast<long long>(sizeof(T))},
#define OFF(key, T, field) {key, static_cast<long long>(offsetof(T, field))},
#define SLOT(key, pmf) {key, slotOf(pmf)},

// Gathers every size, field offset and vtable slot of this layer into a map keyed like travesty's
// facts. Order in the table does not matter, since the test looks facts up by key.
std::map<std::string, long long> layerFacts()
{
    // Size and offset entries cover the factory info, processing, event, bus, parameter, unit and
    // view structures. The slot entries cover every method of each interface used here, so a
    // reordered or missing virtual method changes some slot value.
    const Fact facts[] = {
        // clang-format off
        SIZE("sizeof PFactoryInfo", PFactoryInfo)
        OFF("PFactoryInfo.url", PFactoryInfo, url)
        OFF("PFactoryInfo.email", PFactoryInfo, email)
        OFF("PFactoryInfo.flags", PFactoryInfo, flags)
        SIZE("sizeof PClassInfo", PClassInfo)
        OFF("PClassInfo.cardinality", PClassInfo, cardinality)
        OFF("PClassInfo.category", PClassInfo, category)
        OFF("PClassInfo.name", PClassInfo, name)
        SIZE("sizeof PClassInfo2", PClassInfo2)
        OFF("PClassInfo2.classFlags", PClassInfo2, classFlags)
        OFF("PClassInfo2.subCategories", PClassInfo2, subCategories)
        OFF("PClassInfo2.vendor", PClassInfo2, vendor)
        OFF("PClassInfo2.version", PClassInfo2, version)
        OFF("PClassInfo2.sdkVersion", PClassInfo2, sdkVersion)
        SIZE("sizeof PClassInfoW", PClassInfoW)
        OFF("PClassInfoW.name", PClassInfoW, name)
        OFF("PClassInfoW.classFlags", PClassInfoW, classFlags)
        OFF("PClassInfoW.subCategories", PClassInfoW, subCategories)
        OFF("PClassInfoW.vendor", PClassInfoW, vendor)
        OFF("PClassInfoW.version", PClassInfoW, version)
        OFF("PClassInfoW.sdkVersion", PClassInfoW, sdkVersion)

        SIZE("sizeof ProcessSetup", ProcessSetup)
        OFF("ProcessSetup.maxSamplesPerBlock", ProcessSetup, maxSamplesPerBlock)
        OFF("ProcessSetup.sampleRate", ProcessSetup, sampleRate)
        SIZE("sizeof AudioBusBuffers", AudioBusBuffers)
        OFF("AudioBusBuffers.silenceFlags", AudioBusBuffers, silenceFlags)
        OFF("AudioBusBuffers.channelBuffers32", AudioBusBuffers, channelBuffers32)
        SIZE("sizeof ProcessData", ProcessData)
        OFF("ProcessData.numSamples", ProcessData, numSamples)
        OFF("ProcessData.numOutputs", ProcessData, numOutputs)
        OFF("ProcessData.inputs", ProcessData, inputs)
        OFF("ProcessData.outputs", ProcessData, outputs)
        OFF("ProcessData.inputParameterChanges", ProcessData, inputParameterChanges)
        OFF("ProcessData.outputParameterChanges", ProcessData, outputParameterChanges)
        OFF("ProcessData.inputEvents", ProcessData, inputEvents)
        OFF("ProcessData.outputEvents", ProcessData, outputEvents)
        OFF("ProcessData.processContext", ProcessData, processContext)
        SIZE("sizeof ProcessContext", ProcessContext)
        OFF("ProcessContext.sampleRate", ProcessContext, sampleRate)
        OFF("ProcessContext.projectTimeSamples", ProcessContext, projectTimeSamples)
        OFF("ProcessContext.systemTime", ProcessContext, systemTime)
        OFF("ProcessContext.continousTimeSamples", ProcessContext, continousTimeSamples)
        OFF("ProcessContext.projectTimeMusic", ProcessContext, projectTimeMusic)
        OFF("ProcessContext.barPositionMusic", ProcessContext, barPositionMusic)
        OFF("ProcessContext.cycleStartMusic", ProcessContext, cycleStartMusic)
        OFF("ProcessContext.cycleEndMusic", ProcessContext, cycleEndMusic)
        OFF("ProcessContext.tempo", ProcessContext, tempo)
        OFF("ProcessContext.timeSigNumerator", ProcessContext, timeSigNumerator)
        OFF("ProcessContext.timeSigDenominator", ProcessContext, timeSigDenominator)
        OFF("ProcessContext.chord", ProcessContext, chord)
        OFF("ProcessContext.smpteOffsetSubframes", ProcessContext, smpteOffsetSubframes)
        OFF("ProcessContext.frameRate", ProcessContext, frameRate)
        OFF("ProcessContext.samplesToNextClock", ProcessContext, samplesToNextClock)
        SIZE("sizeof Chord", Chord)
        OFF("Chord.chordMask", Chord, chordMask)
        SIZE("sizeof FrameRate", FrameRate)
        OFF("FrameRate.flags", FrameRate, flags)

        SIZE("sizeof Event", Event)
        OFF("Event.ppqPosition", Event, ppqPosition)
        OFF("Event.flags", Event, flags)
        OFF("Event.type", Event, type)
        OFF("Event.noteOn", Event, noteOn)
        SIZE("sizeof NoteOnEvent", NoteOnEvent)
        OFF("NoteOnEvent.tuning", NoteOnEvent, tuning)
        OFF("NoteOnEvent.velocity", NoteOnEvent, velocity)
        OFF("NoteOnEvent.length", NoteOnEvent, length)
        OFF("NoteOnEvent.noteId", NoteOnEvent, noteId)
        SIZE("sizeof NoteOffEvent", NoteOffEvent)
        OFF("NoteOffEvent.velocity", NoteOffEvent, velocity)
        OFF("NoteOffEvent.noteId", NoteOffEvent, noteId)
        OFF("NoteOffEvent.tuning", NoteOffEvent, tuning)
        SIZE("sizeof DataEvent", DataEvent)
        OFF("DataEvent.bytes", DataEvent, bytes)
        SIZE("sizeof PolyPressureEvent", PolyPressureEvent)
        OFF("PolyPressureEvent.pressure", PolyPressureEvent, pressure)
        OFF("PolyPressureEvent.noteId", PolyPressureEvent, noteId)
        SIZE("sizeof NoteExpressionValueEvent", NoteExpressionValueEvent)
        OFF("NoteExpressionValueEvent.value", NoteExpressionValueEvent, value)
        SIZE("sizeof ChordEvent", ChordEvent)
        OFF("ChordEvent.textLen", ChordEvent, textLen)
        OFF("ChordEvent.text", ChordEvent, text)
        SIZE("sizeof ScaleEvent", ScaleEvent)
        OFF("ScaleEvent.textLen", ScaleEvent, textLen)
        OFF("ScaleEvent.text", ScaleEvent, text)
        SIZE("sizeof LegacyMIDICCOutEvent", LegacyMIDICCOutEvent)
        OFF("LegacyMIDICCOutEvent.value2", LegacyMIDICCOutEvent, value2)

        SIZE("sizeof BusInfo", BusInfo)
        OFF("BusInfo.channelCount", BusInfo, channelCount)
        OFF("BusInfo.name", BusInfo, name)
        OFF("BusInfo.busType", BusInfo, busType)
        OFF("BusInfo.flags", BusInfo, flags)
        SIZE("sizeof RoutingInfo", RoutingInfo)
        OFF("RoutingInfo.channel", RoutingInfo, channel)
        SIZE("sizeof ParameterInfo", ParameterInfo)
        OFF("ParameterInfo.title", ParameterInfo, title)
        OFF("ParameterInfo.shortTitle", ParameterInfo, shortTitle)
        OFF("ParameterInfo.units", ParameterInfo, units)
        OFF("ParameterInfo.stepCount", ParameterInfo, stepCount)
        OFF("ParameterInfo.defaultNormalizedValue", ParameterInfo, defaultNormalizedValue)
        OFF("ParameterInfo.unitId", ParameterInfo, unitId)
        OFF("ParameterInfo.flags", ParameterInfo, flags)
        SIZE("sizeof UnitInfo", UnitInfo)
        OFF("UnitInfo.name", UnitInfo, name)
        OFF("UnitInfo.programListId", UnitInfo, programListId)
        SIZE("sizeof ProgramListInfo", ProgramListInfo)
        OFF("ProgramListInfo.name", ProgramListInfo, name)
        OFF("ProgramListInfo.programCount", ProgramListInfo, programCount)
        SIZE("sizeof ViewRect", ViewRect)
        OFF("ViewRect.bottom", ViewRect, bottom)

        // The remaining fields.
        OFF("PFactoryInfo.vendor", PFactoryInfo, vendor)
        OFF("PClassInfo.cid", PClassInfo, cid)
        OFF("PClassInfo2.cid", PClassInfo2, cid)
        OFF("PClassInfo2.cardinality", PClassInfo2, cardinality)
        OFF("PClassInfo2.category", PClassInfo2, category)
        OFF("PClassInfo2.name", PClassInfo2, name)
        OFF("PClassInfoW.cid", PClassInfoW, cid)
        OFF("PClassInfoW.cardinality", PClassInfoW, cardinality)
        OFF("PClassInfoW.category", PClassInfoW, category)
        OFF("ProcessSetup.processMode", ProcessSetup, processMode)
        OFF("ProcessSetup.symbolicSampleSize", ProcessSetup, symbolicSampleSize)
        OFF("AudioBusBuffers.numChannels", AudioBusBuffers, numChannels)
        OFF("AudioBusBuffers.channelBuffers64", AudioBusBuffers, channelBuffers64)
        OFF("ProcessData.processMode", ProcessData, processMode)
        OFF("ProcessData.symbolicSampleSize", ProcessData, symbolicSampleSize)
        OFF("ProcessData.numInputs", ProcessData, numInputs)
        OFF("ProcessContext.state", ProcessContext, state)
        OFF("Chord.keyNote", Chord, keyNote)
        OFF("Chord.rootNote", Chord, rootNote)
        OFF("FrameRate.framesPerSecond", FrameRate, framesPerSecond)
        OFF("Event.busIndex", Event, busIndex)
        OFF("Event.sampleOffset", Event, sampleOffset)
        OFF("Event.noteOff", Event, noteOff)
        OFF("Event.data", Event, data)
        OFF("Event.polyPressure", Event, polyPressure)
        OFF("Event.noteExpressionValue", Event, noteExpressionValue)
        OFF("Event.chord", Event, chord)
        OFF("Event.scale", Event, scale)
        OFF("Event.midiCCOut", Event, midiCCOut)
        OFF("NoteOnEvent.channel", NoteOnEvent, channel)
        OFF("NoteOnEvent.pitch", NoteOnEvent, pitch)
        OFF("NoteOffEvent.channel", NoteOffEvent, channel)
        OFF("NoteOffEvent.pitch", NoteOffEvent, pitch)
        OFF("DataEvent.size", DataEvent, size)
        OFF("DataEvent.type", DataEvent, type)
        OFF("PolyPressureEvent.channel", PolyPressureEvent, channel)
        OFF("PolyPressureEvent.pitch", PolyPressureEvent, pitch)
        OFF("NoteExpressionValueEvent.typeId", NoteExpressionValueEvent, typeId)
        OFF("NoteExpressionValueEvent.noteId", NoteExpressionValueEvent, noteId)
        OFF("ChordEvent.root", ChordEvent, root)
        OFF("ChordEvent.bassNote", ChordEvent, bassNote)
        OFF("ChordEvent.mask", ChordEvent, mask)
        OFF("ScaleEvent.root", ScaleEvent, root)
        OFF("ScaleEvent.mask", ScaleEvent, mask)
        OFF("LegacyMIDICCOutEvent.controlNumber", LegacyMIDICCOutEvent, controlNumber)
        OFF("LegacyMIDICCOutEvent.channel", LegacyMIDICCOutEvent, channel)
        OFF("LegacyMIDICCOutEvent.value", LegacyMIDICCOutEvent, value)
        OFF("BusInfo.mediaType", BusInfo, mediaType)
        OFF("BusInfo.direction", BusInfo, direction)
        OFF("RoutingInfo.mediaType", RoutingInfo, mediaType)
        OFF("RoutingInfo.busIndex", RoutingInfo, busIndex)
        OFF("ParameterInfo.id", ParameterInfo, id)
        OFF("UnitInfo.id", UnitInfo, id)
        OFF("UnitInfo.parentUnitId", UnitInfo, parentUnitId)
        OFF("ProgramListInfo.id", ProgramListInfo, id)
        OFF("ViewRect.left", ViewRect, left)
        OFF("ViewRect.top", ViewRect, top)
        OFF("ViewRect.right", ViewRect, right)

        SLOT("slot FUnknown.queryInterface", &FUnknown::queryInterface)
        SLOT("slot FUnknown.addRef", &FUnknown::addRef)
        SLOT("slot FUnknown.release", &FUnknown::release)
        SLOT("slot IPluginBase.initialize", &IPluginBase::initialize)
        SLOT("slot IPluginBase.terminate", &IPluginBase::terminate)
        SLOT("slot IPluginFactory.getFactoryInfo", &IPluginFactory::getFactoryInfo)
        SLOT("slot IPluginFactory.countClasses", &IPluginFactory::countClasses)
        SLOT("slot IPluginFactory.getClassInfo", &IPluginFactory::getClassInfo)
        SLOT("slot IPluginFactory.createInstance", &IPluginFactory::createInstance)
        SLOT("slot IPluginFactory2.getClassInfo2", &IPluginFactory2::getClassInfo2)
        SLOT("slot IPluginFactory3.getClassInfoUnicode", &IPluginFactory3::getClassInfoUnicode)
        SLOT("slot IPluginFactory3.setHostContext", &IPluginFactory3::setHostContext)
        SLOT("slot IComponent.getControllerClassId", &IComponent::getControllerClassId)
        SLOT("slot IComponent.setIoMode", &IComponent::setIoMode)
        SLOT("slot IComponent.getBusCount", &IComponent::getBusCount)
        SLOT("slot IComponent.getBusInfo", &IComponent::getBusInfo)
        SLOT("slot IComponent.getRoutingInfo", &IComponent::getRoutingInfo)
        SLOT("slot IComponent.activateBus", &IComponent::activateBus)
        SLOT("slot IComponent.setActive", &IComponent::setActive)
        SLOT("slot IComponent.setState", &IComponent::setState)
        SLOT("slot IComponent.getState", &IComponent::getState)
        SLOT("slot IAudioProcessor.setBusArrangements", &IAudioProcessor::setBusArrangements)
        SLOT("slot IAudioProcessor.getBusArrangement", &IAudioProcessor::getBusArrangement)
        SLOT("slot IAudioProcessor.canProcessSampleSize", &IAudioProcessor::canProcessSampleSize)
        SLOT("slot IAudioProcessor.getLatencySamples", &IAudioProcessor::getLatencySamples)
        SLOT("slot IAudioProcessor.setupProcessing", &IAudioProcessor::setupProcessing)
        SLOT("slot IAudioProcessor.setProcessing", &IAudioProcessor::setProcessing)
        SLOT("slot IAudioProcessor.process", &IAudioProcessor::process)
        SLOT("slot IAudioProcessor.getTailSamples", &IAudioProcessor::getTailSamples)
        SLOT("slot IProcessContextRequirements.getProcessContextRequirements",
             &IProcessContextRequirements::getProcessContextRequirements)
        SLOT("slot IEditController.setComponentState", &IEditController::setComponentState)
        SLOT("slot IEditController.setState", &IEditController::setState)
        SLOT("slot IEditController.getState", &IEditController::getState)
        SLOT("slot IEditController.getParameterCount", &IEditController::getParameterCount)
        SLOT("slot IEditController.getParameterInfo", &IEditController::getParameterInfo)
        SLOT("slot IEditController.getParamStringByValue", &IEditController::getParamStringByValue)
        SLOT("slot IEditController.getParamValueByString", &IEditController::getParamValueByString)
        SLOT("slot IEditController.normalizedParamToPlain", &IEditController::normalizedParamToPlain)
        SLOT("slot IEditController.plainParamToNormalized", &IEditController::plainParamToNormalized)
        SLOT("slot IEditController.getParamNormalized", &IEditController::getParamNormalized)
        SLOT("slot IEditController.setParamNormalized", &IEditController::setParamNormalized)
        SLOT("slot IEditController.setComponentHandler", &IEditController::setComponentHandler)
        SLOT("slot IEditController.createView", &IEditController::createView)
        SLOT("slot IUnitInfo.getUnitCount", &IUnitInfo::getUnitCount)
        SLOT("slot IUnitInfo.getUnitInfo", &IUnitInfo::getUnitInfo)
        SLOT("slot IUnitInfo.getProgramListCount", &IUnitInfo::getProgramListCount)
        SLOT("slot IUnitInfo.getProgramListInfo", &IUnitInfo::getProgramListInfo)
        SLOT("slot IUnitInfo.getProgramName", &IUnitInfo::getProgramName)
        SLOT("slot IUnitInfo.getProgramInfo", &IUnitInfo::getProgramInfo)
        SLOT("slot IUnitInfo.hasProgramPitchNames", &IUnitInfo::hasProgramPitchNames)
        SLOT("slot IUnitInfo.getProgramPitchName", &IUnitInfo::getProgramPitchName)
        SLOT("slot IUnitInfo.getSelectedUnit", &IUnitInfo::getSelectedUnit)
        SLOT("slot IUnitInfo.selectUnit", &IUnitInfo::selectUnit)
        SLOT("slot IUnitInfo.getUnitByBus", &IUnitInfo::getUnitByBus)
        SLOT("slot IUnitInfo.setUnitProgramData", &IUnitInfo::setUnitProgramData)
        SLOT("slot IMidiMapping.getMidiControllerAssignment", &IMidiMapping::getMidiControllerAssignment)
        SLOT("slot IConnectionPoint.connect", &IConnectionPoint::connect)
        SLOT("slot IConnectionPoint.disconnect", &IConnectionPoint::disconnect)
        SLOT("slot IConnectionPoint.notify", &IConnectionPoint::notify)
        SLOT("slot IMessage.getMessageID", &IMessage::getMessageID)
        SLOT("slot IMessage.setMessageID", &IMessage::setMessageID)
        SLOT("slot IMessage.getAttributes", &IMessage::getAttributes)
        SLOT("slot IAttributeList.setInt", &IAttributeList::setInt)
        SLOT("slot IAttributeList.getInt", &IAttributeList::getInt)
        SLOT("slot IAttributeList.setFloat", &IAttributeList::setFloat)
        SLOT("slot IAttributeList.getFloat", &IAttributeList::getFloat)
        SLOT("slot IAttributeList.setString", &IAttributeList::setString)
        SLOT("slot IAttributeList.getString", &IAttributeList::getString)
        SLOT("slot IAttributeList.setBinary", &IAttributeList::setBinary)
        SLOT("slot IAttributeList.getBinary", &IAttributeList::getBinary)
        SLOT("slot IBStream.read", &IBStream::read)
        SLOT("slot IBStream.write", &IBStream::write)
        SLOT("slot IBStream.seek", &IBStream::seek)
        SLOT("slot IBStream.tell", &IBStream::tell)
        SLOT("slot IComponentHandler.beginEdit", &IComponentHandler::beginEdit)
        SLOT("slot IComponentHandler.performEdit", &IComponentHandler::performEdit)
        SLOT("slot IComponentHandler.endEdit", &IComponentHandler::endEdit)
        SLOT("slot IComponentHandler.restartComponent", &IComponentHandler::restartComponent)
        SLOT("slot IComponentHandler2.setDirty", &IComponentHandler2::setDirty)
        SLOT("slot IComponentHandler2.requestOpenEditor", &IComponentHandler2::requestOpenEditor)
        SLOT("slot IComponentHandler2.startGroupEdit", &IComponentHandler2::startGroupEdit)
        SLOT("slot IComponentHandler2.finishGroupEdit", &IComponentHandler2::finishGroupEdit)
        SLOT("slot IHostApplication.getName", &IHostApplication::getName)
        SLOT("slot IHostApplication.createInstance", &IHostApplication::createInstance)
        SLOT("slot IPlugView.isPlatformTypeSupported", &IPlugView::isPlatformTypeSupported)
        SLOT("slot IPlugView.attached", &IPlugView::attached)
        SLOT("slot IPlugView.removed", &IPlugView::removed)
        SLOT("slot IPlugView.onWheel", &IPlugView::onWheel)
        SLOT("slot IPlugView.onKeyDown", &IPlugView::onKeyDown)
        SLOT("slot IPlugView.onKeyUp", &IPlugView::onKeyUp)
        SLOT("slot IPlugView.getSize", &IPlugView::getSize)
        SLOT("slot IPlugView.onSize", &IPlugView::onSize)
        SLOT("slot IPlugView.onFocus", &IPlugView::onFocus)
        SLOT("slot IPlugView.setFrame", &IPlugView::setFrame)
        SLOT("slot IPlugView.canResize", &IPlugView::canResize)
        SLOT("slot IPlugView.checkSizeConstraint", &IPlugView::checkSizeConstraint)
        SLOT("slot IPlugFrame.resizeView", &IPlugFrame::resizeView)
        SLOT("slot IPlugViewContentScaleSupport.setContentScaleFactor",
             &IPlugViewContentScaleSupport::setContentScaleFactor)
        SLOT("slot IEventList.getEventCount", &IEventList::getEventCount)
        SLOT("slot IEventList.getEvent", &IEventList::getEvent)
        SLOT("slot IEventList.addEvent", &IEventList::addEvent)
        SLOT("slot IParameterChanges.getParameterCount", &IParameterChanges::getParameterCount)
        SLOT("slot IParameterChanges.getParameterData", &IParameterChanges::getParameterData)
        SLOT("slot IParameterChanges.addParameterData", &IParameterChanges::addParameterData)
        SLOT("slot IParamValueQueue.getParameterId", &IParamValueQueue::getParameterId)
        SLOT("slot IParamValueQueue.getPointCount", &IParamValueQueue::getPointCount)
        SLOT("slot IParamValueQueue.getPoint", &IParamValueQueue::getPoint)
        SLOT("slot IParamValueQueue.addPoint", &IParamValueQueue::addPoint)
        SLOT("slot IRunLoop.registerEventHandler", &Linux::IRunLoop::registerEventHandler)
        SLOT("slot IRunLoop.unregisterEventHandler", &Linux::IRunLoop::unregisterEventHandler)
        SLOT("slot IRunLoop.registerTimer", &Linux::IRunLoop::registerTimer)
        SLOT("slot IRunLoop.unregisterTimer", &Linux::IRunLoop::unregisterTimer)
        SLOT("slot IEventHandler.onFDIsSet", &Linux::IEventHandler::onFDIsSet)
        SLOT("slot ITimerHandler.onTimer", &Linux::ITimerHandler::onTimer)
        // clang-format on
    };
    // emplace keeps the first value of a repeated key and reports the repeat. A duplicate would
    // also shrink the map, so the count check below would fail as well.
    std::map<std::string, long long> out;
    for (const Fact& fact : facts)
        EXPECT_TRUE(out.emplace(fact.key, fact.value).second) << "duplicate key " << fact.key;
    return out;
}

TEST(TravestyAbi, LayoutsAndSlotsMatchTravesty)
{
    const auto layer = layerFacts();
    // Guards against a probe table that is empty or cut short, which would make the loop pass
    // without checking anything.
    ASSERT_GT(travestyFactCount, 200);
    // Together with finding every travesty key, equal counts mean a fact present only on the layer
    // side also fails the test, provided travesty's keys are distinct.
    EXPECT_EQ(static_cast<size_t>(travestyFactCount), layer.size());
    for (int i = 0; i < travestyFactCount; ++i)
    {
        const TravestyFact& fact = travestyFacts[i];
        auto it = layer.find(fact.key);
        // Stops at the first key the layer lacks, since its value cannot be compared.
        ASSERT_NE(it, layer.end()) << "layer has no fact " << fact.key;
        EXPECT_EQ(it->second, fact.value) << fact.key;
    }
}

// Binds a display name to an interface's 16-byte id by reference, so the comparison reads the
// static iid itself.
struct IidCase
{
    const char* name;
    const TUID& iid;
};

// The names are the ones the travesty table uses, which is why the Linux:: run-loop interfaces
// appear unqualified. The array must cover exactly the interfaces travesty defines, as the count
// check below requires.
const IidCase kLayerIids[] = {
    {"FUnknown", FUnknown::iid},
    {"IPluginBase", IPluginBase::iid},
    {"IPluginFactory", IPluginFactory::iid},
    {"IPluginFactory2", IPluginFactory2::iid},
    {"IPluginFactory3", IPluginFactory3::iid},
    {"IComponent", IComponent::iid},
    {"IAudioProcessor", IAudioProcessor::iid},
    {"IProcessContextRequirements", IProcessContextRequirements::iid},
    {"IEditController", IEditController::iid},
    {"IUnitInfo", IUnitInfo::iid},
    {"IMidiMapping", IMidiMapping::iid},
    {"IConnectionPoint", IConnectionPoint::iid},
    {"IMessage", IMessage::iid},
    {"IAttributeList", IAttributeList::iid},
    {"IBStream", IBStream::iid},
    {"IComponentHandler", IComponentHandler::iid},
    {"IComponentHandler2", IComponentHandler2::iid},
    {"IHostApplication", IHostApplication::iid},
    {"IPlugView", IPlugView::iid},
    {"IPlugFrame", IPlugFrame::iid},
    {"IEventList", IEventList::iid},
    {"IParameterChanges", IParameterChanges::iid},
    {"IParamValueQueue", IParamValueQueue::iid},
    {"IRunLoop", Linux::IRunLoop::iid},
    {"IEventHandler", Linux::IEventHandler::iid},
    {"ITimerHandler", Linux::ITimerHandler::iid},
    {"IPlugViewContentScaleSupport", IPlugViewContentScaleSupport::iid},
};

TEST(TravestyAbi, InterfaceIdsMatchTravestyByteForByte)
{
    // With equal counts, each travesty name must find its own entry, so a missing or extra
    // interface on either side fails.
    ASSERT_EQ(travestyIidCount, static_cast<int>(std::size(kLayerIids)));
    for (int i = 0; i < travestyIidCount; ++i)
    {
        const IidCase* match = nullptr;
        // Linear search by name. The table is small, and the last match wins if a name repeats.
        for (const IidCase& c : kLayerIids)
            if (std::string(c.name) == travestyIids[i].name)
                match = &c;
        ASSERT_NE(match, nullptr) << travestyIids[i].name;
        // Compares all 16 bytes, so both the values and their in-memory order must agree.
        EXPECT_EQ(std::memcmp(match->iid, travestyIids[i].bytes, 16), 0) << travestyIids[i].name;
    }
}

// Ids travesty does not define, checked against their four words.
TEST(InterfaceIds, IdsOutsideTravestyHaveTheirWords)
{
    // An id paired with the four 32-bit words it must have, for interfaces the travesty table
    // lacks.
    struct Case
    {
        const char* name;
        const TUID& iid;
        uint32 l1, l2, l3, l4;
    };
    const Case cases[] = {
        {"IEditController2", IEditController2::iid, 0x7F4EFE59, 0xF3204967, 0xAC27A3AE, 0xAFB63038},
        {"IUnitHandler", IUnitHandler::iid, 0x4B5147F8, 0x4654486B, 0x8DAB30BA, 0x163A3C56},
        {"IDependent", IDependent::iid, 0xF52B7AAE, 0xDE72416D, 0x8AF18ACE, 0x9DD7BD5E},
        {"IUpdateHandler", IUpdateHandler::iid, 0xF5246D56, 0x86544D60, 0xB026AFB5, 0x7B697B37},
        {"IPlugInterfaceSupport", IPlugInterfaceSupport::iid, 0x4FB58B9E, 0x9EAA4E0F, 0xAB361C1C, 0xCCB56FEA},
    };
    for (const Case& c : cases)
    {
        // Reads the id through FUID's word getters rather than raw bytes, so each check names the
        // word that differs.
        FUID uid(c.iid);
        EXPECT_EQ(uid.getLong1(), c.l1) << c.name;
        EXPECT_EQ(uid.getLong2(), c.l2) << c.name;
        EXPECT_EQ(uid.getLong3(), c.l3) << c.name;
        EXPECT_EQ(uid.getLong4(), c.l4) << c.name;
    }
}

// The ids are compared against literal byte sequences as they must lie in memory on Linux. memcmp
// over 16 bytes fails on any byte-order difference, not only on wrong values.
TEST(InterfaceIds, LinuxByteOrderOfTheWorkedExamples)
{
    const unsigned char pluginBase[16] = {0x22, 0x88, 0x8D, 0xDB, 0x15, 0x6E, 0x45, 0xAE,
                                          0x83, 0x58, 0xB3, 0x48, 0x08, 0x19, 0x06, 0x25};
    const unsigned char unknown[16] = {0, 0, 0, 0, 0, 0, 0, 0, 0xC0, 0, 0, 0, 0, 0, 0, 0x46};
    EXPECT_EQ(std::memcmp(IPluginBase::iid, pluginBase, 16), 0);
    EXPECT_EQ(std::memcmp(FUnknown::iid, unknown, 16), 0);
}

// Layout facts of the SDK where travesty differs (its text event lacks typeId).
TEST(StructLayout, NoteExpressionTextEventFollowsTheSdk)
{
    // typeId and noteId take 4 bytes each. text starts at 16, and with a size of 24 it occupies
    // the last 8 bytes. The union member sits at offset 24 inside Event.
    EXPECT_EQ(offsetof(NoteExpressionTextEvent, typeId), 0u);
    EXPECT_EQ(offsetof(NoteExpressionTextEvent, noteId), 4u);
    EXPECT_EQ(offsetof(NoteExpressionTextEvent, textLen), 8u);
    EXPECT_EQ(offsetof(NoteExpressionTextEvent, text), 16u);
    EXPECT_EQ(sizeof(NoteExpressionTextEvent), 24u);
    EXPECT_EQ(offsetof(Event, noteExpressionText), 24u);
}

// Interfaces are a bare vtable pointer with no virtual destructor.
template <typename Interface> void expectBareInterface()
{
    EXPECT_EQ(sizeof(Interface), sizeof(void*));
    EXPECT_FALSE(std::has_virtual_destructor_v<Interface>);
    EXPECT_TRUE(std::is_abstract_v<Interface>);
}

// Folds over the comma operator, so the three checks run once for each listed type, in order.
template <typename... Interfaces> void expectBareInterfaces()
{
    (expectBareInterface<Interfaces>(), ...);
}

TEST(StructLayout, InterfacesAreBareVtablePointers)
{
    // Covers the interfaces checked above plus the ones only checked by id words, such as
    // IEditController2, IUnitHandler, IDependent, IUpdateHandler and IPlugInterfaceSupport.
    expectBareInterfaces<FUnknown, IPluginBase, IPluginFactory, IPluginFactory2, IPluginFactory3, IBStream,
                         IDependent, IUpdateHandler, IComponent, IAudioProcessor, IProcessContextRequirements,
                         IEditController, IEditController2, IUnitInfo, IUnitHandler, IMidiMapping,
                         IConnectionPoint, IMessage, IAttributeList, IComponentHandler, IComponentHandler2,
                         IHostApplication, IPlugInterfaceSupport, IEventList, IParameterChanges,
                         IParamValueQueue, IPlugView, IPlugFrame, IPlugViewContentScaleSupport,
                         Linux::IRunLoop, Linux::IEventHandler, Linux::ITimerHandler>();
}

TEST(ResultCodes, LinuxValues)
{
    // kResultOk and kResultTrue share the value 0, while kResultFalse is 1. A call that answers
    // false therefore does not compare equal to kResultOk.
    const std::pair<tresult, int32> cases[] = {
        {kNoInterface, -1},  {kResultOk, 0},        {kResultTrue, 0},
        {kResultFalse, 1},   {kInvalidArgument, 2}, {kNotImplemented, 3},
        {kInternalError, 4}, {kNotInitialized, 5},  {kOutOfMemory, 6},
    };
    // Each pair compares the constant with the exact integer listed beside it.
    for (const auto& [code, value] : cases)
        EXPECT_EQ(code, value);
}

} // namespace
