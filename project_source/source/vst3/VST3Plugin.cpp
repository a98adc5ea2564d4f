/*
 * Wraps a kernel core as a single-component VST 3 effect, where one object is both the audio
 * processor and the edit controller. initialize builds the core, its host and GUI connectors, the
 * MIDI event queue, the buses and the host-side parameters: one object per kernel parameter, then
 * the MIDI controller proxies, bypass and, when the core has presets, program change. process
 * hands each block's parameter changes, buses, events and transport to the core and reports meters
 * back. Controller calls and both state readers forward values to the core. terminate releases
 * everything in an order that respects the core's borrowed pointers.
 */
#include "vst3/VST3Plugin.h"

#include "PluginCore.h"
#include "pluginkernel/DenormalFlushScope.h"
#include "pluginkernel/PluginBase.h"
#include "sdk/base/IBStreamer.h"
#include "sdk/base/String16.h"
#include "sdk/vst/ProgramList.h"
#include "sdk/vst/RangeParameter.h"
#include "sdk/vst/Unit.h"
#include "vst3/AntiLogParameter.h"
#include "vst3/BundleLocation.h"
#include "vst3/ChannelFormat.h"
#include "vst3/GUIPluginConnector.h"
#include "vst3/LogParameter.h"
#include "vst3/MidiProxies.h"
#include "vst3/PeakParameter.h"
#if MT_WITH_EDITOR
#include "vst3/PluginEditor.h"
#endif
#include "vst3/PluginHostConnector.h"
#include "vst3/StateValue.h"
#include "vst3/VSTMIDIEventQueue.h"
#include "vst3/VoltOctaveParameter.h"

#include "pluginterfaces/vst/IParamValueQueue.h"
#include "pluginterfaces/vst/IParameterChanges.h"
#include "pluginterfaces/vst/PlugCategories.h"
#include "pluginterfaces/vst/ProcessContext.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>
#include <string>

