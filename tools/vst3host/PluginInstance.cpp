/*
 * Hosts one plug-in class as a running instance: creates and initializes its component, finds or
 * creates its edit controller, connects the two sides, copies the component state to the
 * controller and activates the default buses, then exposes buses, processing, parameters, state,
 * units, MIDI mapping and the editor. Each step of open sets a flag, and close, which the
 * destructor calls, uses those flags to undo only what was done, in reverse order. Processing
 * needs setupProcessing, then setActive(true), which lays out the buffers, then setProcessing,
 * then process; bus, arrangement and setup changes are refused while active. Edits from the editor
 * and from setParameter are queued in m_inputChanges, which the short process overload hands to
 * the plug-in and then clears.
 */
#include "PluginInstance.h"

#include "HostError.h"
#include "MemoryStream.h"
#include "ResultName.h"
#include "TextConversion.h"

#include "pluginterfaces/vst/IEditController2.h"

#include <algorithm>
#include <charconv>
#include <cstring>

namespace vst3host
{

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace
{

// Upper bounds that keep a misbehaving plug-in from making the host walk or allocate absurdly.
constexpr int32 kMaxBuses = 64;
constexpr int32 kMaxChannelsPerBus = 64;
// The parameter and program caps are 65536 each; counts above them are clamped, not rejected.
constexpr int32 kMaxParameters = 1 << 16;
constexpr int32 kMaxUnits = 4096;
constexpr int32 kMaxPrograms = 1 << 16;

// Only audio or event media with input or output direction pass; busFlags folds every other value
// onto the audio input slot, so callers check this first.
bool validMedia(MediaType type, BusDirection direction)
{
    return (type == kAudio || type == kEvent) && (direction == kInput || direction == kOutput);
}

// The new stream's single reference is adopted by the ComPtr; an empty span gives an empty stream
// for getState to write into.
ComPtr<MemoryStream> makeStream(std::span<const std::uint8_t> bytes = {})
{
    return ComPtr<MemoryStream>::adopt(new MemoryStream(bytes));
}

} // namespace

// ---- Creation and tear-down ----------------------------------------------------------------------

std::unique_ptr<PluginInstance> PluginInstance::create(std::shared_ptr<Module> module)
{
    // Uses default Options and, through the next overload, the factory's first audio effect class.
    return create(std::move(module), Options{});
}

std::unique_ptr<PluginInstance> PluginInstance::create(std::shared_ptr<Module> module, Options options)
{
    if (!module)
        throw HostError("no module");
    // Throws when the factory lists no class for which isAudioEffect holds.
    const auto description = module->factory().firstAudioEffect();
    if (!description)
        throw HostError("'" + module->name() + "' offers no audio effect class");
    return create(std::move(module), *description, options);
}

std::unique_ptr<PluginInstance> PluginInstance::create(std::shared_ptr<Module> module, int32 classIndex,
                                                       Options options)
{
    if (!module)
        throw HostError("no module");
    // Matches the factory index stored in the description, not the position in classes(), since
    // classes() can skip indices.
    for (const auto& description : module->factory().classes())
        if (description.index == classIndex)
            return create(std::move(module), description, options);
    throw HostError("'" + module->name() + "' has no class with index " + std::to_string(classIndex));
}

std::unique_ptr<PluginInstance> PluginInstance::create(std::shared_ptr<Module> module,
                                                       const ClassDescription& description, Options options)
{
    if (!module)
        throw HostError("no module");
    // Built with new because the constructor is reached only through create; the instance is owned
    // before open runs so a throw in open still reaches the destructor.
    std::unique_ptr<PluginInstance> instance(new PluginInstance(std::move(module), description, options));
    instance->open(); // on a throw, the destructor undoes whatever was done
    return instance;
}

// The change lists start with one parameter slot and are resized in open once the controller's
// parameter count is known; the output event list gets no data bytes.
PluginInstance::PluginInstance(std::shared_ptr<Module> module, const ClassDescription& description,
                               Options options)
    : m_module(std::move(module)), m_description(description), m_options(options),
      m_handler(ComPtr<ComponentHandler>::adopt(new ComponentHandler)),
      m_inputChanges(ComPtr<ParameterChanges>::adopt(new ParameterChanges(1, options.maxPointsPerParameter))),
      m_outputChanges(
          ComPtr<ParameterChanges>::adopt(new ParameterChanges(1, options.maxPointsPerParameter))),
      m_inputEvents(ComPtr<EventList>::adopt(new EventList(options.maxEvents, options.eventDataBytes))),
      m_outputEvents(ComPtr<EventList>::adopt(new EventList(options.maxEvents, 0)))
{
}

PluginInstance::~PluginInstance()
{
    close();
}

void PluginInstance::open()
{
    const std::string name = "'" + m_description.name + "'";
    // Cast to IHostApplication first so the FUnknown pointer handed to initialize is that base of
    // the host context.
    FUnknown* context = static_cast<IHostApplication*>(&m_module->hostContext());

    tresult result = kResultOk;
    // createInstance leaves the pointer empty on any answer but kResultOk or on a null object, and
    // result keeps the answer for the error text.
    m_component = m_module->factory().createInstance<IComponent>(m_description.cid, &result);
    if (!m_component)
        throw HostError("cannot create the component of " + name + " (" + resultName(result) + ")");

    result = m_component->initialize(context);
    if (result != kResultOk)
        throw HostError("the component of " + name + " refused initialize (" + resultName(result) + ")");
    // Set before any later throw, so close terminates the component even when open fails after
    // this point.
    m_componentInitialized = true;

    // A component without IAudioProcessor is rejected; the throw still leaves close to terminate
    // the initialized component.
    m_processor = m_component.query<IAudioProcessor>();
    if (!m_processor)
        throw HostError(name + " has no IAudioProcessor");

    createController();
    if (m_controller)
    {
        // The handler is installed before connecting and state transfer, and m_handlerSet tells
        // close to remove it again.
        result = m_controller->setComponentHandler(static_cast<IComponentHandler*>(m_handler.get()));
        if (result != kResultOk)
            throw HostError(name + " refused the component handler (" + resultName(result) + ")");
        m_handlerSet = true;
        // The listener captures this, which is why close clears it first; each edit is queued at
        // sample offset 0 of the next block.
        m_handler->setEditListener([this](ParamID id, ParamValue value)
                                   { m_inputChanges->add(id, 0, value); });

        connectSides();
        transferComponentState();
        // The knob mode answer is only recorded in m_creationResults and never causes a failure.
        if (auto controller2 = m_controller.query<IEditController2>())
            m_creationResults.setKnobMode = controller2->setKnobMode(kLinearMode);
    }

    // With no controller or no parameters the lists still get one slot, so they never have zero
    // capacity; for example a count of 70000 is clamped to 65536 slots.
    const int32 parameterCount =
        m_controller ? std::clamp(m_controller->getParameterCount(), 0, kMaxParameters) : 0;
    m_inputChanges->resize(std::max(parameterCount, 1), m_options.maxPointsPerParameter);
    m_outputChanges->resize(std::max(parameterCount, 1), m_options.maxPointsPerParameter);

    // Runs while still inactive, which activateBus requires.
    activateDefaultBuses();
}

void PluginInstance::createController()
{
    FUnknown* context = static_cast<IHostApplication*>(&m_module->hostContext());

    // A component that is itself an IEditController is used as its own controller, and it is not
    // initialized again unless the options ask for it.
    m_controller = m_component.query<IEditController>();
    if (m_controller)
    {
        m_singleComponent = true;
        // The second initialize answer is only recorded; m_controllerInitialized stays false, and
        // close decides termination from the option instead.
        if (m_options.initializeControllerTwice)
            m_creationResults.secondInitialize =
                m_controller->initialize(context); // answer ignored, as hosts do
        return;
    }

    TUID controllerId{};
    // A failed query or an all-zero id means no separate controller; the instance then runs
    // without one and the parameter methods fall back to their defaults.
    if (m_component->getControllerClassId(controllerId) != kResultOk)
        return;
    const ClassId cid(controllerId);
    if (cid.isZero())
        return;

    const std::string name = "'" + m_description.name + "'";
    tresult result = kResultOk;
    m_controller = m_module->factory().createInstance<IEditController>(cid, &result);
    if (!m_controller)
        throw HostError("cannot create the controller of " + name + " (" + resultName(result) + ")");
    result = m_controller->initialize(context);
    if (result != kResultOk)
    {
        // The controller is released here so close will not call terminate on it.
        m_controller.reset(); // never initialized: released without terminate
        throw HostError("the controller of " + name + " refused initialize (" + resultName(result) + ")");
    }
    m_controllerInitialized = true;
}

void PluginInstance::connectSides()
{
    // With a single component there is no second side to connect.
    if (m_singleComponent)
        return;
    m_componentConnection = m_component.query<IConnectionPoint>();
    m_controllerConnection = m_controller.query<IConnectionPoint>();
    // Both sides must offer IConnectionPoint; if either lacks it, neither reference is kept.
    if (!m_componentConnection || !m_controllerConnection)
    {
        m_componentConnection.reset();
        m_controllerConnection.reset();
        return;
    }
    // Each direction is connected and flagged on its own, so close disconnects exactly the
    // directions that answered kResultOk.
    m_creationResults.connectComponent = m_componentConnection->connect(m_controllerConnection.get());
    m_componentConnected = m_creationResults.connectComponent == kResultOk;
    m_creationResults.connectController = m_controllerConnection->connect(m_componentConnection.get());
    m_controllerConnected = m_creationResults.connectController == kResultOk;
}

void PluginInstance::transferComponentState()
{
    if (m_singleComponent)
        return;
    // If the component gives no state, the controller simply keeps its defaults and nothing is
    // recorded.
    auto stream = makeStream();
    if (m_component->getState(stream.get()) != kResultOk)
        return;
    // Rewound so the controller reads the state from its first byte.
    stream->rewind();
    m_creationResults.componentStateTransfer = m_controller->setComponentState(stream.get());
}

void PluginInstance::activateDefaultBuses()
{
    // For all four media and direction pairs the flags are sized to the bus count and cleared,
    // then audio bus 0 and every default-active audio bus, plus event input bus 0 only, are
    // activated; for example with three audio outputs where bus 2 is default-active, buses 0 and 2
    // are turned on.
    for (MediaType type : {kAudio, kEvent})
    {
        for (BusDirection direction : {kInput, kOutput})
        {
            const int32 count = busCount(type, direction);
            // The size of this vector bounds the indices that activateBus records and isBusActive
            // reports.
            busFlags(type, direction).assign(static_cast<std::size_t>(count), false);
            for (int32 i = 0; i < count; ++i)
            {
                const auto info = bus(type, direction, i);
                const bool wanted = type == kAudio ? (i == 0 || (info && info->isDefaultActive()))
                                                   : (direction == kInput && i == 0);
                if (wanted)
                    activateBus(type, direction, i, true);
            }
        }
    }
}

// Safe to call more than once: every flag and pointer is cleared as it is undone, and the steps
// run in the reverse order of open.
void PluginInstance::close() noexcept
{
    if (m_handler)
        m_handler->setEditListener(nullptr);

    if (m_component && m_componentInitialized)
    {
        // Only event input buses are deactivated one by one; audio bus flags are left as they are.
        auto& eventInputs = busFlags(kEvent, kInput);
        for (std::size_t i = 0; i < eventInputs.size(); ++i)
            if (eventInputs[i])
                m_component->activateBus(kEvent, kInput, static_cast<int32>(i), false);
        // Processing is stopped before the component is deactivated, as setActive also does.
        if (m_processing)
            m_processor->setProcessing(false);
        if (m_active)
            m_component->setActive(false);
        m_processing = false;
        m_active = false;
    }

    // The handler is removed before the sides are disconnected and terminated.
    if (m_controller && m_handlerSet)
        m_controller->setComponentHandler(nullptr);
    m_handlerSet = false;

    if (m_componentConnected)
        m_componentConnection->disconnect(m_controllerConnection.get());
    if (m_controllerConnected)
        m_controllerConnection->disconnect(m_componentConnection.get());
    m_componentConnected = m_controllerConnected = false;
    m_componentConnection.reset();
    m_controllerConnection.reset();

    if (m_controller)
    {
        // For a single component the controller is the component, so it is terminated here only
        // when it was initialized a second time; the component's own terminate below covers the
        // first initialize.
        const bool terminateController = m_singleComponent
                                             ? (m_componentInitialized && m_options.initializeControllerTwice)
                                             : m_controllerInitialized;
        if (terminateController)
            m_controller->terminate();
        m_controller.reset();
    }
    m_controllerInitialized = false;

    // The processor is the same object as the component and is released before the component is
    // terminated.
    m_processor.reset();
    if (m_component)
    {
        if (m_componentInitialized)
            m_component->terminate();
        m_component.reset();
    }
    m_componentInitialized = false;
}

// ---- Buses -------------------------------------------------------------------------------------

std::vector<bool>& PluginInstance::busFlags(MediaType type, BusDirection direction)
{
    // Event media selects row 1 and output direction column 1; any other values fall into the
    // audio input slot.
    return m_busActive[type == kEvent ? 1 : 0][direction == kOutput ? 1 : 0];
}

const std::vector<bool>& PluginInstance::busFlags(MediaType type, BusDirection direction) const
{
    return m_busActive[type == kEvent ? 1 : 0][direction == kOutput ? 1 : 0];
}

int32 PluginInstance::busCount(MediaType type, BusDirection direction) const
{
    if (!validMedia(type, direction))
        return 0;
    // The plug-in's count is clamped to 0..64.
    return std::clamp(m_component->getBusCount(type, direction), 0, kMaxBuses);
}

std::optional<BusDescription> PluginInstance::bus(MediaType type, BusDirection direction, int32 index) const
{
    if (!validMedia(type, direction))
        return std::nullopt;
    BusInfo info{};
    if (m_component->getBusInfo(type, direction, index, info) != kResultOk)
        return std::nullopt;
    // The name length is given as an element count of the UTF-16 array, not its byte size.
    return BusDescription{index,
                          type,
                          direction,
                          info.channelCount,
                          utf16ToUtf8(info.name, sizeof info.name / sizeof info.name[0]),
                          info.busType,
                          info.flags};
}

// Buses whose getBusInfo fails are skipped, so the result can be shorter than busCount and each
// entry keeps its real index.
std::vector<BusDescription> PluginInstance::buses(MediaType type, BusDirection direction) const
{
    std::vector<BusDescription> result;
    const int32 count = busCount(type, direction);
    for (int32 i = 0; i < count; ++i)
        if (auto description = bus(type, direction, i))
            result.push_back(std::move(*description));
    return result;
}

tresult PluginInstance::activateBus(MediaType type, BusDirection direction, int32 index, bool state)
{
    // Refused while active, because the buffer layout built by prepareBuffers depends on these
    // flags.
    if (m_active)
        return kResultFalse;
    const tresult result = m_component->activateBus(type, direction, index, state ? 1 : 0);
    auto& flags = busFlags(type, direction);
    // The flag changes only when the plug-in accepted and the index lies within the flag vector;
    // other calls still reach the plug-in but leave no record.
    if (result == kResultOk && validMedia(type, direction) && index >= 0 &&
        static_cast<std::size_t>(index) < flags.size())
        flags[static_cast<std::size_t>(index)] = state;
    return result;
}

bool PluginInstance::isBusActive(MediaType type, BusDirection direction, int32 index) const
{
    if (!validMedia(type, direction))
        return false;
    const auto& flags = busFlags(type, direction);
    // An index outside the flag vector reads as inactive.
    return index >= 0 && static_cast<std::size_t>(index) < flags.size() &&
           flags[static_cast<std::size_t>(index)];
}

tresult PluginInstance::setBusArrangements(std::span<const SpeakerArrangement> inputs,
                                           std::span<const SpeakerArrangement> outputs)
{
    if (m_active)
        return kResultFalse;
    // The copies give the plug-in writable arrays; an empty span is passed as a null pointer with
    // a count of 0.
    std::vector<SpeakerArrangement> ins(inputs.begin(), inputs.end());
    std::vector<SpeakerArrangement> outs(outputs.begin(), outputs.end());
    return m_processor->setBusArrangements(ins.empty() ? nullptr : ins.data(), static_cast<int32>(ins.size()),
                                           outs.empty() ? nullptr : outs.data(),
                                           static_cast<int32>(outs.size()));
}

std::optional<SpeakerArrangement> PluginInstance::busArrangement(BusDirection direction, int32 index) const
{
    SpeakerArrangement arrangement = 0;
    // Empty when the processor does not answer kResultOk for that bus.
    if (m_processor->getBusArrangement(direction, index, arrangement) != kResultOk)
        return std::nullopt;
    return arrangement;
}

int32 PluginInstance::channelCount(BusDirection direction, int32 index) const
{
    // The speaker arrangement is preferred and capped at 64 channels; otherwise the bus info
    // channel count clamped to 0..64 is used, and 0 when neither answers.
    if (const auto arrangement = busArrangement(direction, index))
        return std::min(SpeakerArr::getChannelCount(*arrangement), kMaxChannelsPerBus);
    if (const auto info = bus(kAudio, direction, index))
        return std::clamp(info->channelCount, 0, kMaxChannelsPerBus);
    return 0;
}

// ---- Processing --------------------------------------------------------------------------------

tresult PluginInstance::setupProcessing(double sampleRate, int32 maxBlockSize, int32 processMode)
{
    // Setup is refused while active because the buffers sized from it are in use.
    if (m_active)
        return kResultFalse;
    // The negated comparison also rejects a NaN sample rate along with zero and negative ones.
    if (!(sampleRate > 0.0) || maxBlockSize <= 0)
        return kInvalidArgument;

    // Only 32-bit float processing is offered; any answer other than kResultTrue, such as
    // kResultFalse, is returned unchanged.
    const tresult canProcess = m_processor->canProcessSampleSize(kSample32);
    if (canProcess != kResultTrue)
        return canProcess;

    ProcessSetup setup{};
    setup.processMode = processMode;
    setup.symbolicSampleSize = kSample32;
    setup.maxSamplesPerBlock = maxBlockSize;
    setup.sampleRate = sampleRate;
    const tresult result = m_processor->setupProcessing(setup);
    if (result != kResultOk)
        return result;

    // The setup is stored only after the plug-in accepted it, and m_setUp is what lets
    // setActive(true) proceed.
    m_setup = setup;
    m_setUp = true;
    return kResultOk;
}

void PluginInstance::prepareBuffers()
{
    const auto blockSize = static_cast<std::size_t>(m_setup.maxSamplesPerBlock);
    // For one direction, each audio bus gets a channel count (0 when inactive), one pointer slot
    // per channel in a single array, and one zeroed spare buffer of maxSamplesPerBlock floats per
    // channel; for example an active stereo bus 0 and an inactive bus 1 give two slots, bus 0
    // pointing at the first and bus 1 having no channels and a null pointer array.
    auto prepare = [&](BusDirection direction, std::vector<AudioBusBuffers>& buses,
                       std::vector<float*>& pointers, std::vector<std::vector<float>>& spare)
    {
        const int32 count = busCount(kAudio, direction);
        buses.assign(static_cast<std::size_t>(count), AudioBusBuffers{});
        std::size_t total = 0;
        std::vector<int32> channels(static_cast<std::size_t>(count), 0);
        for (int32 i = 0; i < count; ++i)
        {
            if (isBusActive(kAudio, direction, i))
                channels[static_cast<std::size_t>(i)] = channelCount(direction, i);
            total += static_cast<std::size_t>(channels[static_cast<std::size_t>(i)]);
        }
        pointers.assign(total, nullptr);
        // Inputs get their spares in m_silence and outputs in m_scratch, indexed by the same flat
        // channel number as the pointer array.
        spare.assign(total, std::vector<float>(blockSize, 0.0f));
        std::size_t next = 0;
        for (int32 i = 0; i < count; ++i)
        {
            auto& busBuffers = buses[static_cast<std::size_t>(i)];
            busBuffers.numChannels = channels[static_cast<std::size_t>(i)];
            busBuffers.silenceFlags = 0;
            // Each bus points into the pointer array at its offset; the array is not resized again
            // until the next prepare, so these pointers stay valid while active.
            busBuffers.channelBuffers32 = busBuffers.numChannels > 0 ? pointers.data() + next : nullptr;
            next += static_cast<std::size_t>(busBuffers.numChannels);
        }
    };
    prepare(kInput, m_inputBuses, m_inputPointers, m_silence);
    prepare(kOutput, m_outputBuses, m_outputPointers, m_scratch);
}

tresult PluginInstance::setActive(bool state)
{
    if (state)
    {
        if (m_active)
            return kResultOk;
        if (!m_setUp)
            return kNotInitialized;
        // The layout is fixed here from the current bus flags and channel counts; bus and
        // arrangement changes are refused while active, so it cannot go stale.
        prepareBuffers();
        const tresult result = m_component->setActive(1);
        // The instance counts as active only on kResultOk.
        m_active = result == kResultOk;
        return result;
    }
    if (!m_active)
        return kResultOk;
    // Processing is always stopped before deactivation.
    if (m_processing)
        setProcessing(false);
    const tresult result = m_component->setActive(0);
    // Also means a second setActive(false) returns kResultOk without calling the plug-in.
    m_active = false; // whatever it answers, the host treats the plug-in as inactive now
    return result;
}

tresult PluginInstance::setProcessing(bool state)
{
    // Processing can start only on an active instance.
    if (state && !m_active)
        return kNotInitialized;
    if (state == m_processing)
        return kResultOk;
    const tresult result = m_processor->setProcessing(state ? 1 : 0);
    // kNotImplemented counts as success, and switching off always clears the flag whatever the
    // plug-in answers.
    if (result == kResultOk || result == kNotImplemented || !state)
        m_processing = state;
    return result;
}

tresult PluginInstance::activate()
{
    const tresult active = setActive(true);
    if (active != kResultOk)
        return active;
    const tresult processing = setProcessing(true);
    // A plug-in that does not implement setProcessing still activates successfully.
    return processing == kNotImplemented ? kResultOk : processing;
}

void PluginInstance::deactivate()
{
    // Stops processing first and then deactivates; both calls return early when already off.
    setProcessing(false);
    setActive(false);
}

tresult PluginInstance::process(std::span<float* const> inputs, std::span<float* const> outputs, int32 frames)
{
    // The queued changes and events belong to exactly one block and are cleared even when process
    // fails.
    const tresult result = process(inputs, outputs, frames, *m_inputChanges, *m_inputEvents);
    m_inputChanges->clear();
    m_inputEvents->clear();
    return result;
}

tresult PluginInstance::process(std::span<float* const> inputs, std::span<float* const> outputs, int32 frames,
                                ParameterChanges& changes, EventList& events)
{
    if (!m_active)
        return kNotInitialized;
    // Zero frames is allowed; more than the setup's block size is rejected because the spare
    // buffers hold only that many samples.
    if (frames < 0 || frames > m_setup.maxSamplesPerBlock)
        return kInvalidArgument;

    const auto count = static_cast<std::size_t>(frames);
    // Channel c is the c-th channel across all active input buses in bus order; a missing or null
    // caller pointer is replaced by a spare buffer zeroed for this block, so with one pointer for
    // a stereo input, channel 1 reads silence.
    for (std::size_t c = 0; c < m_inputPointers.size(); ++c)
    {
        if (c < inputs.size() && inputs[c] != nullptr)
            m_inputPointers[c] = inputs[c];
        else
        {
            std::fill_n(m_silence[c].data(), count, 0.0f);
            m_inputPointers[c] = m_silence[c].data();
        }
    }
    // Output channels the caller did not supply are written to scratch buffers and discarded.
    for (std::size_t c = 0; c < m_outputPointers.size(); ++c)
        m_outputPointers[c] = c < outputs.size() && outputs[c] != nullptr ? outputs[c] : m_scratch[c].data();
    // Silence flags are reset every block, since the plug-in may set them on its outputs.
    for (auto& busBuffers : m_inputBuses)
        busBuffers.silenceFlags = 0;
    for (auto& busBuffers : m_outputBuses)
        busBuffers.silenceFlags = 0;

    // Cleared before the call, so after process these lists hold only what this block produced.
    m_outputChanges->clear();
    m_outputEvents->clear();
    m_transport.fill(m_context, m_setup.sampleRate);

    m_data.processMode = m_setup.processMode;
    m_data.symbolicSampleSize = kSample32;
    m_data.numSamples = frames;
    m_data.numInputs = static_cast<int32>(m_inputBuses.size());
    m_data.numOutputs = static_cast<int32>(m_outputBuses.size());
    m_data.inputs = m_inputBuses.empty() ? nullptr : m_inputBuses.data();
    m_data.outputs = m_outputBuses.empty() ? nullptr : m_outputBuses.data();
    m_data.inputParameterChanges = &changes;
    m_data.outputParameterChanges = m_outputChanges.get();
    m_data.inputEvents = &events;
    m_data.outputEvents = m_outputEvents.get();
    m_data.processContext = &m_context;

    const tresult result = m_processor->process(m_data);
    // The transport moves on by the block length whatever the plug-in answered.
    m_transport.advance(frames);
    return result;
}

uint32 PluginInstance::latencySamples() const
{
    return m_processor->getLatencySamples();
}

uint32 PluginInstance::tailSamples() const
{
    return m_processor->getTailSamples();
}

// ---- Parameters --------------------------------------------------------------------------------

std::vector<ParameterDescription> PluginInstance::parameters() const
{
    std::vector<ParameterDescription> result;
    if (!m_controller)
        return result;
    // The list is read from the controller on every call; a failed entry is skipped, so each
    // description keeps the controller's index.
    const int32 count = std::clamp(m_controller->getParameterCount(), 0, kMaxParameters);
    result.reserve(static_cast<std::size_t>(count));
    for (int32 i = 0; i < count; ++i)
    {
        ParameterInfo info{};
        if (m_controller->getParameterInfo(i, info) != kResultOk)
            continue;
        // The element count taken from title is used for all three strings.
        constexpr std::size_t n = sizeof info.title / sizeof info.title[0];
        result.push_back(ParameterDescription{i, info.id, utf16ToUtf8(info.title, n),
                                              utf16ToUtf8(info.shortTitle, n), utf16ToUtf8(info.units, n),
                                              info.stepCount, info.defaultNormalizedValue, info.unitId,
                                              info.flags});
    }
    return result;
}

std::optional<ParameterDescription> PluginInstance::parameter(ParamID id) const
{
    // Rebuilds the whole list and returns the first description with that id.
    for (auto& description : parameters())
        if (description.id == id)
            return description;
    return std::nullopt;
}

std::optional<ParameterDescription> PluginInstance::findParameter(std::string_view titleOrId) const
{
    // Titles are tried first, so the text "12" finds a parameter titled "12" before the one with
    // id 12.
    const auto all = parameters();
    for (const auto& description : all)
        if (description.title == titleOrId)
            return description;

    ParamID id = 0;
    const auto [end, ec] = std::from_chars(titleOrId.data(), titleOrId.data() + titleOrId.size(), id);
    // Empty text, trailing characters such as "12a", a sign, or a value too large for ParamID give
    // no match.
    if (ec != std::errc() || end != titleOrId.data() + titleOrId.size() || titleOrId.empty())
        return std::nullopt;
    for (const auto& description : all)
        if (description.id == id)
            return description;
    return std::nullopt;
}

std::optional<std::string> PluginInstance::valueText(ParamID id, ParamValue normalized) const
{
    if (!m_controller)
        return std::nullopt;
    String128 text{};
    if (m_controller->getParamStringByValue(id, normalized, text) != kResultOk)
        return std::nullopt;
    return utf16ToUtf8(text, 128);
}

std::optional<ParamValue> PluginInstance::valueFromText(ParamID id, std::string_view text) const
{
    if (!m_controller)
        return std::nullopt;
    String128 wide{};
    // The UTF-8 text is converted into the 128-element field the controller reads.
    utf8ToUtf16Field(text, wide, 128);
    ParamValue value = 0.0;
    if (m_controller->getParamValueByString(id, wide, value) != kResultOk)
        return std::nullopt;
    return value;
}

ParamValue PluginInstance::normalizedToPlain(ParamID id, ParamValue value) const
{
    // Without a controller both conversions return the value unchanged.
    return m_controller ? m_controller->normalizedParamToPlain(id, value) : value;
}

ParamValue PluginInstance::plainToNormalized(ParamID id, ParamValue plain) const
{
    return m_controller ? m_controller->plainParamToNormalized(id, plain) : plain;
}

ParamValue PluginInstance::normalizedValue(ParamID id) const
{
    // Without a controller every parameter reads 0.0.
    return m_controller ? m_controller->getParamNormalized(id) : 0.0;
}

tresult PluginInstance::setControllerValue(ParamID id, ParamValue value)
{
    if (!m_controller)
        return kNotImplemented;
    return m_controller->setParamNormalized(id, value);
}

tresult PluginInstance::setParameter(ParamID id, ParamValue value)
{
    // The controller is updated and the change is queued at offset 0 for the next block; without a
    // controller it is still queued, and a full change list gives kResultFalse even if the
    // controller accepted.
    const tresult result = m_controller ? m_controller->setParamNormalized(id, value) : kResultOk;
    if (m_inputChanges->add(id, 0, value) != kResultOk)
        return kResultFalse;
    return result;
}

// ---- State ---------------------------------------------------------------------------------------

tresult PluginInstance::getComponentState(std::vector<std::uint8_t>& bytes) const
{
    auto stream = makeStream();
    const tresult result = m_component->getState(stream.get());
    // The caller's vector is replaced only on success and left untouched otherwise.
    if (result == kResultOk)
        bytes = stream->bytes();
    return result;
}

tresult PluginInstance::getControllerState(std::vector<std::uint8_t>& bytes) const
{
    if (!m_controller)
        return kNotImplemented;
    auto stream = makeStream();
    const tresult result = m_controller->getState(stream.get());
    if (result == kResultOk)
        bytes = stream->bytes();
    return result;
}

tresult PluginInstance::setComponentState(std::span<const std::uint8_t> bytes)
{
    auto stream = makeStream(bytes);
    return m_component->setState(stream.get());
}

tresult PluginInstance::setControllerComponentState(std::span<const std::uint8_t> bytes)
{
    if (!m_controller)
        return kNotImplemented;
    auto stream = makeStream(bytes);
    return m_controller->setComponentState(stream.get());
}

tresult PluginInstance::setControllerState(std::span<const std::uint8_t> bytes)
{
    if (!m_controller)
        return kNotImplemented;
    auto stream = makeStream(bytes);
    return m_controller->setState(stream.get());
}

// Component state is required and its absence throws; controller state is kept only when the
// controller answers kResultOk.
PluginState PluginInstance::saveState() const
{
    PluginState state;
    const tresult result = getComponentState(state.component);
    if (result != kResultOk)
        throw HostError("'" + m_description.name + "' gave no state (" + resultName(result) + ")");
    std::vector<std::uint8_t> controllerBytes;
    if (getControllerState(controllerBytes) == kResultOk)
        state.controller = std::move(controllerBytes);
    return state;
}

tresult PluginInstance::restoreState(const PluginState& state)
{
    // The same stream feeds the component and then, rewound, the controller's setComponentState;
    // kNotImplemented from the controller is tolerated at both later steps.
    auto stream = makeStream(state.component);
    const tresult component = m_component->setState(stream.get());
    if (component != kResultOk)
        return component;
    if (!m_controller)
        return kResultOk;

    stream->rewind();
    const tresult sync = m_controller->setComponentState(stream.get());
    if (sync != kResultOk && sync != kNotImplemented)
        return sync;
    // The controller's own state is applied last so it overrides values derived from the component
    // state.
    if (state.controller)
    {
        const tresult own = setControllerState(*state.controller);
        if (own != kResultOk && own != kNotImplemented)
            return own;
    }
    return kResultOk;
}

// ---- Units, programs, MIDI mapping ---------------------------------------------------------------

ComPtr<IUnitInfo> PluginInstance::unitInfo() const
{
    return m_controller.query<IUnitInfo>();
}

std::vector<UnitDescription> PluginInstance::units() const
{
    std::vector<UnitDescription> result;
    const auto info = unitInfo();
    if (!info)
        return result;
    const int32 count = std::clamp(info->getUnitCount(), 0, kMaxUnits);
    for (int32 i = 0; i < count; ++i)
    {
        UnitInfo unit{};
        if (info->getUnitInfo(i, unit) == kResultOk)
            result.push_back({unit.id, unit.parentUnitId, utf16ToUtf8(unit.name, 128), unit.programListId});
    }
    return result;
}

std::vector<ProgramListDescription> PluginInstance::programLists() const
{
    std::vector<ProgramListDescription> result;
    const auto info = unitInfo();
    if (!info)
        return result;
    // The program list count is clamped by kMaxUnits and each list's programs by kMaxPrograms.
    const int32 count = std::clamp(info->getProgramListCount(), 0, kMaxUnits);
    for (int32 i = 0; i < count; ++i)
    {
        ProgramListInfo list{};
        if (info->getProgramListInfo(i, list) != kResultOk)
            continue;
        ProgramListDescription description{list.id, utf16ToUtf8(list.name, 128), list.programCount, {}};
        const int32 programs = std::clamp(list.programCount, 0, kMaxPrograms);
        // A name that cannot be read becomes an empty string, so positions in programNames still
        // match program indices.
        for (int32 p = 0; p < programs; ++p)
            description.programNames.push_back(programName(list.id, p).value_or(std::string()));
        result.push_back(std::move(description));
    }
    return result;
}

std::optional<std::string> PluginInstance::programName(ProgramListID list, int32 index) const
{
    const auto info = unitInfo();
    if (!info)
        return std::nullopt;
    String128 name{};
    if (info->getProgramName(list, index, name) != kResultOk)
        return std::nullopt;
    return utf16ToUtf8(name, 128);
}

ComPtr<IMidiMapping> PluginInstance::midiMapping() const
{
    return m_controller.query<IMidiMapping>();
}

std::optional<ParamID> PluginInstance::midiControllerAssignment(int32 busIndex, int16 channel,
                                                                CtrlNumber controller) const
{
    const auto mapping = midiMapping();
    if (!mapping)
        return std::nullopt;
    // Stays kNoParamId only if the call fails, in which case nothing is returned.
    ParamID id = kNoParamId;
    if (mapping->getMidiControllerAssignment(busIndex, channel, controller, id) != kResultOk)
        return std::nullopt;
    return id;
}

// ---- Editor --------------------------------------------------------------------------------------

std::unique_ptr<PluginView> PluginInstance::createView(FIDString name) const
{
    if (!m_controller)
        return nullptr;
    // The reference returned by createView is adopted; a null view gives no PluginView.
    auto view = ComPtr<IPlugView>::adopt(m_controller->createView(name));
    if (!view)
        return nullptr;
    return std::make_unique<PluginView>(std::move(view), m_controller);
}

std::unique_ptr<PluginView> PluginInstance::createEditor() const
{
    // Tries the "editor" view, then a view with a null name, then the controller itself as an
    // IPlugView.
    if (auto view = createView("editor"))
        return view;
    if (auto view = createView(nullptr))
        return view;
    if (auto view = m_controller.query<IPlugView>())
        return std::make_unique<PluginView>(std::move(view), m_controller);
    return nullptr;
}

} // namespace vst3host
