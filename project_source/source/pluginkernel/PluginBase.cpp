/*
 * Drives a core and keeps its parameters. processBuffer either runs processFrame once per sample
 * frame or splits the buffer into fixed-length blocks for processBlock; both paths call
 * beginBuffer first and endBuffer last. In frame mode, each frame's samples are copied into
 * fixed-size frame arrays before processFrame and copied back out after it, and host time advances
 * by one sample per frame. Registered parameters are owned by `parameters`, and
 * finishParameterRegistration must run after the last registerParameter to build the lists that
 * the per-step helpers walk. Every target change counts on one shared atomic counter.
 * runSmoothingStep records the value it read before its pass next to smoothersSettled.
 */
#include "pluginkernel/PluginBase.h"

#include "pluginkernel/IMidiEventQueue.h"
#include "pluginkernel/IParameterUpdateQueue.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>

namespace
{

bool isFloatingType(int32_t variableType)
{
    return variableType == PluginParameter::typeFloat || variableType == PluginParameter::typeDouble;
}

// The usable channels of one bus for one buffer: the channels below the frame-array limit whose
// sample pointer is present, with the frame-array slot each one maps to.
template <typename Sample> struct BusChannels
{
    // Null channel pointers are skipped, and slot keeps each kept channel's original index. With
    // pointers {A, null, C}, samples is {A, C}, slot is {0, 2} and count is 2. A null bus leaves
    // count at 0, and channels at or above maxFrameChannels are never taken.
    Sample* samples[PluginBase::maxFrameChannels];
    uint32_t slot[PluginBase::maxFrameChannels];
    uint32_t count = 0;

    BusChannels(float** pointers, uint32_t numChannels)
    {
        if (!pointers)
            return;
        const uint32_t n = std::min(numChannels, PluginBase::maxFrameChannels);
        for (uint32_t c = 0; c < n; ++c)
        {
            if (pointers[c])
            {
                samples[count] = pointers[c];
                slot[count] = c;
                ++count;
            }
        }
    }
};

// Output channels the frame arrays cannot carry receive silence.
void silenceChannelsBeyondFrameLimit(float** pointers, uint32_t numChannels, uint32_t numFrames)
{
    if (!pointers)
        return;
    // Starts at the limit, so this does nothing when the bus fits the frame arrays.
    for (uint32_t c = PluginBase::maxFrameChannels; c < numChannels; ++c)
    {
        if (pointers[c])
            std::memset(pointers[c], 0, sizeof(float) * numFrames);
    }
}

} // namespace

PluginBase::PluginBase() = default;

PluginBase::~PluginBase()
{
    description.channelLayouts.clear();
    description.auxChannelLayouts.clear();
    presets.clear();
    parameters.clear();
    parameterMap.clear();
    allParameters.clear();
    sampleAccurateParameters.clear();
    smoothedParameters.clear();
    meterParameters.clear();
    blockMidiEvents.clear();
}

// ======== base behaviour of the hooks ========

bool PluginBase::resetCore(ResetContext& ctx)
{
    // Coefficients depend on the sample rate, so every parameter is prepared again. The first
    // smoothing step then looks at every smoother.
    for (auto& p : parameters)
        prepareSmoothing(*p, ctx.sampleRate);
    smoothersSettled = false;
    return true;
}

bool PluginBase::initializeCore(ShellInfo& info)
{
    // A null folder path is stored as an empty string.
    folderPath = info.folderPath ? info.folderPath : "";
    return true;
}

// The default hooks do nothing and report success.
bool PluginBase::beginBlock(IMidiEventQueue*)
{
    return true;
}

bool PluginBase::processBlock(BlockContext&)
{
    return true;
}

bool PluginBase::onGuiParameterChange(int32_t, double, double)
{
    return true;
}

bool PluginBase::handleMessage(CoreMessage&)
{
    return true;
}

bool PluginBase::handleMidiEvent(MidiEventRecord&)
{
    return true;
}

bool PluginBase::spareHook()
{
    return true;
}

// ======== buffer driver ========

