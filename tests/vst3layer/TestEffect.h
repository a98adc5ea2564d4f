/*
 * Builds the effect that the layer tests drive. initialize adds stereo audio buses, a 16-channel
 * event input, a Gain range and a two-entry Mode list. It also adds a program list whose
 * program-change parameter and root unit both refer to kListId. Component state is one
 * little-endian double, written by getState and read back by setState. create hands new instances
 * to the factory, and createView returns an editor only for the editor view type. Base
 * initialization must succeed before anything is added.
 */
#pragma once

#include "TestView.h"

#include "sdk/base/IBStreamer.h"
#include "sdk/vst/RangeParameter.h"
#include "sdk/vst/SingleComponentEffect.h"
#include "sdk/vst/StringListParameter.h"

#include <cstring>

// A single-component effect shaped like the product's shell: stereo in/out and an event
// input, a range, a list and a program-change parameter, one program list in a root unit,
// and its own component state (one little-endian double: the gain).
class TestEffect : public Steinberg::Vst::SingleComponentEffect
{
public:
    static constexpr Steinberg::Vst::ParamID kGainId = 1;
    static constexpr Steinberg::Vst::ParamID kModeId = 2;
    static constexpr Steinberg::Vst::ProgramListID kListId = 0x20003;

    Steinberg::tresult PLUGIN_API initialize(Steinberg::FUnknown* context) override
    {
        using namespace Steinberg::Vst;
        // Nothing is added when the base class fails, so the caller sees its error unchanged.
        Steinberg::tresult result = SingleComponentEffect::initialize(context);
        if (result != Steinberg::kResultOk)
            return result;
        addAudioInput(u"Stereo Input", SpeakerArr::kStereo);
        addAudioOutput(u"Stereo Output", SpeakerArr::kStereo);
        addEventInput(u"Event Input", 16);
        // The plain range is 0 to 10 with default 2.5, so normalized 0.5 maps to plain 5.
        parameters.addParameter(new RangeParameter(u"Gain", kGainId, u"dB", 0., 10., 2.5));
        auto* mode = new StringListParameter(u"Mode", kModeId);
        mode->appendString(u"Guitar");
        mode->appendString(u"Bass");
        parameters.addParameter(mode);
        auto* list = new ProgramList(u"Factory Presets", kListId, kRootUnitId);
        list->addProgram(u"Factory Preset");
        list->addProgram(u"Second");
        // The list's own parameter is registered too, which makes three parameters: Gain, Mode and
        // the program change.
        parameters.addParameter(list->getParameter());
        addProgramList(list);
        addUnit(new Unit(u"Root", kRootUnitId, kNoParentUnitId, kListId));
        return Steinberg::kResultOk;
    }

    Steinberg::tresult PLUGIN_API setState(Steinberg::IBStream* state) override
    {
        Steinberg::IBStreamer streamer(state, Steinberg::kLittleEndian);
        double gain = 0.;
        // A short or failing stream returns kResultFalse and leaves componentGain as it was.
        if (!streamer.readDouble(gain))
            return Steinberg::kResultFalse;
        componentGain = gain;
        return Steinberg::kResultOk;
    }

    Steinberg::tresult PLUGIN_API getState(Steinberg::IBStream* state) override
    {
        Steinberg::IBStreamer streamer(state, Steinberg::kLittleEndian);
        return streamer.writeDouble(componentGain) ? Steinberg::kResultOk : Steinberg::kResultFalse;
    }

    Steinberg::IPlugView* PLUGIN_API createView(Steinberg::FIDString name) override
    {
        if (name && std::strcmp(name, Steinberg::Vst::ViewType::kEditor) == 0)
            return new TestView();
        return nullptr;
    }

    static Steinberg::FUnknown* create(void*)
    {
        // Converting through IAudioProcessor picks one FUnknown base path out of the effect's
        // several interfaces.
        return static_cast<Steinberg::Vst::IAudioProcessor*>(new TestEffect());
    }

    // Touched only by setState and getState; nothing shown links it to the Gain parameter.
    double componentGain = 0.;
};