namespace Steinberg::Vst::Quillon
{

namespace
{

// Controller texts are ASCII: widened byte by byte and cut to the 128-unit strings.
struct Text16
{
    // Used as a temporary, as in Text16(x).text, the buffer lives until the end of the full
    // expression, so passing it straight to a call is sound.
    explicit Text16(const std::string& ascii) { String16::fromAscii(text, ascii.c_str(), 128); }
    String128 text;
};

// The highest sample rate a set-up may ask for; anything above it (or not a positive number)
// cannot be a real audio rate and is refused before it reaches the filter designs.
constexpr SampleRate maxSampleRate = 16.0 * 1024.0 * 1024.0;

} // namespace

VST3Plugin::VST3Plugin()
{
    // Asks the host to fill the tempo field of the ProcessContext that process reads.
    processContextRequirements.needTempo();
}

VST3Plugin::~VST3Plugin()
{
    // The GUI connector and the MIDI queue were built with core.get(), so they go before the core.
    guiConnector.reset();
    midiEventQueue.reset();
    core.reset();
}

FUnknown* VST3Plugin::createInstance(void*)
{
    auto* plugin = new (std::nothrow) VST3Plugin;
    // The host receives the instance through its IAudioProcessor base, converted to FUnknown*.
    return plugin ? static_cast<IAudioProcessor*>(plugin) : nullptr;
}

// ======== set-up ========

std::unique_ptr<PluginBase> VST3Plugin::createCore()
{
    // initialize calls this exactly once per set-up and turns an exception or a null result into
    // kResultFalse.
    return std::make_unique<PluginCore>();
}

tresult PLUGIN_API VST3Plugin::initialize(FUnknown* context)
{
    // A repeated initialize keeps the existing core, buses and parameters and only forwards to the
    // base class.
    if (core)
        return SingleComponentEffect::initialize(context); // already set up: keep everything

    // Flags are reset before the core is created, so they stay valid if creation fails.
    bypassed.store(false, std::memory_order_relaxed);
    hasSidechain = false;
    sampleAccurate = false;
    automationGranularity = 1;

    try
    {
        core = createCore();
    }
    catch (...)
    {
        return kResultFalse;
    }
    if (!core)
        return kResultFalse;

    // The bundle folder is found by the file name "<plugin name>.vst3". folderPath points into
    // bundleFolder, so the string must outlive initializeCore.
    const std::string bundleFolder =
        BundleLocation::folderContaining(std::string(PluginCore::getPluginName()) + ".vst3");
    ShellInfo shellInfo;
    shellInfo.folderPath = bundleFolder.c_str();
    core->initializeCore(shellInfo);

    // The host connector is handed to the core before any processing, so updates the core sends
    // come back through setParamNormalized.
    hostConnector = std::make_unique<PluginHostConnector>(this);
    core->hostConnector = hostConnector.get();
    guiConnector = std::make_unique<GUIPluginConnector>(core.get(), this);
    midiEventQueue = std::make_unique<VSTMIDIEventQueue>(core.get());

    // The description is read only after initializeCore, which has filled it in.
    const PluginDescription& description = core->description;
    latencySamples = description.latencySamples;
    hasSidechain = description.hasSidechain;
    sampleAccurate = description.sampleAccurateAutomation;
    automationGranularity = description.sampleAccurateGranularity;

    const tresult result = SingleComponentEffect::initialize(context);
    if (result != kResultOk)
        return result;

    // Default buses are stereo in and out. The stereo aux input exists only when the core has a
    // sidechain, and the event input offers 16 channels.
    removeAudioBusses();
    addAudioInput(u"Stereo Input", SpeakerArr::kStereo);
    addAudioOutput(u"Stereo Output", SpeakerArr::kStereo);
    if (hasSidechain)
        addAudioInput(u"AuxInput", SpeakerArr::kStereo, kAux);
    addEventInput(u"Event Input", 16);

    // Registration order is kernel parameters, MIDI proxies, bypass, then program change; the
    // program parameter exists only when presets do.
    addKernelParameters();
    addMidiProxyParameters();
    addBypassParameter();
    if (!core->presets.empty())
        addPrograms();
    return kResultOk;
}

void VST3Plugin::addKernelParameters()
{
    for (const auto& owned : core->parameters)
    {
        const PluginParameter* p = owned.get();
        // Null entries are skipped here, and the state methods skip them the same way.
        if (!p)
            continue;
        const Text16 title(p->name);
        const Text16 unitText(p->units);
        const auto id = static_cast<ParamID>(p->id);
        Parameter* object = nullptr;

        if (p->variableType == PluginParameter::typeMeter || p->variableType == PluginParameter::typeReadOnly)
        {
            // Meters and read-only values become read-only objects that start at 0 and only ever
            // report values to the host.
            object = new PeakParameter(ParameterInfo::kIsReadOnly, id, title.text);
            object->setNormalized(0.0);
        }
        else if (p->variableType == PluginParameter::typeList)
        {
            auto* list = new StringListParameter(title.text, id, nullptr,
                                                 ParameterInfo::kCanAutomate | ParameterInfo::kIsList);
            for (const std::string& entry : p->listEntries)
                list->appendString(Text16(entry).text);
            // The host's default and starting value are the kernel's default entry.
            const ParamValue defaultNormalized = list->toNormalized(p->initialValue);
            // With four entries, for example, the list's step count is 3, so a default of entry 2
            // becomes the normalized value 2/3.
            list->getInfo().defaultNormalizedValue = defaultNormalized;
            list->setNormalized(defaultNormalized);
            object = list;
        }
        else
        {
            const int32 flags = ParameterInfo::kCanAutomate;
            // The kernel's taper chooses the host-side class; any other taper gets the linear
            // RangeParameter.
            switch (p->taper)
            {
            case PluginParameter::taperLog:
                object = new LogParameter(title.text, id, unitText.text, p->minimum, p->maximum,
                                          p->initialValue, 0, flags);
                break;
            case PluginParameter::taperAntiLog:
                object = new AntiLogParameter(title.text, id, unitText.text, p->minimum, p->maximum,
                                              p->initialValue, 0, flags);
                break;
            case PluginParameter::taperVoltOctave:
                object = new VoltOctaveParameter(title.text, id, unitText.text, p->minimum, p->maximum,
                                                 p->initialValue, 0, flags);
                break;
            default:
                object = new RangeParameter(title.text, id, unitText.text, p->minimum, p->maximum,
                                            p->initialValue, 0, flags);
                break;
            }
            // Integer parameters show 0 decimals, and the others show the kernel's precision.
            object->setPrecision(
                p->variableType == PluginParameter::typeInt ? 0 : static_cast<int32>(p->precision));
        }
        // The parameter container receives each object made with new here.
        parameters.addParameter(object);
    }
}

void VST3Plugin::addMidiProxyParameters()
{
    // Each proxy has the id firstId + i and a 0..1 range. getMidiControllerAssignment maps MIDI
    // controller number i onto it.
    for (int32 i = 0; i < MidiProxies::count; ++i)
        parameters.addParameter(
            new RangeParameter(Text16(MidiProxies::title(i)).text, MidiProxies::firstId + i, u"", 0.0, 1.0,
                               MidiProxies::defaultValue(i), 0, ParameterInfo::kCanAutomate, kRootUnitId));
}

void VST3Plugin::addBypassParameter()
{
    // The kIsBypass flag lets the host drive its own bypass switch through this id.
    // applyParameterChanges reads values above 0.5 as on.
    parameters.addParameter(new RangeParameter(u"Bypass", bypassId, u"", 0.0, 1.0, 0.0, 0,
                                               ParameterInfo::kCanAutomate | ParameterInfo::kIsBypass,
                                               kRootUnitId));
}

void VST3Plugin::addPrograms()
{
    // The list entries and the programs share the preset names in the same order. The root unit
    // names the factory list so the host links the two, and the raw pointer is kept for
    // applyProgram and getProgramName.
    programChangeParameter = new StringListParameter(u"MyPresets", programChangeId, u"",
                                                     ParameterInfo::kIsProgramChange, kRootUnitId);
    auto* programList = new ProgramList(u"Factory Presets", factoryProgramListId, kRootUnitId);
    for (uint32_t i = 0; i < core->presets.size(); ++i)
    {
        const Text16 name(core->presetNameAt(i));
        programChangeParameter->appendString(name.text);
        programList->addProgram(name.text);
    }
    parameters.addParameter(programChangeParameter);
    addProgramList(programList);
    addUnit(new Unit(u"Root", kRootUnitId, kNoParentUnitId, factoryProgramListId));
}

tresult PLUGIN_API VST3Plugin::terminate()
{
    // The pointer is cleared before the base terminate, which releases the container's parameter
    // objects. The host connector goes after the core, because core->hostConnector points at it.
    programChangeParameter = nullptr;
    guiConnector.reset();
    midiEventQueue.reset();
    core.reset();
    hostConnector.reset();
    return SingleComponentEffect::terminate();
}

tresult PLUGIN_API VST3Plugin::setActive(TBool state)
{
    // Only activation resets the core, with clearSignalState set; deactivation does nothing.
    if (state && core)
    {
        // Processing starts anew (a transport restart, an offline bounce): nothing of what was
        // played before may ring into it.
        ResetContext reset{processSetup.sampleRate, static_cast<uint32_t>(processSetup.symbolicSampleSize)};
        reset.clearSignalState = true;
        core->resetCore(reset);
    }
    return kResultOk;
}

tresult PLUGIN_API VST3Plugin::setupProcessing(ProcessSetup& setup)
{
    // The check is written so that NaN fails too, since every comparison with NaN is false. A rate
    // of 0, a negative rate, NaN, or anything above 16 777 216 Hz is refused.
    if (!(setup.sampleRate > 0.0 && setup.sampleRate <= maxSampleRate))
        return kResultFalse;
    if (core)
    {
        // Unlike the reset in setActive, this one leaves clearSignalState as it is.
        ResetContext reset{setup.sampleRate, static_cast<uint32_t>(setup.symbolicSampleSize)};
        core->resetCore(reset);
    }
    return SingleComponentEffect::setupProcessing(setup);
}

tresult PLUGIN_API VST3Plugin::canProcessSampleSize(int32 symbolicSampleSize)
{
    // Only 32-bit float processing is offered, and process reads only channelBuffers32.
    return symbolicSampleSize == kSample32 ? kResultTrue : kResultFalse;
}

uint32 PLUGIN_API VST3Plugin::getLatencySamples()
{
    // The value is fixed from the description at initialize.
    return latencySamples;
}

uint32 PLUGIN_API VST3Plugin::getTailSamples()
{
    if (!core)
        return kNoTail;
    if (core->description.infiniteTail)
        return kInfiniteTail;
    // Converts the tail from milliseconds to samples: 250 ms at 48 000 Hz gives 12 000. Zero,
    // negative, NaN or anything beyond 32 bits reports no tail.
    const double samples = core->description.tailTimeMs * 0.001 * processSetup.sampleRate;
    return samples > 0.0 && samples < 4294967295.0 ? static_cast<uint32>(samples) : kNoTail;
}

tresult PLUGIN_API VST3Plugin::setBusArrangements(SpeakerArrangement* inputs, int32 numIns,
                                                  SpeakerArrangement* outputs, int32 numOuts)
{
    // Only one or two inputs with one output are considered; the second input can only be the
    // stereo sidechain.
    if ((numIns == 1 || numIns == 2) && numOuts == 1 && inputs && outputs)
    {
        // The pair must be one the core processes: a supported input and a supported output on
        // their own (stereo in, mono out) would be accepted and then stay silent.
        const ChannelLayout layout{ChannelFormat::fromSpeakerArrangement(inputs[0]),
                                   ChannelFormat::fromSpeakerArrangement(outputs[0])};
        if (!core || !core->supportsLayout(layout))
            return kResultFalse;

        removeAudioBusses();
        // Each bus is named after its arrangement string plus " Input" or " Output".
        const std::string inputName = SpeakerArr::getSpeakerArrangementString(inputs[0], false);
        const std::string outputName = SpeakerArr::getSpeakerArrangementString(outputs[0], false);
        addAudioInput(Text16(inputName + " Input").text, inputs[0]);
        addAudioOutput(Text16(outputName + " Output").text, outputs[0]);
        if (numIns == 2 && hasSidechain)
            addAudioInput(u"AuxInput", SpeakerArr::kStereo, kAux);
        return kResultOk;
    }

    // Any other request is refused after the buses return to the stereo default, so the host can
    // fall back to that.
    removeAudioBusses();
    addAudioInput(u"Stereo In", SpeakerArr::kStereo);
    addAudioOutput(u"Stereo Out", SpeakerArr::kStereo);
    return kResultFalse;
}

tresult PLUGIN_API VST3Plugin::queryInterface(const TUID iid, void** obj)
{
    // IMidiMapping is answered here and reference counted as the interface rules require; every
    // other interface goes to the base class.
    if (obj && FUnknownPrivate::iidEqual(iid, IMidiMapping::iid))
    {
        addRef();
        *obj = static_cast<IMidiMapping*>(this);
        return kResultOk;
    }
    return SingleComponentEffect::queryInterface(iid, obj);
}

IPlugView* PLUGIN_API VST3Plugin::createView(FIDString name)
{
#if MT_WITH_EDITOR
    // Only the editor view type is offered, and only once a core exists.
    if (!name || std::strcmp(name, ViewType::kEditor) != 0 || !core)
        return nullptr;
    auto* editor = new (std::nothrow) PluginEditor("PluginGUI.uidesc", core.get(), guiConnector.get(), this);
    return editor ? static_cast<IPlugView*>(editor) : nullptr;
#else
    // A build without the editor (Windows, until its toolkit back end exists) offers no view.
    static_cast<void>(name);
    return nullptr;
#endif
}

// ======== processing ========

tresult PLUGIN_API VST3Plugin::process(ProcessData& data)
{
    // Flush-to-zero and denormals-are-zero on the processing thread, for this call only.
    const DenormalFlushScope flushDenormals;

    // Parameter changes are taken before the core check, so bypass still follows automation if
    // there is no core.
    applyParameterChanges(data.inputParameterChanges);
    if (!core)
        return kResultFalse;

    BufferContext buffer;
    // If fillMainBuses fails, the block is returned with every output zeroed.
    if (!fillMainBuses(data, buffer))
    {
        silenceOutputs(data); // no input to process: the host must not play its stale buffers
        return kResultOk;
    }

    if (bypassed.load(std::memory_order_relaxed))
    {
        // A bypassed block never reaches the core, and its meters are reported as 0.
        copyBypassed(buffer);
        reportOutputParameters(data.outputParameterChanges, true);
        return kResultOk;
    }

    auto* auxBus = static_cast<AudioBus*>(audioInputs.getBus(1));
    // The aux audio goes to the core only if the sidechain bus exists, is active and the host gave
    // it buffers. A negative channel count becomes 0.
    if (hasSidechain && auxBus && auxBus->isActive() && data.numInputs > 1 && data.inputs[1].channelBuffers32)
    {
        buffer.numAuxInputChannels = static_cast<uint32_t>(std::max(0, data.inputs[1].numChannels));
        buffer.auxInputs = data.inputs[1].channelBuffers32;
    }
    // This replaces the placeholder aux layout set by fillMainBuses.
    buffer.auxLayout = {ChannelFormat::fromChannelCount(buffer.numAuxInputChannels), 0};

    midiEventQueue->setHostEvents(data.inputEvents);

    HostTimeInfo hostTime;
    if (const ProcessContext* context = data.processContext)
    {
        // Transport values stay at HostTimeInfo's own defaults when the host sends no context.
        hostTime.beatsPerMinute = context->tempo;
        hostTime.timeSigNumerator = static_cast<float>(context->timeSigNumerator);
        hostTime.timeSigDenominator = static_cast<uint32_t>(context->timeSigDenominator);
        hostTime.samplePosition = static_cast<uint32_t>(context->projectTimeSamples);
        // Seconds come from the sample position and the core's rate: 96 000 samples at 48 000 Hz
        // gives 2 s.
        hostTime.absoluteTimeSeconds =
            static_cast<double>(hostTime.samplePosition) / core->description.sampleRate;
    }
    hostTime.sampleAccurateAutomation = core->description.sampleAccurateAutomation;

    buffer.hostTime = &hostTime;
    // A block with no event spares the core a call per frame.
    buffer.midiQueue = midiEventQueue->hasEventsToDeliver() ? midiEventQueue.get() : nullptr;
    core->processBuffer(buffer);

    reportOutputParameters(data.outputParameterChanges, false);
    return kResultOk;
}

void VST3Plugin::applyParameterChanges(IParameterChanges* changes)
{
    // Proxy events from the previous block are dropped before this block's are collected.
    if (midiEventQueue)
        midiEventQueue->clearProxyEvents();
    if (!changes)
        return;
    const int32 queueCount = changes->getParameterCount();
    for (int32 i = 0; i < queueCount; ++i)
    {
        IParamValueQueue* queue = changes->getParameterData(i);
        if (!queue)
            continue;
        const int32 pointCount = queue->getPointCount();
        if (pointCount <= 0)
            continue; // an empty queue says nothing about the others
        const ParamID id = queue->getParameterId();
        int32 sampleOffset = 0;
        ParamValue value = 0.0;
        // Only the last point of each queue counts, which is the value at the end of the block;
        // earlier points within the block are not applied. A NaN value is skipped and anything
        // else is held to 0..1.
        if (queue->getPoint(pointCount - 1, sampleOffset, value) != kResultOk || std::isnan(value))
            continue;
        value = std::clamp(value, 0.0, 1.0);

        // Ids are matched first against kernel parameters, then bypass, then the MIDI proxies. The
        // program-change id matches none of these and is ignored here.
        if (PluginParameter* p = core ? core->findParameter(id) : nullptr)
            core->setParameterValue(id, actualFromNormalized(*p, value));
        else if (id == bypassId)
            bypassed.store(value > 0.5, std::memory_order_relaxed);
        else if (MidiProxies::contains(id) && midiEventQueue)
            midiEventQueue->addProxyEvent(MidiProxies::recordFor(id, value));
    }
}

bool VST3Plugin::fillMainBuses(ProcessData& data, BufferContext& buffer)
{
    // With no main input or output bus, or a negative frame count, the block cannot be filled.
    if (!data.inputs || !data.outputs || data.numInputs < 1 || data.numOutputs < 1 || data.numSamples < 0)
        return false;

    // The channel counts follow the buses' arrangements; a host that hands over fewer channel
    // buffers than its arrangement promises is held to the buffers it gave.
    const auto channelsOf =
        [](const Bus* bus, const AudioBusBuffers& buffers, SpeakerArrangement& arrangement)
    {
        // The channel count is the smaller of the arrangement's count and the host's numChannels,
        // held to 0..65536. A stereo arrangement with one buffer gives 1, and null buffers give 0.
        arrangement = bus ? static_cast<const AudioBus*>(bus)->getArrangement() : 0;
        if (!buffers.channelBuffers32)
            return 0u;
        return static_cast<uint32_t>(
            std::clamp(std::min(SpeakerArr::getChannelCount(arrangement), buffers.numChannels), 0, 1 << 16));
    };
    SpeakerArrangement inputArrangement = 0;
    SpeakerArrangement outputArrangement = 0;
    buffer.numInputChannels = channelsOf(audioInputs.getBus(0), data.inputs[0], inputArrangement);
    buffer.numOutputChannels = channelsOf(audioOutputs.getBus(0), data.outputs[0], outputArrangement);
    buffer.inputs = data.inputs[0].channelBuffers32;
    buffer.outputs = data.outputs[0].channelBuffers32;
    buffer.numFrames = static_cast<uint32_t>(data.numSamples);
    buffer.layout = {ChannelFormat::fromSpeakerArrangement(inputArrangement),
                     ChannelFormat::fromSpeakerArrangement(outputArrangement)};
    // Stereo stands in until process sets the real aux layout.
    buffer.auxLayout = {2, 2};
    return true;
}

void VST3Plugin::copyBypassed(const BufferContext& buffer)
{
    // As the amplifier's own power switch: each output passes its input, and a mono input feeds
    // every output.
    const size_t bytes = buffer.numFrames * sizeof(float);
    for (uint32_t c = 0; c < buffer.numOutputChannels; ++c)
    {
        float* out = buffer.outputs[c];
        if (!out)
            continue;
        const float* in = nullptr;
        // With a mono input, every output copies channel 0. With stereo in and mono out, output 0
        // copies input 0. When a buffer is shared in place, nothing is copied.
        if (buffer.inputs && c < buffer.numInputChannels)
            in = buffer.inputs[c];
        else if (buffer.inputs && buffer.numInputChannels == 1)
            in = buffer.inputs[0];
        if (in && in != out)
            std::memcpy(out, in, bytes);
        else if (!in)
            std::memset(out, 0, bytes); // an output with no input to pass is silent
    }
}

void VST3Plugin::silenceOutputs(ProcessData& data)
{
    // Every output bus is cleared, not just the main one.
    if (!data.outputs || data.numSamples <= 0)
        return;
    const size_t bytes = static_cast<size_t>(data.numSamples) * sizeof(float);
    for (int32 b = 0; b < data.numOutputs; ++b)
    {
        const AudioBusBuffers& bus = data.outputs[b];
        if (!bus.channelBuffers32)
            continue;
        for (int32 c = 0; c < bus.numChannels; ++c)
            if (float* out = bus.channelBuffers32[c])
                std::memset(out, 0, bytes);
    }
}

void VST3Plugin::reportOutputParameters(IParameterChanges* outputChanges, bool bypassedBlock)
{
    if (!core || !outputChanges)
        return;
    // Meters get increasing sample offsets 0, 1, 2 in meter order; a meter the host gives no queue
    // for does not advance the offset.
    int32 sampleOffset = 0;
    // The kernel's list of meters, built once at registration, in registration order.
    for (PluginParameter* meter : core->meterParameters)
    {
        int32 queueIndex = 0;
        if (IParamValueQueue* queue =
                outputChanges->addParameterData(static_cast<ParamID>(meter->id), queueIndex))
        {
            int32 pointIndex = 0;
            queue->addPoint(sampleOffset, bypassedBlock ? 0.0 : static_cast<double>(meter->value),
                            pointIndex);
            ++sampleOffset;
        }
    }
}

// ======== controller ========

tresult PLUGIN_API VST3Plugin::setParamNormalized(ParamID id, ParamValue value)
{
    // No finite number is no value: a NaN or an infinity from a host changes nothing (an infinity
    // would otherwise clamp to an end of the range and load a program or jump a control there).
    if (!std::isfinite(value))
        return kResultFalse;
    // The program-change id never reaches the base class's stored value; it goes only to
    // applyProgram.
    value = std::clamp(value, 0.0, 1.0);
    if (id == programChangeId)
        return applyProgram(value);

    // The core receives the plain value from the host-side object's own taper. The base class's
    // result is returned whatever the core does.
    const tresult result = SingleComponentEffect::setParamNormalized(id, value);
    if (core)
        core->setParameterValue(id, normalizedParamToPlain(id, value));
    return result;
}

ParamValue VST3Plugin::actualFromNormalized(const PluginParameter& p, ParamValue normalized)
{
    // A list plays the entry its host-side object shows (entry = floor(v * count), held to the
    // last); continuous controls keep the kernel's own taper.
    if (p.variableType == PluginParameter::typeList)
        return normalizedParamToPlain(static_cast<ParamID>(p.id), normalized);
    return p.plainFromNormalized(normalized, true);
}

ParamValue VST3Plugin::controllerNormalized(const Parameter& object, const PluginParameter& p, double actual)
{
    // A list shows the entry the core plays: the index its actual value truncates to once the
    // core has stored it in single precision.
    if (p.variableType == PluginParameter::typeList)
        return object.toNormalized(std::trunc(static_cast<double>(static_cast<float>(actual))));
    return object.toNormalized(actual);
}

tresult VST3Plugin::applyProgram(ParamValue normalizedProgram)
{
    if (!core || !programChangeParameter)
        return kResultFalse;
    // The program list's plain value is the preset index. A negative index, or one presetAt does
    // not know, loads nothing.
    const double index = programChangeParameter->toPlain(normalizedProgram);
    const PresetInfo* preset = index >= 0.0 ? core->presetAt(static_cast<uint32_t>(index)) : nullptr;
    if (!preset)
        return kResultFalse;

    tresult result = kResultFalse;
    // Each preset value is sent to both the core and the host-side object. The result is that of
    // the last entry, and an empty preset returns kResultFalse.
    for (const PresetValue& entry : preset->presetParameters)
    {
        const auto id = static_cast<ParamID>(entry.controlID);
        core->setParameterValue(id, entry.actualValue);
        const PluginParameter* p = core->findParameter(id);
        const Parameter* object = getParameterObject(id);
        // Values without both a kernel parameter and a host-side object fall back to the base
        // class's plain-to-normalized conversion.
        const ParamValue normalized = p && object ? controllerNormalized(*object, *p, entry.actualValue)
                                                  : plainParamToNormalized(id, entry.actualValue);
        result = SingleComponentEffect::setParamNormalized(id, normalized);
    }
    // Every parameter may have moved: hosts refresh their displays and automation lanes.
    if (IComponentHandler* handler = getComponentHandler())
        handler->restartComponent(kParamValuesChanged);
    return result;
}

tresult PLUGIN_API VST3Plugin::getProgramName(ProgramListID listId, int32 programIndex, String128 name)
{
    // Only the factory list's indices 0..count−1 have names.
    if (listId != factoryProgramListId || !programChangeParameter || !name || programIndex < 0 ||
        programIndex >= programChangeParameter->getStringCount())
        return kResultFalse;
    // The name is the entry text the program parameter shows for that index.
    programChangeParameter->toString(programChangeParameter->toNormalized(programIndex), name);
    return kResultOk;
}

tresult PLUGIN_API VST3Plugin::getMidiControllerAssignment(int32 busIndex, int16,
                                                           CtrlNumber midiControllerNumber, ParamID& id)
{
    if (!core)
        return kResultFalse;
    // Only bus 0 maps, and the MIDI channel is ignored. Controller 7, for example, maps to firstId
    // + 7 when count exceeds 7. Every refusal leaves id at 0 or −1.
    id = static_cast<ParamID>(-1);
    if (busIndex != 0)
        return kResultFalse;
    if (midiControllerNumber >= 0 && midiControllerNumber < MidiProxies::count)
    {
        id = MidiProxies::firstId + static_cast<ParamID>(midiControllerNumber);
        return kResultOk;
    }
    id = 0;
    return kResultFalse;
}

// ======== state ========
//
// The component state: a 64-bit version (0), one little-endian double per kernel parameter in
// kernel order holding its current actual value, and a 16-bit bypass flag. Parameters are found
// by position; a stream from a longer parameter list yields its extra bytes as the bypass flag.

tresult PLUGIN_API VST3Plugin::getState(IBStream* state)
{
    if (!core || !state)
        return kResultFalse;
    IBStreamer streamer(state, kLittleEndian);
    // The version is written as 0; readComponentState reads it but does not check it.
    if (!streamer.writeInt64(0))
        return kResultFalse;
    // Values are written as doubles in kernel order, skipping null entries just as the reader
    // does, so positions line up.
    for (const auto& p : core->parameters)
        if (p && !streamer.writeDouble(static_cast<double>(p->value)))
            return kResultFalse;
    const bool bypassFlag = bypassed.load(std::memory_order_relaxed);
    // Bypass is stored as a 16-bit 1 or 0.
    return streamer.writeInt16(bypassFlag ? 1 : 0) ? kResultOk : kResultFalse;
}

template <typename Apply> tresult VST3Plugin::readComponentState(IBStream* state, Apply apply)
{
    if (!core || !state)
        return kResultFalse;
    // Both setState and setComponentState read through this one function, and only what apply does
    // with each value differs between them.
    IBStreamer streamer(state, kLittleEndian);
    int64 version = 0;
    if (!streamer.readInt64(version))
        return kResultFalse;
    for (const auto& p : core->parameters)
    {
        double value = 0.0;
        if (!p)
            continue;
        // A stream that ends early fails here, and parameters already read keep their new values.
        if (!streamer.readDouble(value))
            return kResultFalse;
        // Each value is sanitized before apply sees it, so NaN gives the default and anything
        // outside the range is held to it.
        apply(*p, StateValue::sanitized(*p, value));
    }
    int16 flag = 0;
    if (!streamer.readInt16(flag))
        return kResultFalse;
    // Bypass changes only after every parameter has been read.
    bypassed.store(flag != 0, std::memory_order_relaxed);
    return kResultOk;
}

tresult PLUGIN_API VST3Plugin::setState(IBStream* state)
{
    // Into the core: current values at once, smoothed ones settled where they were saved.
    const tresult result = readComponentState(state, [this](PluginParameter& p, double value)
                                              { core->restoreParameterValue(p, value); });
    // After a successful load, the host-side bypass object is brought into line with the restored
    // flag.
    if (result == kResultOk)
        SingleComponentEffect::setParamNormalized(bypassId, isBypassed() ? 1.0 : 0.0);
    return result;
}

tresult PLUGIN_API VST3Plugin::setComponentState(IBStream* state)
{
    // Into the host-side parameter objects only (their dependents hear of it); the core is untouched.
    return readComponentState(state,
                              [this](const PluginParameter& p, double value)
                              {
                                  // Ids with no host-side object are skipped, and bypass is stored
                                  // in the atomic flag only.
                                  if (Parameter* object = getParameterObject(static_cast<ParamID>(p.id)))
                                      object->setNormalized(controllerNormalized(*object, p, value));
                              });
}

} // namespace Steinberg::Vst::Quillon