bool PluginBase::processBuffer(BufferContext& buffer)
{
    if (buffer.hostTime)
        description.sampleAccurateAutomation = buffer.hostTime->sampleAccurateAutomation;

    // Switches and smoother states may have been changed between buffers by other means than a
    // target: the first step of the buffer looks at every smoother.
    smoothersSettled = false;

    // Block mode returns false here and frame mode returns true.
    if (!description.processFrames)
    {
        runBlocks(buffer);
        return false;
    }

    // An absent input bus counts as 0 channels, so it does not widen the cleared input range.
    clearFrameArrays(buffer.inputs ? buffer.numInputChannels : 0,
                     buffer.auxInputs ? buffer.numAuxInputChannels : 0);

    FrameContext frame;
    frame.inputs = inputFrame;
    frame.outputs = outputFrame;
    frame.auxInputs = auxInputFrame;
    frame.auxOutputs = auxOutputFrame;
    frame.numInputChannels = std::min(buffer.numInputChannels, maxFrameChannels);
    frame.numOutputChannels = std::min(buffer.numOutputChannels, maxFrameChannels);
    frame.numAuxInputChannels = std::min(buffer.numAuxInputChannels, maxFrameChannels);
    frame.numAuxOutputChannels = std::min(buffer.numAuxOutputChannels, maxFrameChannels);
    frame.layout = buffer.layout;
    frame.auxLayout = buffer.auxLayout;
    frame.hostTime = buffer.hostTime;
    frame.midiQueue = buffer.midiQueue;
    // At 48000 Hz, host time advances by about 2.083e-5 s per frame.
    const double secondsPerSample = 1.0 / description.sampleRate;

    beginBuffer(buffer);

    // The template is chosen once per buffer, so the frame loop carries no per-frame null test on
    // host time.
    if (buffer.hostTime)
        runFrames<true>(buffer, frame, secondsPerSample);
    else
        runFrames<false>(buffer, frame, secondsPerSample);

    // Channels beyond the frame arrays never pass through processFrame, so they are written with
    // zeros.
    silenceChannelsBeyondFrameLimit(buffer.outputs, buffer.numOutputChannels, buffer.numFrames);
    silenceChannelsBeyondFrameLimit(buffer.auxOutputs, buffer.numAuxOutputChannels, buffer.numFrames);

    endBuffer(buffer);
    return true;
}

void PluginBase::clearFrameArrays(uint32_t inputChannels, uint32_t auxInputChannels)
{
    // Zeroes only the part of each array marked as used by the previous buffer, then sets the new
    // used range. Outputs use frameChannelReach, capped at the limit. Inputs use the larger of
    // that reach and this buffer's input count. With a reach of 2 and 6 input channels (and a
    // limit of at least 6), inputFrameUsed is 6 and outputFrameUsed is 2.
    std::fill_n(inputFrame, inputFrameUsed, 0.0f);
    std::fill_n(outputFrame, outputFrameUsed, 0.0f);
    std::fill_n(auxInputFrame, auxInputFrameUsed, 0.0f);
    std::fill_n(auxOutputFrame, auxOutputFrameUsed, 0.0f);

    const uint32_t reach = std::min(frameChannelReach, maxFrameChannels);
    inputFrameUsed = std::max(reach, std::min(inputChannels, maxFrameChannels));
    outputFrameUsed = reach;
    auxInputFrameUsed = std::max(reach, std::min(auxInputChannels, maxFrameChannels));
    auxOutputFrameUsed = reach;
}

template <bool HasHostTime>
void PluginBase::runFrames(BufferContext& buffer, FrameContext& frame, double secondsPerSample)
{
    // Channel pointers are gathered once per buffer, not per frame.
    const BusChannels<const float> in(buffer.inputs, buffer.numInputChannels);
    const BusChannels<const float> auxIn(buffer.auxInputs, buffer.numAuxInputChannels);
    const BusChannels<float> out(buffer.outputs, buffer.numOutputChannels);
    const BusChannels<float> auxOut(buffer.auxOutputs, buffer.numAuxOutputChannels);

    HostTimeInfo* hostTime = buffer.hostTime;
    const uint32_t numFrames = buffer.numFrames;

    for (uint32_t i = 0; i < numFrames; ++i)
    {
        for (uint32_t k = 0; k < in.count; ++k)
            inputFrame[in.slot[k]] = in.samples[k][i];
        for (uint32_t k = 0; k < auxIn.count; ++k)
            auxInputFrame[auxIn.slot[k]] = auxIn.samples[k][i];

        frame.frameIndex = i;
        // The output arrays are not cleared between frames, so a slot the core leaves unwritten
        // keeps the value it held from an earlier frame.
        processFrame(frame);

        for (uint32_t k = 0; k < out.count; ++k)
            out.samples[k][i] = outputFrame[out.slot[k]];
        for (uint32_t k = 0; k < auxOut.count; ++k)
            auxOut.samples[k][i] = auxOutputFrame[auxOut.slot[k]];

        if constexpr (HasHostTime)
        {
            // Advanced after the frame, so the core sees the current frame's position. After the
            // buffer, hostTime points one sample past the last frame.
            hostTime->samplePosition += 1;
            hostTime->absoluteTimeSeconds += secondsPerSample;
        }
    }
}

