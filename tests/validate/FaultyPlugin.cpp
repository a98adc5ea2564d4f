/*
 * Builds the fixture plug-in. The constructor splits FAULTY_PLUGIN_FAULTS into fault names and a
 * latency, and each entry point asks has() whether to misbehave. initialize registers four
 * parameters, and setActive sizes the delay lines from the latency. process applies each
 * parameter's last queued value, publishes the gain for the editor and runs gain, feedback, delay
 * and offset per sample. setState and getState share one little-endian layout, and createView
 * offers an editor only when an editor switch is set.
 */
#include "FaultyPlugin.h"

#include "FaultyEditor.h"

#include "pluginterfaces/base/IBStream.h"
#include "pluginterfaces/vst/IParamValueQueue.h"
#include "pluginterfaces/vst/IParameterChanges.h"
#include "pluginterfaces/vst/PlugCategories.h"
#include "sdk/base/IBStreamer.h"
#include "sdk/vst/StringListParameter.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <new>

namespace fixture
{

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace
{

// setState rejects any stream whose first int32 differs from this value.
constexpr int32 kStateMagic = 0x46504c47; // "FPLG"
// Shape's list length: process maps its normalized value to index lround(value * 4), so 0.5 gives
// index 2.
constexpr int32 kShapeEntries = 5;
// Stages' step count gives nine values 0, 1/8 … 1; process rounds value * 8 to a step index.
constexpr int32 kStageSteps = 8;

// setState accepts only normalized values in [0, 1], ends included.
bool inRange(double value)
{
    return value >= 0.0 && value <= 1.0;
}

} // namespace

// Returns null if allocation fails. The cast goes through IAudioProcessor, so the FUnknown
// returned is that interface's base.
FUnknown* FaultyPlugin::createInstance(void*)
{
    return static_cast<IAudioProcessor*>(new (std::nothrow) FaultyPlugin);
}

// Example: "refuse-process,latency=32" yields the fault "refuse-process" and m_latency 32. A
// trailing comma ends the loop because start then equals the size.
FaultyPlugin::FaultyPlugin()
{
    const char* faults = std::getenv("FAULTY_PLUGIN_FAULTS");
    std::string all = faults ? faults : "";
    std::size_t start = 0;
    while (start < all.size())
    {
        const std::size_t comma = all.find(',', start);
        const std::string fault =
            all.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        // The 8 skips "latency=". strtoul gives 0 for a non-number, and a later latency entry
        // overrides an earlier one. Empty segments, as in "a,,b", are dropped.
        if (fault.rfind("latency=", 0) == 0)
            m_latency = static_cast<uint32>(std::strtoul(fault.c_str() + 8, nullptr, 10));
        else if (!fault.empty())
            m_faults.push_back(fault);
        if (comma == std::string::npos)
            break;
        start = comma + 1;
    }
}

// A linear scan, so every process call walks the list once per check.
bool FaultyPlugin::has(std::string_view fault) const
{
    for (const auto& f : m_faults)
        if (f == fault)
            return true;
    return false;
}

tresult PLUGIN_API FaultyPlugin::initialize(FUnknown* context)
{
    // The base must initialize before buses and parameters are added.
    const tresult result = SingleComponentEffect::initialize(context);
    if (result != kResultOk)
        return result;
    addAudioInput(u"Input", SpeakerArr::kStereo);
    addAudioOutput(u"Output", SpeakerArr::kStereo);
    // Gain has no steps and defaults to 0.5, which process turns into a factor of 2 × 0.5 = 1.
    parameters.addParameter(u"Gain", u"x", 0, 0.5, ParameterInfo::kCanAutomate, 0);
    parameters.addParameter(u"Invert", nullptr, 1, 0.0, ParameterInfo::kCanAutomate, 1);
    auto* shape = new StringListParameter(u"Shape", 2);
    for (const char16* entry : {u"Clean", u"Warm", u"Bright", u"Dark", u"Hollow"})
    {
        // The buffer is zero-initialised, so the copied name, copied without its terminator, still
        // ends in a zero.
        String128 text{};
        std::char_traits<char16>::copy(text, entry, std::char_traits<char16>::length(entry));
        shape->appendString(text);
    }
    parameters.addParameter(shape);
    parameters.addParameter(u"Stages", nullptr, kStageSteps, 0.0, ParameterInfo::kCanAutomate, 3);
    return kResultOk;
}

tresult PLUGIN_API FaultyPlugin::setBusArrangements(SpeakerArrangement* inputs, int32 numIns,
                                                    SpeakerArrangement* outputs, int32 numOuts)
{
    // Only one input and one output bus are accepted, both with the same mono or stereo
    // arrangement.
    if (numIns != 1 || numOuts != 1 || inputs == nullptr || outputs == nullptr || inputs[0] != outputs[0] ||
        (inputs[0] != SpeakerArr::kMono && inputs[0] != SpeakerArr::kStereo))
        return kResultFalse;
    // Reports success without the base call, so the stored arrangement stays as it was.
    if (has("wrong-arrangement"))
        return kResultTrue;
    return SingleComponentEffect::setBusArrangements(inputs, numIns, outputs, numOuts);
}

tresult PLUGIN_API FaultyPlugin::setupProcessing(ProcessSetup& setup)
{
    if (has("refuse-setup"))
        return kResultFalse;
    return SingleComponentEffect::setupProcessing(setup);
}

tresult PLUGIN_API FaultyPlugin::setActive(TBool state)
{
    if (state && has("refuse-activate"))
        return kResultFalse;
    // Each activation refills two delay lines with m_latency zeros and clears position and
    // feedback. With latency 0 the lines are empty and process skips them.
    if (state)
    {
        m_delay.assign(2, std::vector<float>(m_latency, 0.0f));
        m_delayPosition = 0;
        m_feedbackState = {};
    }
    return kResultOk;
}

uint32 PLUGIN_API FaultyPlugin::getLatencySamples()
{
    return m_latency;
}

tresult PLUGIN_API FaultyPlugin::process(ProcessData& data)
{
    if (has("refuse-process"))
        return kResultFalse;
    if (has("alloc-in-process"))
    {
        m_garbage = std::malloc(256);
        std::free(m_garbage);
    }
    if (has("lock-in-process"))
    {
        m_mutex.lock();
        m_mutex.unlock();
    }

    // Only the last point of each queue is used, so a value holds for the whole block.
    if (IParameterChanges* changes = data.inputParameterChanges)
    {
        for (int32 i = 0; i < changes->getParameterCount(); ++i)
        {
            IParamValueQueue* queue = changes->getParameterData(i);
            // This test runs before the generic skip. With stop-at-empty-queue, the first empty
            // queue ends the loop, and the block loses the changes queued after it.
            if (queue != nullptr && queue->getPointCount() <= 0 && has("stop-at-empty-queue"))
                break;
            if (queue == nullptr || queue->getPointCount() <= 0)
                continue;
            int32 offset = 0;
            ParamValue value = 0.0;
            if (queue->getPoint(queue->getPointCount() - 1, offset, value) != kResultOk)
                continue;
            if (queue->getParameterId() == 0)
                m_gain = value;
            else if (queue->getParameterId() == 1)
                m_invert = value;
            else if (queue->getParameterId() == 2)
                m_shape = value;
            else if (queue->getParameterId() == 3)
                m_stages = value;
        }
    }
    // Published before the early return, so the editor sees gain changes even from blocks without
    // audio.
    m_publishedGain.store(m_gain, std::memory_order_relaxed);
    if (data.numSamples <= 0 || data.numOutputs < 1 || data.outputs == nullptr)
        return kResultOk;

    // Example: m_gain 0.5 gives 1, or -1 with Invert on. At m_gain 1.0 with unstable-at-range-end,
    // each sample adds 1.02 times the previous one, roughly doubling every 35 frames.
    float gain = static_cast<float>(2.0 * m_gain * (m_invert >= 0.5 ? -1.0 : 1.0));
    // The fault: the damping of a feedback loop vanishes at exactly the maximum gain, so the loop
    // grows until the output overflows.
    const float feedback = has("unstable-at-range-end") && m_gain >= 1.0 ? 1.02f : 0.0f;
    const auto entry = static_cast<int32>(std::lround(m_shape * (kShapeEntries - 1)));
    // Only levels[2] is NaN, so only Shape values with 0.375 ≤ value < 0.625, which round to index
    // 2, make the gain NaN.
    if (has("nan-at-list-entry"))
    {
        constexpr float kNotSet = std::numeric_limits<float>::quiet_NaN();
        const float levels[kShapeEntries] = {1.0f, 1.0f, kNotSet, 1.0f, 1.0f};
        gain *= levels[entry];
    }
    // The fault: inverting leaves a constant offset on the output, even after the input stops.
    const float offset = has("offset-when-inverted") && m_invert >= 0.5 ? 0.01f : 0.0f;
    // Example: Stages 0.875 gives stage 7, the only case where the log below gets 0. The gain then
    // becomes infinite, and silence times it is NaN.
    const auto stage = static_cast<int32>(std::lround(m_stages * kStageSteps));
    if (has("nan-at-step") && stage == kStageSteps - 1)
        gain *= 1.0f + std::log(static_cast<float>(kStageSteps - 1 - stage)); // log(0)
    AudioBusBuffers& out = data.outputs[0];
    const AudioBusBuffers* in = data.numInputs > 0 && data.inputs != nullptr ? &data.inputs[0] : nullptr;
    // Without input buffers every channel gets zero input. With fewer inputs than outputs the last
    // input channel is reused, so a mono input feeds both stereo outputs.
    const int32 inChannels = in != nullptr && in->channelBuffers32 != nullptr ? in->numChannels : 0;
    for (int32 c = 0; c < out.numChannels && out.channelBuffers32 != nullptr; ++c)
    {
        float* y = out.channelBuffers32[c];
        const float* x = inChannels > 0 ? in->channelBuffers32[c < inChannels ? c : inChannels - 1] : nullptr;
        auto& delay = m_delay[static_cast<std::size_t>(c) % m_delay.size()];
        // Every channel starts from the same position; it is advanced once after all channels.
        std::size_t position = m_delayPosition;
        for (int32 i = 0; i < data.numSamples; ++i)
        {
            float sample = x != nullptr ? x[i] * gain : 0.0f;
            sample += feedback * m_feedbackState[static_cast<std::size_t>(c) % 2];
            m_feedbackState[static_cast<std::size_t>(c) % 2] = sample;
            if (!delay.empty())
            {
                // The swap stores this frame and outputs the one stored m_latency frames earlier.
                // With latency 3, frames 0 to 2 are activation zeros and frame 3 carries input
                // frame 0.
                std::swap(sample, delay[position]);
                position = (position + 1) % delay.size();
            }
            // The offset is added after the delay, so it reaches every frame, including those
            // after the input stops.
            y[i] = sample + offset;
        }
    }
    // Example: latency 3 and a 4-frame block use positions 0, 1, 2, 0. The next block starts at 4
    // % 3 = 1, where the loop stopped.
    if (m_latency > 0)
        m_delayPosition = (m_delayPosition + static_cast<std::size_t>(data.numSamples)) % m_latency;
    return kResultOk;
}

tresult PLUGIN_API FaultyPlugin::setState(IBStream* state)
{
    if (has("refuse-state"))
        return kResultFalse;
    // Values land in locals first, so a short read, wrong magic or out-of-range value is refused
    // before any field changes.
    IBStreamer reader(state, kLittleEndian);
    int32 magic = 0;
    double gain = 0.0;
    double invert = 0.0;
    double shape = 0.0;
    double stages = 0.0;
    if (!reader.readInt32(magic) || magic != kStateMagic || !reader.readDouble(gain) ||
        !reader.readDouble(invert) || !reader.readDouble(shape) || !reader.readDouble(stages) ||
        !inRange(gain) || !inRange(invert) || !inRange(shape) || !inRange(stages))
        return kResultFalse;
    if (!has("state-no-roundtrip"))
        m_gain = gain;
    m_invert = invert;
    m_shape = shape;
    m_stages = stages;
    // Copies the restored values into the controller's parameters so both sides agree.
    setParamNormalized(0, m_gain);
    setParamNormalized(1, m_invert);
    setParamNormalized(2, m_shape);
    setParamNormalized(3, m_stages);
    return kResultOk;
}

tresult PLUGIN_API FaultyPlugin::getState(IBStream* state)
{
    IBStreamer writer(state, kLittleEndian);
    // Writes 36 bytes: the int32 magic, then Gain, Invert, Shape and Stages as doubles, in the
    // order setState reads them.
    return writer.writeInt32(kStateMagic) && writer.writeDouble(m_gain) && writer.writeDouble(m_invert) &&
                   writer.writeDouble(m_shape) && writer.writeDouble(m_stages)
               ? kResultOk
               : kResultFalse;
}

tresult PLUGIN_API FaultyPlugin::setEditorState(IBStream* state)
{
    if (has("refuse-controller-state"))
        return kResultFalse;
    IBStreamer reader(state, kLittleEndian);
    int32 version = 0;
    // The controller state is a single int32 of 1; any other value or a short read is refused.
    return reader.readInt32(version) && version == 1 ? kResultOk : kResultFalse;
}

tresult PLUGIN_API FaultyPlugin::getEditorState(IBStream* state)
{
    IBStreamer writer(state, kLittleEndian);
    return writer.writeInt32(1) ? kResultOk : kResultFalse;
}

IPlugView* PLUGIN_API FaultyPlugin::createView(FIDString name)
{
    // Without editor or editor-races, createView returns null for every name, so the plug-in has
    // no view.
    if (name == nullptr || std::strcmp(name, ViewType::kEditor) != 0)
        return nullptr;
    // editor-races reads m_gain, the plain field process writes; editor reads the atomic copy
    // published each block.
    if (has("editor-races"))
        return new (std::nothrow) FaultyEditor([this] { return m_gain; });
    if (has("editor"))
        return new (std::nothrow)
            FaultyEditor([this] { return m_publishedGain.load(std::memory_order_relaxed); });
    return nullptr;
}

} // namespace fixture
