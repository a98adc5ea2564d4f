#pragma once

#include "pluginterfaces/vst/IMidiMapping.h"
#include "sdk/vst/SingleComponentEffect.h"
#include "sdk/vst/StringListParameter.h"

#include <atomic>
#include <memory>

class PluginBase;
class PluginParameter;
struct BufferContext;

namespace Steinberg::Vst::Quillon
{

class GUIPluginConnector;
class PluginHostConnector;
class VSTMIDIEventQueue;

// The plug-in instance: one object that is both the VST 3 component (audio processor) and its edit
// controller. It owns the processing core and mirrors every kernel parameter as a host-side
// parameter object, then adds the MIDI proxies, "Bypass" and, when the core has presets, the
// program-change parameter, the program list and the root unit.
//
// Threads. process runs on the host's audio thread; every other operation on its main (user-
// interface) thread, also while processing runs. Values reach the core from the main thread only
// through the kernel (setParameterValue, restoreParameterValue: an atomic exchange of a smoothed
// parameter's target, a relaxed atomic store of the current value). The bypass switch is set by
// automation on the audio thread and by a restored state on the main thread, and read by both: a
// relaxed atomic flag.
class VST3Plugin : public SingleComponentEffect, public IMidiMapping
{
public:
    // Reserved controller ids.
    static constexpr ParamID bypassId = 0x20000;
    static constexpr ParamID programChangeId = 0x70727374;
    static constexpr ProgramListID factoryProgramListId = 0x20003;

    VST3Plugin();
    ~VST3Plugin() override;

    // The factory's create function: a new instance (reference count 1) as its IAudioProcessor.
    static FUnknown* createInstance(void* context);

    // ---- IPluginBase ----
    // Safe to repeat: a second call keeps the first one's state (some hosts call it once through
    // the component and once through the controller).
    tresult PLUGIN_API initialize(FUnknown* context) override;
    // Safe to repeat: a second call finds nothing left to release.
    tresult PLUGIN_API terminate() override;

    // ---- IComponent ----
    tresult PLUGIN_API setActive(TBool state) override;
    tresult PLUGIN_API setState(IBStream* state) override;
    tresult PLUGIN_API getState(IBStream* state) override;

    // ---- IAudioProcessor ----
    tresult PLUGIN_API setBusArrangements(SpeakerArrangement* inputs, int32 numIns,
                                          SpeakerArrangement* outputs, int32 numOuts) override;
    tresult PLUGIN_API canProcessSampleSize(int32 symbolicSampleSize) override;
    uint32 PLUGIN_API getLatencySamples() override;
    tresult PLUGIN_API setupProcessing(ProcessSetup& setup) override;
    tresult PLUGIN_API process(ProcessData& data) override;
    uint32 PLUGIN_API getTailSamples() override;

    // ---- IEditController ----
    tresult PLUGIN_API setComponentState(IBStream* state) override;
    tresult PLUGIN_API setParamNormalized(ParamID id, ParamValue value) override;
    // A new editor view for "editor"; null for any other name (also null) or without a core.
    IPlugView* PLUGIN_API createView(FIDString name) override;

    // ---- IUnitInfo ----
    tresult PLUGIN_API getProgramName(ProgramListID listId, int32 programIndex, String128 name) override;

    // ---- IMidiMapping ----
    tresult PLUGIN_API getMidiControllerAssignment(int32 busIndex, int16 channel,
                                                   CtrlNumber midiControllerNumber, ParamID& id) override;

    tresult PLUGIN_API queryInterface(const TUID iid, void** obj) override;
    REFCOUNT_METHODS(SingleComponentEffect)
    OBJ_METHODS(VST3Plugin, SingleComponentEffect)

    // The core, for the editor connector and tests; null outside initialize..terminate.
    PluginBase* getCore() const { return core.get(); }
    // The editor's connector; null outside initialize..terminate.
    GUIPluginConnector* getGuiConnector() const { return guiConnector.get(); }
    bool isBypassed() const { return bypassed.load(std::memory_order_relaxed); }

protected:
    // The processing core of a new instance (a PluginCore); null or an exception fails initialize.
    // A test may hand the shell an instrumented core here.
    virtual std::unique_ptr<PluginBase> createCore();

private:
    void addKernelParameters();
    void addMidiProxyParameters();
    void addBypassParameter();
    void addPrograms();

    void applyParameterChanges(IParameterChanges* changes);
    bool fillMainBuses(ProcessData& data, BufferContext& buffer);
    void copyBypassed(const BufferContext& buffer);
    // Writes silence to every output channel the host gave (a block without input to process).
    static void silenceOutputs(ProcessData& data);
    void reportOutputParameters(IParameterChanges* outputChanges, bool bypassedBlock);
    tresult applyProgram(ParamValue normalizedProgram);
    // The actual value the core takes for a host's normalized value: a list parameter the entry
    // its host-side object maps the value to, any other the kernel's tapered conversion.
    ParamValue actualFromNormalized(const PluginParameter& p, ParamValue normalized);
    // The normalized value of a host-side object for an actual value of the core: for a list, the
    // normalized value of the entry the core plays.
    static ParamValue controllerNormalized(const Parameter& object, const PluginParameter& p, double actual);
    // Reads a component state stream, handing each kernel parameter and its (made safe) saved value
    // to `apply`, then the bypass flag into `bypassed`. kResultFalse at the first missing value,
    // with everything before it applied.
    template <typename Apply> tresult readComponentState(IBStream* state, Apply apply);

    uint32 latencySamples = 0;
    std::unique_ptr<PluginBase> core;
    std::unique_ptr<PluginHostConnector> hostConnector;
    std::unique_ptr<GUIPluginConnector> guiConnector;
    std::unique_ptr<VSTMIDIEventQueue> midiEventQueue;
    std::atomic<bool> bypassed{false};
    bool hasSidechain = false;
    uint32 automationGranularity = 1;
    bool sampleAccurate = false;
    StringListParameter* programChangeParameter = nullptr; // owned by the parameter container
};

} // namespace Steinberg::Vst::Quillon
