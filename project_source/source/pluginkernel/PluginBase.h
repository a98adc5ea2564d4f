#pragma once

#include "pluginkernel/BlockContext.h"
#include "pluginkernel/BufferContext.h"
#include "pluginkernel/ChannelLayout.h"
#include "pluginkernel/CoreMessage.h"
#include "pluginkernel/FrameContext.h"
#include "pluginkernel/HostTimeInfo.h"
#include "pluginkernel/MidiEventRecord.h"
#include "pluginkernel/ParameterAttribute.h"
#include "pluginkernel/ParameterChangeFlags.h"
#include "pluginkernel/PluginDescription.h"
#include "pluginkernel/PluginParameter.h"
#include "pluginkernel/PresetInfo.h"
#include "pluginkernel/PresetValue.h"
#include "pluginkernel/ResetContext.h"
#include "pluginkernel/ShellInfo.h"

#include <atomic>
#include <bit>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

class IMidiEventQueue;
class IPluginHostConnector;

// The host-neutral base of every processing core. A host shell creates one core per plug-in
// instance and drives it only through the virtual hooks and the public helpers below; the core
// fills the description, registers its parameters and presets in its constructor and overrides
// the hooks.
//
// Threads. Construction, registration and preset installation happen before any other thread sees
// the core. processBuffer and everything it calls (the processing hooks, updateParametersForFrame,
// bound-variable writes) run on the audio thread. setParameterValue and setParameterNormalized may
// be called from the user-interface thread while processing runs, and so may
// restoreParameterValue and reads of current values (a state save): a smoothed parameter's target
// is handed across with an atomic exchange, current values are relaxed atomic floats (SharedFloat),
// and bound variables are written by the audio thread only. The kernel takes no lock.
class PluginBase
{
public:
    // Channel limit of frame processing: the size of each frame array.
    static constexpr uint32_t maxFrameChannels = 128;

    PluginBase();
    PluginBase(const PluginBase&) = delete;
    PluginBase& operator=(const PluginBase&) = delete;

    // ======== hooks, in slot order ========

    virtual ~PluginBase();

    // Audio thread, once per sample frame in frame mode. The frame arrays hold this frame's input;
    // the core leaves its output in ctx.outputs.
    virtual bool processFrame(FrameContext& ctx) = 0;

    // Any thread that may change a parameter: pushes one value into the core together with the
    // core's reaction to it.
    virtual bool setParameterFromPlain(int32_t controlID, double actualValue,
                                       ParameterChangeFlags& flags) = 0;
    virtual bool setParameterFromNormalized(int32_t controlID, double normalizedValue,
                                            ParameterChangeFlags& flags) = 0;

    // The core's reaction after the kernel changed a parameter (smoothing, sample-accurate
    // automation, the full bound-variable sync). Audio thread when called by the kernel.
    virtual bool onParameterUpdated(int32_t controlID, double actualValue, ParameterChangeFlags& flags) = 0;

    // Audio thread, before the first and after the last frame (or block) of every buffer.
    virtual bool beginBuffer(BufferContext& buffer) = 0;
    virtual bool endBuffer(BufferContext& buffer) = 0;

    // Not while processing: the sample rate or processing set-up may have changed. The base
    // recomputes every parameter's smoothing coefficients for ctx.sampleRate; a core that
    // overrides it calls the base afterwards.
    virtual bool resetCore(ResetContext& ctx);

    // Once after construction, before processing. The base keeps the folder path.
    virtual bool initializeCore(ShellInfo& info);

    // Audio thread: the buffer driver (frame or block mode, by description.processFrames).
    // Answers true after a frame-mode buffer and false after a block-mode buffer.
    virtual bool processBuffer(BufferContext& buffer);

    // Audio thread, block mode: before each block, with the buffer's MIDI queue (may be null).
    virtual bool beginBlock(IMidiEventQueue* midiQueue);
    virtual bool processBlock(BlockContext& ctx);

    // User-interface thread: an edit made in the editor.
    virtual bool onGuiParameterChange(int32_t controlID, double actualValue, double normalizedValue);