void PluginBase::runBlocks(BufferContext& buffer)
{
    beginBuffer(buffer);

    const uint32_t length = blockLength;
    const uint32_t numFrames = buffer.numFrames;
    // With 1000 frames and a length of 256, there are 3 full blocks starting at 0, 256 and 512,
    // then a 232-frame block at 768. A length of 0 sends the whole buffer as one block, provided
    // it has any frames.
    const uint32_t fullBlocks = length == 0 ? 0 : numFrames / length;
    const uint32_t remainder = length == 0 ? numFrames : numFrames % length;

    // The pointers are those of the whole buffer; processBlock must offset by blockStart.
    blockContext.inputs = buffer.inputs;
    blockContext.outputs = buffer.outputs;
    blockContext.auxInputs = buffer.auxInputs;
    blockContext.auxOutputs = buffer.auxOutputs;
    blockContext.numInputChannels = buffer.numInputChannels;
    blockContext.numOutputChannels = buffer.numOutputChannels;
    blockContext.numAuxInputChannels = buffer.numAuxInputChannels;
    blockContext.numAuxOutputChannels = buffer.numAuxOutputChannels;
    // Time is copied once per buffer, so every block of the buffer carries the time of the
    // buffer's start.
    if (const HostTimeInfo* hostTime = buffer.hostTime)
    {
        blockContext.absoluteTimeSeconds = hostTime->absoluteTimeSeconds;
        blockContext.beatsPerMinute = hostTime->beatsPerMinute;
        blockContext.timeSigNumerator = hostTime->timeSigNumerator;
        blockContext.timeSigDenominator = hostTime->timeSigDenominator;
    }
    else
    {
        blockContext.absoluteTimeSeconds = 0.0;
        blockContext.beatsPerMinute = 0.0;
        blockContext.timeSigNumerator = 0.0;
        blockContext.timeSigDenominator = 0;
    }

    for (uint32_t k = 0; k < fullBlocks; ++k)
    {
        blockContext.blockIndex = k;
        blockContext.blockStart = k * length;
        blockContext.blockSize = length;
        // beginBlock receives the MIDI queue before each block, including the remainder block.
        beginBlock(buffer.midiQueue);
        processBlock(blockContext);
    }
    if (remainder > 0)
    {
        blockContext.blockIndex = fullBlocks;
        blockContext.blockStart = numFrames - remainder;
        blockContext.blockSize = remainder;
        beginBlock(buffer.midiQueue);
        processBlock(blockContext);
    }

    endBuffer(buffer);
}

// ======== parameter registry ========

void PluginBase::prepareSmoothing(PluginParameter& p, double sampleRate)
{
    p.smoothingSampleRate = sampleRate;
    // At 10 ms and 48000 Hz, the smoothing time is 480 samples and x ≈ 0.00208. That gives a ≈
    // 0.987 and b ≈ 0.013, and on a range of 0 to 1 a ramp step of ≈ 0.00208, so a full-range ramp
    // takes 480 samples.
    const double x = 1.0 / (p.setupSmoothingTimeMs * 0.001 * sampleRate); // 1 / smoothing time in samples
    const double a = std::exp(-2.0 * std::numbers::pi * x);
    p.smoothCoeffA = a;
    p.smoothCoeffB = 1.0 - a;
    p.rampStep = (p.rampMaximum - p.rampMinimum) * x;
    // Cleared so that the next smoothing step runs this parameter again instead of skipping it.
    p.smootherIdle = false;
}

// Takes ownership of p. A null p returns -1; otherwise the result is p's index in `parameters`.
int32_t PluginBase::registerParameter(PluginParameter* p, double sampleRate)
{
    if (!p)
        return -1;
    std::unique_ptr<PluginParameter> owned(p);
    parameters.push_back(std::move(owned));
    parameterMap.emplace(static_cast<uint32_t>(p->id), p);

    // Smoothing starts from the current value, so the first steps do not glide up from zero.
    p->targetChangeCounter = &targetChanges;
    p->setupSmoothingTimeMs = p->smoothingTimeMs;
    p->rampMinimum = p->minimum;
    p->rampMaximum = p->maximum;
    prepareSmoothing(*p, sampleRate);
    p->smoothedValue = p->value;
    p->smoothedOutput = p->value;
    return static_cast<int32_t>(parameters.size() - 1);
}

