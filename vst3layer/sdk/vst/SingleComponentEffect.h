#pragma once

#include "pluginterfaces/vst/IAudioProcessor.h"
#include "pluginterfaces/vst/IComponent.h"
#include "pluginterfaces/vst/IProcessContextRequirements.h"
#include "sdk/vst/AudioBus.h"
#include "sdk/vst/BusList.h"
#include "sdk/vst/EditControllerEx1.h"
#include "sdk/vst/EditControllerFacet.h"
#include "sdk/vst/EventBus.h"
#include "sdk/vst/ProcessContextRequirements.h"

namespace Steinberg
{
namespace Vst
{

// Processor and controller in one object: an EditControllerEx1 that is also the component
// (IComponent, IAudioProcessor, IProcessContextRequirements). The component's state slots
// are setState/getState; the controller's are setEditorState/getEditorState (hosts reach
// them through the IEditController this object answers). Both pairs default to
// kNotImplemented.
class SingleComponentEffect : public EditControllerEx1,
                              public IComponent,
                              public IAudioProcessor,
                              public IProcessContextRequirements
{
public:
    SingleComponentEffect();
    ~SingleComponentEffect() override;

    // IPluginBase: kResultOk the first time, kResultFalse when already initialized.
    tresult PLUGIN_API initialize(FUnknown* context) override;
    // Removes parameters and buses, then EditControllerEx1's terminate. Safe to repeat.
    tresult PLUGIN_API terminate() override;

    // IComponent
    tresult PLUGIN_API getControllerClassId(TUID classID) override;
    tresult PLUGIN_API setIoMode(IoMode mode) override;
    int32 PLUGIN_API getBusCount(MediaType type, BusDirection dir) override;
    tresult PLUGIN_API getBusInfo(MediaType type, BusDirection dir, int32 index, BusInfo& info) override;
    tresult PLUGIN_API getRoutingInfo(RoutingInfo& inInfo, RoutingInfo& outInfo) override;
    tresult PLUGIN_API activateBus(MediaType type, BusDirection dir, int32 index, TBool state) override;
    tresult PLUGIN_API setActive(TBool state) override;
    tresult PLUGIN_API setState(IBStream* state) override;
    tresult PLUGIN_API getState(IBStream* state) override;

    // The controller's own state slots (IEditController::setState/getState).
    virtual tresult PLUGIN_API setEditorState(IBStream* state);
    virtual tresult PLUGIN_API getEditorState(IBStream* state);

    // IAudioProcessor
    tresult PLUGIN_API setBusArrangements(SpeakerArrangement* inputs, int32 numIns,
                                          SpeakerArrangement* outputs, int32 numOuts) override;
    tresult PLUGIN_API getBusArrangement(BusDirection dir, int32 index, SpeakerArrangement& arr) override;
    tresult PLUGIN_API canProcessSampleSize(int32 symbolicSampleSize) override;
    uint32 PLUGIN_API getLatencySamples() override;
    tresult PLUGIN_API setupProcessing(ProcessSetup& setup) override;
    tresult PLUGIN_API setProcessing(TBool state) override;
    tresult PLUGIN_API process(ProcessData& data) override;
    uint32 PLUGIN_API getTailSamples() override;

    // IProcessContextRequirements
    uint32 PLUGIN_API getProcessContextRequirements() override;

    // Buses. Each returns the new bus, owned by its list.
    AudioBus* addAudioInput(const TChar* name, SpeakerArrangement arr, BusType busType = kMain,
                            int32 flags = BusInfo::kDefaultActive);
    AudioBus* addAudioOutput(const TChar* name, SpeakerArrangement arr, BusType busType = kMain,
                             int32 flags = BusInfo::kDefaultActive);
    EventBus* addEventInput(const TChar* name, int32 channels = 16, BusType busType = kMain,
                            int32 flags = BusInfo::kDefaultActive);
    EventBus* addEventOutput(const TChar* name, int32 channels = 16, BusType busType = kMain,
                             int32 flags = BusInfo::kDefaultActive);
    tresult removeAudioBusses();
    tresult removeEventBusses();
    tresult removeAllBusses();
    // The list for a media type and direction, or null.
    BusList* getBusList(MediaType type, BusDirection dir);

    // The IEditController hosts see for this object (borrowed, no reference added).
    IEditController* getEditController() { return &controllerFacet; }

    tresult PLUGIN_API queryInterface(const TUID _iid, void** obj) override;
    REFCOUNT_METHODS(EditControllerEx1)
    OBJ_METHODS(SingleComponentEffect, EditControllerEx1)

protected:
    ProcessSetup processSetup;
    ProcessContextRequirements processContextRequirements;

    BusList audioInputs;
    BusList audioOutputs;
    BusList eventInputs;
    BusList eventOutputs;

private:
    EditControllerFacet controllerFacet;
};

} // namespace Vst
} // namespace Steinberg