    // User-interface thread: editor life-cycle and custom-view registration.
    virtual bool handleMessage(CoreMessage& message);

    // Audio thread: one MIDI event from the shell's queue.
    virtual bool handleMidiEvent(MidiEventRecord& event);

    // Reserved; nothing calls it.
    virtual bool spareHook();

    // ======== parameter registry ========

    // Takes ownership of p, adds it to parameterMap (an id already present keeps its first
    // parameter) and to the end of parameters, and prepares its smoothing for sampleRate. Returns
    // its index in parameters, or -1 for a null pointer.
    int32_t registerParameter(PluginParameter* p, double sampleRate);

    // Builds allParameters, sampleAccurateParameters, smoothedParameters and meterParameters. Called
    // once, after the last registerParameter.
    void finishParameterRegistration();

    // The registered parameter with that id, or null.
    PluginParameter* findParameter(uint32_t controlID) const
    {
        auto it = parameterMap.find(controlID);
        return it == parameterMap.end() ? nullptr : it->second;
    }

    // The next parameter of variableType at or after position; on a hit position moves past it, on
    // a miss it becomes 0xFFFFFFFF and the result is null.
    PluginParameter* nextParameterOfType(uint32_t& position, int32_t type) const;

    // A smoothed float or double parameter takes the value as its target (atomic exchange); any
    // other parameter takes it as its current value. Unregistered ids do nothing.
    void setParameterValue(uint32_t controlID, double actualValue);

    // A value restored from saved state: the current value becomes (float)actualValue at once. A
    // smoothed float or double parameter also takes it as its target, and its smoother settles there
    // at the next frame instead of gliding back from where it was, so the restored value stays. Like
    // any other current value, the bound variable follows at the next full sync. Any thread.
    void restoreParameterValue(PluginParameter& p, double actualValue);

    // The parameter's setFromNormalized with smoothing respected; the resulting actual value, or 0.0
    // for an unregistered id.
    double setParameterNormalized(uint32_t controlID, double normalizedValue, bool applyTaper);

    // Stores the attribute in that parameter; unregistered ids do nothing.
    void setParameterAttribute(uint32_t controlID, const ParameterAttribute& attribute);

    // The per-frame parameter step: sample-accurate automation (when on), else smoothing. Writes the
    // bound variable and calls onParameterUpdated for every changed parameter. True when any
    // parameter changed. The core calls it at the start of every frame (or block).
    //
    // When the last smoothing step left every smoother settled (a step would change nothing) and no
    // target has been set since, the step is skipped: one load and one comparison. A target set
    // through PluginParameter::setTarget (every writer in the system) wakes the smoothers at the
    // next frame. Smoothing switches, kinds and states changed by other means are looked at again
    // at the start of every buffer and after every reset.
    inline bool updateParametersForFrame();

    // Writes every bound variable from its parameter and calls onParameterUpdated for each.
    void pushAllToBoundVariables();

    // The same for the parameters whose value changed since their bound variable was last written
    // (PluginParameter::boundVariableIsCurrent), in the same order and with the same flags. For a
    // core whose reaction to a parameter depends only on bound variables that only the kernel
    // writes, the result is that of pushAllToBoundVariables.
    void pushChangedToBoundVariables();

    // Copies each meter's bound variable into the meter parameter. True when there is a meter.
    bool pullOutputParameters();

    // Deep copies of every registered parameter, in order; with disableSmoothing every copy has
    // smoothing switched off. The caller owns the copies.
    std::vector<std::unique_ptr<PluginParameter>> copyParameterList(bool disableSmoothing) const;

    // ======== channel layouts ========

    uint32_t addChannelLayout(const ChannelLayout& layout);
    uint32_t addAuxChannelLayout(const ChannelLayout& layout);
    bool supportsInputFormat(int32_t format) const;
    bool supportsOutputFormat(int32_t format) const;
    // True when channelLayouts holds exactly this pair of input and output formats.
    bool supportsLayout(const ChannelLayout& layout) const;

    // ======== presets ========