// Must run after the last registration and before processing; the step helpers walk only these
// lists. Sample-accurate and smoothed handling apply only to float and double parameters.
void PluginBase::finishParameterRegistration()
{
    smoothersSettled = false;
    allParameters.clear();
    sampleAccurateParameters.clear();
    smoothedParameters.clear();
    meterParameters.clear();

    allParameters.reserve(parameters.size());
    for (auto& owned : parameters)
        allParameters.push_back(owned.get());

    for (PluginParameter* p : allParameters)
    {
        const bool floating = isFloatingType(p->variableType);
        if (p->sampleAccurate && floating)
            sampleAccurateParameters.push_back(p);
        if (p->smoothingEnabled && floating)
            smoothedParameters.push_back(p);
        if (p->variableType == PluginParameter::typeMeter)
            meterParameters.push_back(p);
    }
}

// Works as a cursor: each call resumes at position and leaves it just past the match. For types
// [A, B, A], searching for A returns index 0 (position 1), then index 2 (position 3), then null
// with position 0xFFFFFFFF. A further call from there also finds nothing.
PluginParameter* PluginBase::nextParameterOfType(uint32_t& position, int32_t type) const
{
    for (size_t i = position; i < parameters.size(); ++i)
    {
        if (parameters[i]->variableType == type)
        {
            position = static_cast<uint32_t>(i + 1);
            return parameters[i].get();
        }
    }
    position = 0xFFFFFFFFu;
    return nullptr;
}

void PluginBase::setParameterValue(uint32_t controlID, double actualValue)
{
    PluginParameter* p = findParameter(controlID);
    if (!p)
        return;
    // Smoothed floating parameters glide toward the new value; all others take it at once. An
    // unknown id is ignored.
    if (isFloatingType(p->variableType) && p->smoothingEnabled)
        p->setTarget(static_cast<float>(actualValue));
    else
        p->value = static_cast<float>(actualValue);
}

void PluginBase::restoreParameterValue(PluginParameter& p, double actualValue)
{
    const auto v = static_cast<float>(actualValue);
    // The value is set at once. The settle request then makes the next stepSmoother jump its state
    // to this target with no glide.
    p.value = v;
    if (isFloatingType(p.variableType) && p.smoothingEnabled)
    {
        // The request first: the counted target change makes the smoothing step look at both.
        p.settleRequested.store(true);
        p.setTarget(v);
    }
}

double PluginBase::setParameterNormalized(uint32_t controlID, double normalizedValue, bool applyTaper)
{
    PluginParameter* p = findParameter(controlID);
    // An unknown id gives 0.
    return p ? p->setFromNormalized(normalizedValue, applyTaper, false) : 0.0;
}

void PluginBase::setParameterAttribute(uint32_t controlID, const ParameterAttribute& attribute)
{
    if (PluginParameter* p = findParameter(controlID))
        p->setAttribute(attribute);
}

bool PluginBase::runSampleAccurateStep()
{
    bool updated = false;
    for (PluginParameter* p : sampleAccurateParameters)
    {
        double normalized = 0.0;
        if (!p->updateQueue || !p->updateQueue->nextValue(normalized))
            continue;
        // The mapping is linear. With a minimum of 20 and a maximum of 20000, a normalized 0.5
        // gives 10010. Each call advances every queue by one sample.
        p->value = static_cast<float>(p->minimum + normalized * (p->maximum - p->minimum));
        ParameterChangeFlags flags;
        flags.fromSampleAccurateQueue = true;
        flags.applyTaper = true;
        flags.boundVariableWritten = p->writeBoundVariable();
        onParameterUpdated(p->id, p->value, flags);
        updated = true;
    }
    return updated;
}

