#pragma once

#include "BusDescription.h"
#include "ClassDescription.h"
#include "ComPtr.h"
#include "ComponentHandler.h"
#include "EventList.h"
#include "InstanceOptions.h"
#include "Module.h"
#include "ParameterChanges.h"
#include "ParameterDescription.h"
#include "PluginState.h"
#include "PluginView.h"
#include "ProgramListDescription.h"
#include "Transport.h"
#include "UnitDescription.h"

#include "pluginterfaces/vst/IAudioProcessor.h"
#include "pluginterfaces/vst/IComponent.h"
#include "pluginterfaces/vst/IConnectionPoint.h"
#include "pluginterfaces/vst/IEditController.h"
#include "pluginterfaces/vst/IMidiMapping.h"
#include "pluginterfaces/vst/IUnitInfo.h"
#include "pluginterfaces/vst/ProcessContext.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vst3host
{

/** One plug-in instance, driven the way a DAW drives it.

    Creation (throws HostError when the plug-in cannot be brought up):
    createInstance(IComponent) and initialize(host context), which must answer kResultOk; the
    IAudioProcessor (required); the controller: IEditController on the component itself
    (single-component plug-in) or, failing that, the class named by getControllerClassId, created
    and initialized. setComponentHandler must answer kResultOk. A split plug-in's two sides are
    connected through IConnectionPoint (only when both offer it) and the controller receives the
    component's state through setComponentState. IEditController2::setKnobMode(kLinearMode) when
    offered. The first audio bus of each direction, every audio bus flagged default-active and the
    first event input bus are activated.

    Destruction follows the same host's tear-down: event buses off, setProcessing(false),
    setActive(false), setComponentHandler(null), disconnect, terminate and release the
    controller, then the component.

    Every answer of the plug-in is checked; methods that forward one call return the plug-in's
    tresult unchanged. Host-side refusals (wrong order of calls, bad arguments) are reported
    without calling the plug-in: kNotInitialized for processing before activation,
    kInvalidArgument for bad sizes, kResultFalse for set-up calls while active.

    Threads: everything here belongs to one thread except process(), which may run on another
    thread while the UI-thread calls do not touch processing state. process() allocates nothing. */
class PluginInstance
{
public:
    using Options = InstanceOptions;

    /** The first "Audio Module Class" of the module. */
    static std::unique_ptr<PluginInstance> create(std::shared_ptr<Module> module, Options options);
    static std::unique_ptr<PluginInstance> create(std::shared_ptr<Module> module);
    /** The class with this factory index. */
    static std::unique_ptr<PluginInstance> create(std::shared_ptr<Module> module, Steinberg::int32 classIndex,
                                                  Options options = {});
    static std::unique_ptr<PluginInstance> create(std::shared_ptr<Module> module,
                                                  const ClassDescription& description, Options options = {});

    ~PluginInstance();
    PluginInstance(const PluginInstance&) = delete;
    PluginInstance& operator=(const PluginInstance&) = delete;

    // ---- Objects -------------------------------------------------------------------------------

    const ClassDescription& description() const { return m_description; }
    Module& module() const { return *m_module; }
    Steinberg::Vst::IComponent* component() const { return m_component.get(); }
    Steinberg::Vst::IAudioProcessor* processor() const { return m_processor.get(); }
    /** Null for a plug-in without a controller. */
    Steinberg::Vst::IEditController* controller() const { return m_controller.get(); }
    bool isSingleComponent() const { return m_singleComponent; }
    /** Whether both sides of a split plug-in were connected through IConnectionPoint. */
    bool connected() const { return m_componentConnected && m_controllerConnected; }
    ComponentHandler& componentHandler() const { return *m_handler; }
    HostApplication& hostContext() const { return m_module->hostContext(); }

    /** A result recorded during creation: the second initialize of a single-component plug-in,
        the connection, the state transfer, setKnobMode (kNotImplemented when never called). */
    struct CreationResults
    {
        Steinberg::tresult secondInitialize = Steinberg::kNotImplemented;
        Steinberg::tresult connectComponent = Steinberg::kNotImplemented;
        Steinberg::tresult connectController = Steinberg::kNotImplemented;
        Steinberg::tresult componentStateTransfer = Steinberg::kNotImplemented;
        Steinberg::tresult setKnobMode = Steinberg::kNotImplemented;
    };
    const CreationResults& creationResults() const { return m_creationResults; }

    // ---- Buses ---------------------------------------------------------------------------------

    Steinberg::int32 busCount(Steinberg::Vst::MediaType type, Steinberg::Vst::BusDirection direction) const;
    std::vector<BusDescription> buses(Steinberg::Vst::MediaType type,
                                      Steinberg::Vst::BusDirection direction) const;
    std::optional<BusDescription> bus(Steinberg::Vst::MediaType type, Steinberg::Vst::BusDirection direction,
                                      Steinberg::int32 index) const;

    /** activateBus; kResultFalse while active. The host remembers which audio buses are on. */
    Steinberg::tresult activateBus(Steinberg::Vst::MediaType type, Steinberg::Vst::BusDirection direction,
                                   Steinberg::int32 index, bool state);
    bool isBusActive(Steinberg::Vst::MediaType type, Steinberg::Vst::BusDirection direction,
                     Steinberg::int32 index) const;

    /** setBusArrangements; kResultFalse while active. */
    Steinberg::tresult setBusArrangements(std::span<const Steinberg::Vst::SpeakerArrangement> inputs,
                                          std::span<const Steinberg::Vst::SpeakerArrangement> outputs);
    /** getBusArrangement, when it answers kResultOk. */
    std::optional<Steinberg::Vst::SpeakerArrangement> busArrangement(Steinberg::Vst::BusDirection direction,
                                                                     Steinberg::int32 index) const;
    /** The channels of an audio bus: its arrangement's, or its BusInfo's when the arrangement
        cannot be read. */
    Steinberg::int32 channelCount(Steinberg::Vst::BusDirection direction, Steinberg::int32 index) const;

    // ---- Processing ----------------------------------------------------------------------------

    /** canProcessSampleSize(kSample32) must answer kResultTrue; then setupProcessing with 32-bit
        samples. Sizes the host's lists and scratch buffers. kResultFalse while active. */
    Steinberg::tresult setupProcessing(double sampleRate, Steinberg::int32 maxBlockSize,
                                       Steinberg::int32 processMode = Steinberg::Vst::kRealtime);
    /** setActive. Turning on needs a successful setupProcessing first (else kNotInitialized);
        turning off while processing calls setProcessing(false) first. */
    Steinberg::tresult setActive(bool state);
    /** setProcessing; kResultOk and kNotImplemented both count as done. Needs setActive(true). */
    Steinberg::tresult setProcessing(bool state);
    /** setActive(true) then setProcessing(true); the first failure, or kResultOk. */
    Steinberg::tresult activate();
    /** setProcessing(false) and setActive(false) as far as they are on. */
    void deactivate();

    bool isActive() const { return m_active; }
    bool isProcessing() const { return m_processing; }
    const Steinberg::Vst::ProcessSetup& processSetup() const { return m_setup; }

    /** One block. Input channel pointers are spread over the active input buses in order (bus 0's
        channels first), output pointers likewise; channels without a pointer read silence or write
        into scratch. The host's own inputChanges() and inputEvents() go with the block and are
        emptied afterwards; outputChanges() and outputEvents() hold what the plug-in reported.
        kNotInitialized unless active; kInvalidArgument for frames < 0 or above the set-up block
        size. Returns process()'s answer. */
    Steinberg::tresult process(std::span<float* const> inputs, std::span<float* const> outputs,
                               Steinberg::int32 frames);
    /** The same with caller-owned parameter changes and events (left as they are). */
    Steinberg::tresult process(std::span<float* const> inputs, std::span<float* const> outputs,
                               Steinberg::int32 frames, ParameterChanges& changes, EventList& events);

    ParameterChanges& inputChanges() const { return *m_inputChanges; }
    EventList& inputEvents() const { return *m_inputEvents; }
    ParameterChanges& outputChanges() const { return *m_outputChanges; }
    EventList& outputEvents() const { return *m_outputEvents; }
    Transport& transport() { return m_transport; }
    /** The ProcessData of the last block (its bus arrays stay valid until the next set-up). */
    const Steinberg::Vst::ProcessData& lastProcessData() const { return m_data; }

    Steinberg::uint32 latencySamples() const;
    Steinberg::uint32 tailSamples() const;

    // ---- Parameters ----------------------------------------------------------------------------

    /** Every parameter getParameterInfo answers with kResultOk, in controller order. */
    std::vector<ParameterDescription> parameters() const;
    std::optional<ParameterDescription> parameter(Steinberg::Vst::ParamID id) const;
    /** By exact title, else by numeric id written in decimal. */
    std::optional<ParameterDescription> findParameter(std::string_view titleOrId) const;

    /** getParamStringByValue, when it answers kResultOk. */
    std::optional<std::string> valueText(Steinberg::Vst::ParamID id,
                                         Steinberg::Vst::ParamValue normalized) const;
    /** getParamValueByString, when it answers kResultOk. */
    std::optional<Steinberg::Vst::ParamValue> valueFromText(Steinberg::Vst::ParamID id,
                                                            std::string_view text) const;
    Steinberg::Vst::ParamValue normalizedToPlain(Steinberg::Vst::ParamID id,
                                                 Steinberg::Vst::ParamValue value) const;
    Steinberg::Vst::ParamValue plainToNormalized(Steinberg::Vst::ParamID id,
                                                 Steinberg::Vst::ParamValue plain) const;
    Steinberg::Vst::ParamValue normalizedValue(Steinberg::Vst::ParamID id) const;

    /** setParamNormalized on the controller only (kNotImplemented without a controller). */
    Steinberg::tresult setControllerValue(Steinberg::Vst::ParamID id, Steinberg::Vst::ParamValue value);
    /** As a host sets a parameter: on the controller, and as a change at sample 0 of the next
        block for the processor. Returns the controller's answer, or kResultFalse when the
        change list is full. */
    Steinberg::tresult setParameter(Steinberg::Vst::ParamID id, Steinberg::Vst::ParamValue value);

    // ---- State ---------------------------------------------------------------------------------

    Steinberg::tresult getComponentState(std::vector<std::uint8_t>& bytes) const;
    Steinberg::tresult getControllerState(std::vector<std::uint8_t>& bytes) const;
    /** The component's setState only. */
    Steinberg::tresult setComponentState(std::span<const std::uint8_t> bytes);
    /** The controller's setComponentState only. */
    Steinberg::tresult setControllerComponentState(std::span<const std::uint8_t> bytes);
    /** The controller's setState only. */
    Steinberg::tresult setControllerState(std::span<const std::uint8_t> bytes);

    /** Saves as a DAW does: the component's state (throws HostError unless kResultOk) and the
        controller's when it answers kResultOk. */
    PluginState saveState() const;
    /** Restores as a DAW does: component setState (its failure is returned at once), then the
        same bytes from the start to the controller's setComponentState, then the controller's
        own state if there is one. kResultOk, or the first failure (kNotImplemented from the
        controller counts as success). */
    Steinberg::tresult restoreState(const PluginState& state);

    // ---- Units, programs, MIDI mapping ---------------------------------------------------------

    /** IUnitInfo of the controller (or null). */
    ComPtr<Steinberg::Vst::IUnitInfo> unitInfo() const;
    std::vector<UnitDescription> units() const;
    std::vector<ProgramListDescription> programLists() const;
    std::optional<std::string> programName(Steinberg::Vst::ProgramListID list, Steinberg::int32 index) const;

    /** IMidiMapping of the controller (or null). */
    ComPtr<Steinberg::Vst::IMidiMapping> midiMapping() const;
    /** getMidiControllerAssignment, when it answers kResultOk. */
    std::optional<Steinberg::Vst::ParamID>
    midiControllerAssignment(Steinberg::int32 busIndex, Steinberg::int16 channel,
                             Steinberg::Vst::CtrlNumber controller) const;

    // ---- Editor --------------------------------------------------------------------------------

    /** createView(name) (name may be null); null when the controller gives no view. */
    std::unique_ptr<PluginView> createView(Steinberg::FIDString name = "editor") const;
    /** As a Linux host opens an editor: createView("editor"), then createView(null), then
        IPlugView queried from the controller. */
    std::unique_ptr<PluginView> createEditor() const;

private:
    PluginInstance(std::shared_ptr<Module> module, const ClassDescription& description, Options options);

    void open();
    void createController();
    void connectSides();
    void transferComponentState();
    void activateDefaultBuses();
    void close() noexcept;

    void prepareBuffers();
    std::vector<bool>& busFlags(Steinberg::Vst::MediaType type, Steinberg::Vst::BusDirection direction);
    const std::vector<bool>& busFlags(Steinberg::Vst::MediaType type,
                                      Steinberg::Vst::BusDirection direction) const;

    std::shared_ptr<Module> m_module;
    ClassDescription m_description;
    Options m_options;
    CreationResults m_creationResults;

    ComPtr<Steinberg::Vst::IComponent> m_component;
    ComPtr<Steinberg::Vst::IAudioProcessor> m_processor;
    ComPtr<Steinberg::Vst::IEditController> m_controller;
    ComPtr<Steinberg::Vst::IConnectionPoint> m_componentConnection;
    ComPtr<Steinberg::Vst::IConnectionPoint> m_controllerConnection;
    ComPtr<ComponentHandler> m_handler;
    bool m_componentInitialized = false;
    bool m_controllerInitialized = false;
    bool m_singleComponent = false;
    bool m_handlerSet = false;
    bool m_componentConnected = false;
    bool m_controllerConnected = false;

    // Active flags per bus, indexed [media type][direction].
    std::vector<bool> m_busActive[2][2];

    Steinberg::Vst::ProcessSetup m_setup{};
    bool m_setUp = false;
    bool m_active = false;
    bool m_processing = false;

    ComPtr<ParameterChanges> m_inputChanges;
    ComPtr<ParameterChanges> m_outputChanges;
    ComPtr<EventList> m_inputEvents;
    ComPtr<EventList> m_outputEvents;
    Transport m_transport;
    Steinberg::Vst::ProcessContext m_context{};
    Steinberg::Vst::ProcessData m_data{};

    // Processing storage, sized in prepareBuffers() (on activation).
    std::vector<Steinberg::Vst::AudioBusBuffers> m_inputBuses;
    std::vector<Steinberg::Vst::AudioBusBuffers> m_outputBuses;
    std::vector<float*> m_inputPointers;       // all input channels of all buses, bus after bus
    std::vector<float*> m_outputPointers;      // likewise for outputs
    std::vector<std::vector<float>> m_silence; // per input channel, read when the caller gives none
    std::vector<std::vector<float>> m_scratch; // per output channel, written when the caller gives none
};

} // namespace vst3host
