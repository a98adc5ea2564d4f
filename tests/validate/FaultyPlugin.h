#pragma once

#include "sdk/vst/SingleComponentEffect.h"

#include <array>
#include <atomic>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace fixture
{

/** A small stereo gain plug-in with faults chosen at creation from the environment variable
    FAULTY_PLUGIN_FAULTS, a comma-separated list of:

      alloc-in-process         allocates and frees memory in every process call
      lock-in-process          locks a mutex in every process call
      state-no-roundtrip       setState ignores the stored gain
      wrong-arrangement        setBusArrangements answers kResultTrue but keeps the old arrangement
      refuse-setup             setupProcessing answers kResultFalse
      refuse-activate          setActive(true) answers kResultFalse
      refuse-state             the component's setState answers kResultFalse
      refuse-controller-state  the controller's setState answers kResultFalse
      refuse-process           process answers kResultFalse
      stop-at-empty-queue      an empty parameter queue ends the block's parameter changes
      unstable-at-range-end    Gain at exactly its maximum makes a feedback loop grow until it overflows
      nan-at-list-entry        Shape at its third entry reads a table slot that was never set
      nan-at-step              Stages one step below its top takes the logarithm of zero
      offset-when-inverted     Invert on leaves a constant offset on the output
      latency=N                delays its output by N frames and reports that latency
      editor                   offers an editor that reads the gain the audio thread publishes
      editor-races             offers an editor that reads the gain process writes, unsynchronised

    Without faults it is a sound plug-in: Gain (id 0, output gain 2 x normalized, so the default
    0.5 passes audio unchanged), Invert (id 1, a switch), Shape (id 2, a list of five entries) and
    Stages (id 3, nine steps); the last two change nothing audible. Changes apply at the start of
    each block. */
class FaultyPlugin : public Steinberg::Vst::SingleComponentEffect
{
public:
    static Steinberg::FUnknown* createInstance(void* context);

    Steinberg::tresult PLUGIN_API initialize(Steinberg::FUnknown* context) override;
    Steinberg::tresult PLUGIN_API setBusArrangements(Steinberg::Vst::SpeakerArrangement* inputs,
                                                     Steinberg::int32 numIns,
                                                     Steinberg::Vst::SpeakerArrangement* outputs,
                                                     Steinberg::int32 numOuts) override;
    Steinberg::tresult PLUGIN_API setupProcessing(Steinberg::Vst::ProcessSetup& setup) override;
    Steinberg::tresult PLUGIN_API setActive(Steinberg::TBool state) override;
    Steinberg::tresult PLUGIN_API process(Steinberg::Vst::ProcessData& data) override;
    Steinberg::uint32 PLUGIN_API getLatencySamples() override;
    Steinberg::tresult PLUGIN_API setState(Steinberg::IBStream* state) override;
    Steinberg::tresult PLUGIN_API getState(Steinberg::IBStream* state) override;
    Steinberg::tresult PLUGIN_API setEditorState(Steinberg::IBStream* state) override;
    Steinberg::tresult PLUGIN_API getEditorState(Steinberg::IBStream* state) override;
    Steinberg::IPlugView* PLUGIN_API createView(Steinberg::FIDString name) override;

private:
    FaultyPlugin();
    bool has(std::string_view fault) const;

    std::vector<std::string> m_faults;
    Steinberg::uint32 m_latency = 0;

    double m_gain = 0.5;
    double m_invert = 0.0;
    double m_shape = 0.0;
    double m_stages = 0.0;
    std::atomic<double> m_publishedGain{0.5}; // for the editor
    std::array<float, 2> m_feedbackState{};
    std::vector<std::vector<float>> m_delay; // per channel, m_latency frames
    std::size_t m_delayPosition = 0;
    std::mutex m_mutex;
    void* volatile m_garbage = nullptr;
};

} // namespace fixture