bool PluginBase::runSmoothingStep()
{
    // Read before any target: a target set from here on counts as a change after this step.
    const uint32_t changesBefore = targetChanges.load(std::memory_order_acquire);
    bool changed = false;
    bool settled = true;
    for (PluginParameter* p : smoothedParameters)
    {
        // The lists are built once, so the switch is checked again on each step.
        if (!p->smoothingEnabled)
            continue;
        // An idle one-pole whose target bits are unchanged and that has no pending settle request
        // would change nothing, so it is skipped. It also leaves settled true.
        if (p->smootherIdle && p->smoothingKind == PluginParameter::smoothOnePole &&
            std::bit_cast<uint32_t>(p->targetValue.load()) == p->smootherIdleTarget &&
            !p->settleRequested.load(std::memory_order_relaxed))
            continue;
        changed |= stepSmoother(*p);
        settled = settled && smootherSettled(*p);
    }
    smoothersSettled = settled;
    settledAtTargetChange = changesBefore;
    return changed;
}

// True when the next smoothing step of p, with its target as it is now, would change nothing and
// report nothing.
bool PluginBase::smootherSettled(const PluginParameter& p)
{
    // A pending settle request always counts as unsettled.
    if (p.settleRequested.load(std::memory_order_relaxed))
        return false;
    const float target = p.targetValue.load();
    if (p.smoothingKind == PluginParameter::smoothOnePole)
        return p.smootherIdle && std::bit_cast<uint32_t>(target) == p.smootherIdleTarget;
    // A ramp moves only while the target lies above or below its state.
    const double t = target;
    // A NaN target compares false both ways, so a ramp with a NaN target counts as settled.
    return !(t > p.smoothedValue) && !(t < p.smoothedValue);
}

bool PluginBase::stepSmoother(PluginParameter& p)
{
    const float target = p.targetValue.load();
    const double t = target;
    double s = p.smoothedValue;

    // The relaxed load avoids the exchange when no request is pending. The exchange consumes the
    // request, so only one step acts on it.
    if (p.settleRequested.load(std::memory_order_relaxed) && p.settleRequested.exchange(false))
    {
        // A restored value: settle on the target without a step, and stay idle until it changes.
        s = t;
        p.smoothedValue = s;
        p.smoothedOutput = s;
        p.smootherIdle = true;
        p.smootherIdleTarget = std::bit_cast<uint32_t>(target);
    }
    else if (p.smoothingKind == PluginParameter::smoothOnePole)
    {
        // From s = 0 toward t = 1 with b ≈ 0.013, the first step gives about 0.013. The state
        // stops moving once rounding makes next equal s bit for bit, and from then on the
        // parameter counts as idle.
        const double next = t * p.smoothCoeffB + s * p.smoothCoeffA;
        p.smoothedValue = next;
        // Same state bits and a reportable (non-NaN) state: the next step with this target is a
        // no-op, so updateParametersForFrame may skip it.
        p.smootherIdle = std::bit_cast<uint64_t>(next) == std::bit_cast<uint64_t>(s) && next == next;
        p.smootherIdleTarget = std::bit_cast<uint32_t>(target);
        // The state is updated, but an output equal to the last reported one is not reported
        // again.
        if (next == p.smoothedOutput)
            return false;
        p.smoothedOutput = next;
        s = next;
    }
    else
    {
        p.smootherIdle = false;
        // With s = 0.999, t = 1 and a step of 0.00208, s would reach 1.00108, so it is clamped to
        // 1. Once s equals t, nothing is reported.
        if (t > s)
        {
            s += p.rampStep;
            if (s > t)
                s = t;
        }
        else if (t < s)
        {
            s -= p.rampStep;
            if (s < t)
                s = t;
        }
        else
        {
            return false;
        }
        p.smoothedValue = s;
    }

    p.value = static_cast<float>(s);
    ParameterChangeFlags flags;
    flags.fromSmoothing = true;
    flags.applyTaper = true;
    flags.boundVariableWritten = p.writeBoundVariable();
    onParameterUpdated(p.id, p.value, flags);
    return true;
}

void PluginBase::pushAllToBoundVariables()
{
    for (PluginParameter* p : allParameters)
    {
        // Every parameter whose bound variable is written gets reported, whether it changed or
        // not.
        if (!p->writeBoundVariable())
            continue;
        ParameterChangeFlags flags;
        flags.boundVariableWritten = true;
        flags.fromBufferSync = true;
        flags.applyTaper = true;
        onParameterUpdated(p->id, p->value, flags);
    }
}

void PluginBase::pushChangedToBoundVariables()
{
    for (PluginParameter* p : allParameters)
    {
        // Parameters whose bound variable already matches are skipped before any write.
        if (p->boundVariableIsCurrent() || !p->writeBoundVariable())
            continue;
        ParameterChangeFlags flags;
        flags.boundVariableWritten = true;
        flags.fromBufferSync = true;
        flags.applyTaper = true;
        onParameterUpdated(p->id, p->value, flags);
    }
}