    // Takes ownership; returns the new number of presets (a null pointer adds nothing).
    uint32_t addPreset(PresetInfo* preset);
    PresetInfo* presetAt(uint32_t index) const;
    const char* presetNameAt(uint32_t index) const;

    // Appends one (id, current value) pair per registered parameter, in registration order. False,
    // with nothing appended, when no parameter is registered.
    bool initPresetParameters(std::vector<PresetValue>& presetParameters) const;

    // Sets the value of every entry with that id; true when at least one matched.
    static bool setPresetParameter(std::vector<PresetValue>& presetParameters, int32_t controlID,
                                   double actualValue);

    // ======== state ========

    PluginDescription description;

    // The frame arrays: one sample of every channel of the main and side-chain buses.
    float inputFrame[maxFrameChannels] = {};
    float outputFrame[maxFrameChannels] = {};
    float auxInputFrame[maxFrameChannels] = {};
    float auxOutputFrame[maxFrameChannels] = {};

    // Set at design time by a core whose processFrame reads and writes only the first
    // frameChannelReach entries of each frame array. The driver then clears, at the start of every
    // buffer, only those entries and the input entries it filled itself in the buffer before; the
    // others nobody writes, and they stay zero. A core that may touch any entry keeps the default.
    uint32_t frameChannelReach = maxFrameChannels;

    BlockContext blockContext; // filled by the block driver
    uint32_t blockLength = 64; // frames per block in block mode

    std::vector<std::unique_ptr<PluginParameter>> parameters; // registration order; owned
    std::map<uint32_t, PluginParameter*> parameterMap;        // by control id; not owning

    // Built by finishParameterRegistration; not owning.
    std::vector<PluginParameter*> allParameters;
    std::vector<PluginParameter*> sampleAccurateParameters; // switch on, float or double
    std::vector<PluginParameter*> smoothedParameters;       // switch on, float or double
    std::vector<PluginParameter*> meterParameters;          // variable type meter

    std::vector<MidiEventRecord> blockMidiEvents; // for cores that collect events per block

    std::vector<std::unique_ptr<PresetInfo>> presets; // owned

    IPluginHostConnector* hostConnector = nullptr; // set by the host shell; borrowed

    std::string folderPath; // kept by initializeCore

    // Count of target changes of the registered parameters (PluginParameter::setTarget); any thread.
    std::atomic<uint32_t> targetChanges{0};

private:
    static void prepareSmoothing(PluginParameter& p, double sampleRate);
    static bool smootherSettled(const PluginParameter& p);
    bool runSampleAccurateStep();
    bool runSmoothingStep();
    bool stepSmoother(PluginParameter& p);
    template <bool HasHostTime>
    void runFrames(BufferContext& buffer, FrameContext& frame, double secondsPerSample);
    void runBlocks(BufferContext& buffer);

    // Clears what the last buffer may have left in the frame arrays (see frameChannelReach) and
    // notes what this one may leave.
    void clearFrameArrays(uint32_t inputChannels, uint32_t auxInputChannels);

    // Entries of each frame array that may be non-zero; all of them until the first buffer.
    uint32_t inputFrameUsed = maxFrameChannels;
    uint32_t outputFrameUsed = maxFrameChannels;
    uint32_t auxInputFrameUsed = maxFrameChannels;
    uint32_t auxOutputFrameUsed = maxFrameChannels;

    // Audio thread: every smoother was settled after the last smoothing step, which began when
    // targetChanges held settledAtTargetChange.
    bool smoothersSettled = false;
    uint32_t settledAtTargetChange = 0;
};

// Kept inline so that a core calling it once per frame pays, while nothing glides and nothing is
// due, no more than two loads and a comparison.
inline bool PluginBase::updateParametersForFrame()
{
    if (description.sampleAccurateAutomation && !sampleAccurateParameters.empty() && runSampleAccurateStep())
        return true;
    if (smoothersSettled && targetChanges.load(std::memory_order_acquire) == settledAtTargetChange)
        return false;
    return runSmoothingStep();
}