bool PluginBase::pullOutputParameters()
{
    for (PluginParameter* p : meterParameters)
    {
        float v = 0.0f;
        // Reads the first bound pointer that is present, in the order unsigned, int, float,
        // double. A meter with none keeps its value.
        if (p->boundUnsigned)
            v = static_cast<float>(*p->boundUnsigned);
        else if (p->boundInt)
            v = static_cast<float>(*p->boundInt);
        else if (p->boundFloat)
            v = *p->boundFloat;
        else if (p->boundDouble)
            v = static_cast<float>(*p->boundDouble);
        else
            continue;

        if (isFloatingType(p->variableType) && p->smoothingEnabled)
            p->setTarget(v);
        else
            p->value = v;
    }
    // Reports whether any meter parameter exists, not whether a value changed.
    return !meterParameters.empty();
}

std::vector<std::unique_ptr<PluginParameter>> PluginBase::copyParameterList(bool disableSmoothing) const
{
    std::vector<std::unique_ptr<PluginParameter>> copies;
    copies.reserve(parameters.size());
    for (const auto& p : parameters)
    {
        // Each copy is a separate object. Switching smoothing off on a copy leaves the original
        // untouched.
        auto copy = std::make_unique<PluginParameter>(*p);
        if (disableSmoothing)
            copy->smoothingEnabled = false;
        copies.push_back(std::move(copy));
    }
    return copies;
}

// ======== channel layouts ========

uint32_t PluginBase::addChannelLayout(const ChannelLayout& layout)
{
    // Returns the new count, which is the 1-based position of the added layout.
    description.channelLayouts.push_back(layout);
    return static_cast<uint32_t>(description.channelLayouts.size());
}

uint32_t PluginBase::addAuxChannelLayout(const ChannelLayout& layout)
{
    description.auxChannelLayouts.push_back(layout);
    return static_cast<uint32_t>(description.auxChannelLayouts.size());
}

bool PluginBase::supportsInputFormat(int32_t format) const
{
    // An empty layout list supports no format.
    return std::any_of(description.channelLayouts.begin(), description.channelLayouts.end(),
                       [format](const ChannelLayout& l) { return l.inputFormat == format; });
}

bool PluginBase::supportsOutputFormat(int32_t format) const
{
    return std::any_of(description.channelLayouts.begin(), description.channelLayouts.end(),
                       [format](const ChannelLayout& l) { return l.outputFormat == format; });
}

bool PluginBase::supportsLayout(const ChannelLayout& layout) const
{
    return std::any_of(description.channelLayouts.begin(), description.channelLayouts.end(),
                       [&layout](const ChannelLayout& l) {
                           return l.inputFormat == layout.inputFormat &&
                                  l.outputFormat == layout.outputFormat;
                       });
}

// ======== presets ========

uint32_t PluginBase::addPreset(PresetInfo* preset)
{
    // A null preset is not stored; the count is returned either way.
    if (preset)
    {
        std::unique_ptr<PresetInfo> owned(preset);
        presets.push_back(std::move(owned));
    }
    return static_cast<uint32_t>(presets.size());
}

PresetInfo* PluginBase::presetAt(uint32_t index) const
{
    // Out-of-range indices give null here and an empty name below.
    return index < presets.size() ? presets[index].get() : nullptr;
}

const char* PluginBase::presetNameAt(uint32_t index) const
{
    return index < presets.size() ? presets[index]->name.c_str() : "";
}

bool PluginBase::initPresetParameters(std::vector<PresetValue>& presetParameters) const
{
    // Appends in registration order without clearing the vector. With no parameters the vector is
    // left as it was.
    if (parameters.empty())
        return false;
    for (const auto& p : parameters)
        presetParameters.push_back(PresetValue{p->id, static_cast<double>(p->value)});
    return true;
}

bool PluginBase::setPresetParameter(std::vector<PresetValue>& presetParameters, int32_t controlID,
                                    double actualValue)
{
    bool matched = false;
    // Every entry with the id is updated, duplicates included. The result is false when none
    // matches.
    for (PresetValue& entry : presetParameters)
    {
        if (entry.controlID == controlID)
        {
            entry.actualValue = actualValue;
            matched = true;
        }
    }
    return matched;
}
