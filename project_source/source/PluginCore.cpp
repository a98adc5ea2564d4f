/*
 * Runs a stereo valve-circuit effect as two parallel chains, left and right, each of which passes
 * through an input network, four valve stages with coupling networks between them, a tone network
 * and an output network. The constructor fills the description, declares the channel layouts,
 * registers every parameter from one table that binds it to a member, and installs a single
 * preset. Parameter writes go through onParameterUpdated, which redesigns tone or voicing networks
 * or recomputes the cached gain factors. resetCore takes the sample rate, pushes every parameter
 * into its member, designs all networks and selects the stage curves. processFrame then routes
 * each frame through the chains, lock-step or one after the other, while processBlock only copies
 * input to output.
 */
#include "PluginCore.h"

#include "CircuitNetworks.h"
#include "ControlId.h"
#include "LanePair.h"
#include "ScalarLanePair.h"
#include "pluginkernel/IMidiEventQueue.h"

#include <cmath>
#include <cstring>
#include <limits>

namespace
{

using CircuitNetworks::Side;

// Channel-format codes of the layouts the core supports.
constexpr int32_t kMono = 1;
constexpr int32_t kStereo = 2;

// Attribute code 6 values attached to the parameters.
constexpr uint32_t kAttributeCode = 6;
// attributeFor gives continuous controls this value and lists kAttributeList, unless their entries
// text equals kSwitchEntries.
constexpr uint32_t kAttributeContinuous = 0x80000000u;
constexpr uint32_t kAttributeList = 0x30000000u;
constexpr uint32_t kAttributeSwitch = 0x40000001u;

// attributeFor compares entry lists with this text by content, so only a list whose entries are
// written exactly like this gets kAttributeSwitch.
constexpr const char* kSwitchEntries = "SWITCH OFF,SWITCH ON";

// One row of the parameter table: a continuous control bound to a double member, or a list bound to
// an integer member.
struct ParameterEntry
{
    controlID id;
    const char* name;
    // Selects which half of the row is read; the helpers below fill the other half with empty
    // strings, zeros and a null member pointer.
    bool isList;
    // continuous controls
    const char* units;
    double minimum;
    double maximum;
    double initial;
    // Taper code passed straight to the PluginParameter constructor; the table uses only
    // taperLinear and taperVoltOctave.
    int32_t taper;
    // Also picks the smoothing time at registration: 20 ms when set, 100 ms otherwise. Only the
    // stage 4 rows set it.
    bool smoothed;
    // Resolved against this in registerParameterTable, so every PluginCore instance binds its own
    // members.
    double PluginCore::*doubleVariable;
    // list controls
    const char* entries;
    const char* initialEntry;
    int32_t PluginCore::*intVariable;
};

// Used in the constexpr table, so the row is built at compile time and has no list data.
constexpr ParameterEntry continuousEntry(controlID id, const char* name, const char* units, double minimum,
                                         double maximum, double initial, int32_t taper, bool smoothed,
                                         double PluginCore::*variable)
{
    return {id, name, false, units, minimum, maximum, initial, taper, smoothed, variable, "", "", nullptr};
}

// List rows carry no range, units or taper; the entries text supplies the values and initialEntry
// the default.
constexpr ParameterEntry listEntry(controlID id, const char* name, const char* entries,
                                   const char* initialEntry, int32_t PluginCore::*variable)
{
    return {id, name, true, "", 0.0, 0.0, 0.0, 0, false, nullptr, entries, initialEntry, variable};
}

// For example, the PowerOnOff row (entries kSwitchEntries) gives kAttributeSwitch, the
// InputChannel row gives kAttributeList, and Volume gives kAttributeContinuous.
uint32_t attributeFor(const ParameterEntry& e)
{
    if (!e.isList)
        return kAttributeContinuous;
    return std::strcmp(e.entries, kSwitchEntries) == 0 ? kAttributeSwitch : kAttributeList;
}

// The string literal argument has five chars including the terminator; only the first four are
// copied.
uint32_t fourCharCode(const char (&text)[5])
{
    uint32_t code = 0;
    // The resulting number depends on byte order: on a little-endian machine the first character
    // lands in the lowest byte.
    std::memcpy(&code, text, sizeof(code)); // the characters in memory order
    return code;
}

// A source sample widened to double; magnitudes below 1e-12 and values that are no finite number
// (NaN, infinities) become 0, so nothing can poison the filter histories for good.
inline double squelch(float sample)
{
    // Worked cases: 0.5f gives 0.5; 1e-13f gives 0; a float denormal (under 1e-12) gives 0;
    // FLT_MAX passes; infinity exceeds the maximum and gives 0; NaN fails both comparisons and
    // gives 0.
    const double x = sample;
    const double magnitude = std::fabs(x);
    return magnitude >= 1e-12 && magnitude <= std::numeric_limits<float>::max() ? x : 0.0;
}

} // namespace

// ======== construction ========

PluginCore::PluginCore()
    : m_nSampleRate(static_cast<int32_t>(description.sampleRate)),
      m_pInputFilters(std::make_unique<BiQuadPair>()), m_pTubeStage1L(std::make_unique<TubeStage>()),
      m_pTubeStage2L(std::make_unique<TubeStage>()), m_pTubeStage3L(std::make_unique<TubeStage>()),
      m_pTubeStage4L(std::make_unique<TubeStage>()), m_pTubeStage1R(std::make_unique<TubeStage>()),
      m_pTubeStage2R(std::make_unique<TubeStage>()), m_pTubeStage3R(std::make_unique<TubeStage>()),
      m_pTubeStage4R(std::make_unique<TubeStage>()), m_pCouplings1(std::make_unique<BiQuadPair>()),
      m_pCouplings2(std::make_unique<BiQuadPair>()), m_pCouplings3(std::make_unique<BiQuadPair>()),
      m_pToneFilters(std::make_unique<BiQuadPair>()), m_pOutputFilters(std::make_unique<BiQuadPair>())
{
    // The description is filled before anything else; m_nSampleRate was already taken from
    // description.sampleRate in the initializer list, before the call.
    fillDescription();
    blockLength = 64;
    frameChannelReach = 2; // processFrame reads inputs 0 and 1 and writes outputs 0 and 1 only

    // These three layouts match the three branches of processFrame, which returns false for any
    // other pairing.
    addChannelLayout({kMono, kMono});
    addChannelLayout({kMono, kStereo});
    addChannelLayout({kStereo, kStereo});
    // Sidechain layouts with no outputs, declared along with hasSidechain in fillDescription;
    // processFrame reads no sidechain.
    addAuxChannelLayout({kMono, 0});
    addAuxChannelLayout({kStereo, 0});

    registerParameterTable();
    installFactoryPreset();
    // Computed after registration so the six factors hold products of the bound members before any
    // parameter update arrives.
    updateChainGains();
}

PluginCore::~PluginCore() = default;

void PluginCore::fillDescription()
{
    description.pluginName = getShortPluginName();
    description.shortPluginName = getShortPluginName();
    description.vendorName = getVendorName();
    description.pluginType = getPluginType();
    description.hasSidechain = true;
    description.processFrames = true;
    description.latencySamples = 0;
    description.tailTimeMs = 0.0;
    description.infiniteTail = false;
    description.sampleAccurateAutomation = false;
    description.sampleAccurateGranularity = 1;
    description.classIdText = getClassIdText();
    // The codes are built from four-character literals by fourCharCode, so their numbers follow
    // the machine's byte order.
    description.vendorCode = fourCharCode("Fnbk");
    description.pluginCode = fourCharCode("Mtn3");

    description.aaxPluginCode = description.pluginCode;
    description.vst3BundleID = "developer.vst3.marrowtonethree.bundleID";
    description.auBundleID = "developer.au.marrowtonethree.bundleID";
    description.auBundleName = "MarrowtoneThree";
    description.aaxBundleID = "developer.aax.marrowtonethree.bundleID";
    description.aaxManufacturerID = std::string("aaxDeveloper.") + getShortPluginName();
}

bool PluginCore::registerParameterTable()
{
    // A second call registers nothing and reports false, so the table can never be added twice.
    if (!parameters.empty())
        return false;

    constexpr int32_t linear = PluginParameter::taperLinear;
    constexpr int32_t voltOctave = PluginParameter::taperVoltOctave;
    using C = controlID;
    using P = PluginCore;

    // Registration order; the kernel lists the parameters (state, presets, host) in this order.
    static constexpr ParameterEntry table[] = {
        continuousEntry(C::m_dVolume, "Volume", "", 0.02, 2.0, 0.26, voltOctave, false, &P::m_dVolume),
        continuousEntry(C::m_dTone, "Tone", "", 0.1, 1.0, 0.5, linear, false, &P::m_dTone),
        continuousEntry(C::m_dGain, "Gain", "", 0.01, 1.0, 0.05, voltOctave, false, &P::m_dGain),
        continuousEntry(C::m_dLS1GCTh, "LS1GCTh", "", 0.0, 1.0, 0.42, linear, false, &P::m_dLS1GCTh),
        continuousEntry(C::m_dLS1CompConst, "LS1CompConst", "", 1.0, 10.0, 4.0, linear, false,
                        &P::m_dLS1CompConst),
        continuousEntry(C::m_dLS1TubeGain, "LS1TubeGain", "", 1.0, 50.0, 10.55, voltOctave, false,
                        &P::m_dLS1TubeGain),
        continuousEntry(C::m_dLS1OffsetBoost, "LS1OffsetBoost", "", 1.0, 30.0, 1.0, linear, false,
                        &P::m_dLS1OffsetBoost),
        continuousEntry(C::m_dLS1GridLPFc, "LS1GridLPFc", "Hz", 2.5, 50.0, 5.0, voltOctave, false,
                        &P::m_dLS1GridLPFc),
        continuousEntry(C::m_dLS1MakeupGain, "LS1MakeupGain", "", 0.5, 4.0, 1.26, voltOctave, false,
                        &P::m_dLS1MakeupGain),
        continuousEntry(C::m_dLS2GCTh, "LS2GCTh", "", 0.0, 1.0, 0.1, linear, false, &P::m_dLS2GCTh),
        continuousEntry(C::m_dLS2CompConst, "LS2CompConst", "", 1.0, 10.0, 6.9, linear, false,
                        &P::m_dLS2CompConst),
        continuousEntry(C::m_dLS2TubeGain, "LS2TubeGain", "", 1.0, 50.0, 15.68, voltOctave, false,
                        &P::m_dLS2TubeGain),
        continuousEntry(C::m_dLS2OffsetBoost, "LS2OffsetBoost", "", 1.0, 30.0, 1.0, linear, false,
                        &P::m_dLS2OffsetBoost),
        continuousEntry(C::m_dLS2GridLPFc, "LS2GridLPFc", "Hz", 2.5, 50.0, 5.0, voltOctave, false,
                        &P::m_dLS2GridLPFc),
        continuousEntry(C::m_dLS2MakeupGain, "LS2MakeupGain", "", 0.5, 4.0, 1.57, voltOctave, false,
                        &P::m_dLS2MakeupGain),
        continuousEntry(C::m_dLS1Push, "LS1Push", "", 0.5, 2.0, 1.0, linear, false, &P::m_dLS1Push),
        continuousEntry(C::m_dLS2Push, "LS2Push", "", 0.5, 2.0, 1.0, linear, false, &P::m_dLS2Push),
        continuousEntry(C::m_dTrim, "Trim", "", 0.25, 4.0, 1.0, voltOctave, false, &P::m_dTrim),
        listEntry(C::m_uView, "VIEW", "Left,Right,Options,About", "Left", &P::m_uView),
        listEntry(C::m_uLS1GCondOFFON, "LS1GCondOFFON", kSwitchEntries, "SWITCH OFF", &P::m_uLS1GCondOFFON),
        listEntry(C::m_uLS2GCondOFFON, "LS2GCondOFFON", kSwitchEntries, "SWITCH OFF", &P::m_uLS2GCondOFFON),
        listEntry(C::m_uS4GCondOFFON, "S4GCondOFFON", kSwitchEntries, "SWITCH OFF", &P::m_uS4GCondOFFON),
        continuousEntry(C::m_dLS4GCTh, "LS4GCTh", "", 0.0, 1.0, 0.5, linear, true, &P::m_dLS4GCTh),
        continuousEntry(C::m_dLS4CompConst, "LS4CompConst", "", 1.0, 10.0, 2.2222, linear, true,
                        &P::m_dLS4CompConst),
        continuousEntry(C::m_dLS4TubeGain, "LS4TubeGain", "", 1.0, 50.0, 4.0, voltOctave, true,
                        &P::m_dLS4TubeGain),
        continuousEntry(C::m_dLS4OffsetBoost, "LS4OffsetBoost", "", 1.0, 30.0, 1.0, linear, true,
                        &P::m_dLS4OffsetBoost),
        continuousEntry(C::m_dLS4GridLPFc, "LS4GridLPFc", "Hz", 2.5, 50.0, 5.0, voltOctave, true,
                        &P::m_dLS4GridLPFc),
        continuousEntry(C::m_dLS4MakeupGain, "LS4MakeupGain", "", 0.5, 4.0, 1.25, voltOctave, true,
                        &P::m_dLS4MakeupGain),
        continuousEntry(C::m_dLS4Push, "LS4Push", "", 0.5, 2.0, 1.0, linear, true, &P::m_dLS4Push),
        listEntry(C::m_uGuitarType, "GuitarType", "GUITAR,BASS", "GUITAR", &P::m_uGuitarType),
        listEntry(C::m_uInputChannel, "InputChannel", "Stereo,Left,Right,Swap", "Stereo",
                  &P::m_uInputChannel),
        continuousEntry(C::m_dLS3Push, "LS3Push", "", 0.5, 2.0, 1.0, linear, false, &P::m_dLS3Push),
        listEntry(C::m_uS3GCondOFFON, "S3GCondOFFON", kSwitchEntries, "SWITCH OFF", &P::m_uS3GCondOFFON),
        continuousEntry(C::m_dLS3GCTh, "LS3GCTh", "", 0.0, 1.0, 0.5, linear, false, &P::m_dLS3GCTh),
        continuousEntry(C::m_dLS3CompConst, "LS3CompConst", "", 1.0, 10.0, 3.0, linear, false,
                        &P::m_dLS3CompConst),
        continuousEntry(C::m_dLS3TubeGain, "LS3TubeGain", "", 1.0, 50.0, 4.0, voltOctave, false,
                        &P::m_dLS3TubeGain),
        continuousEntry(C::m_dLS3OffsetBoost, "LS3OffsetBoost", "", 1.0, 30.0, 1.0, linear, false,
                        &P::m_dLS3OffsetBoost),
        continuousEntry(C::m_dLS3GridLPFc, "LS3GridLPFc", "Hz", 2.5, 50.0, 5.0, voltOctave, false,
                        &P::m_dLS3GridLPFc),
        continuousEntry(C::m_dLS3MakeupGain, "LS3MakeupGain", "", 0.5, 4.0, 1.25, voltOctave, false,
                        &P::m_dLS3MakeupGain),
        listEntry(C::m_uPowerOnOff, "PowerOnOff", kSwitchEntries, "SWITCH OFF", &P::m_uPowerOnOff),
        continuousEntry(C::m_dVolumeR, "VolumeR", "", 0.02, 2.0, 0.26, voltOctave, false, &P::m_dVolumeR),
        continuousEntry(C::m_dToneR, "ToneR", "", 0.1, 1.0, 0.5, linear, false, &P::m_dToneR),
        continuousEntry(C::m_dGainR, "GainR", "", 0.01, 1.0, 0.05, voltOctave, false, &P::m_dGainR),
        continuousEntry(C::m_dTrimR, "TrimR", "", 0.25, 4.0, 1.0, voltOctave, false, &P::m_dTrimR),
        listEntry(C::m_uOutputChannel, "OutputChannel", "Stereo,Mono", "Stereo", &P::m_uOutputChannel),
    };

    // The first pass creates and registers every parameter; attributes are set only in a second
    // pass, once all ids exist.
    for (const ParameterEntry& e : table)
    {
        PluginParameter* p = nullptr;
        if (e.isList)
        {
            p = new PluginParameter(toId(e.id), e.name, e.entries, e.initialEntry);
            // The list parameter writes its entry index into the int member, e.g. "Swap" stores 3
            // in m_uInputChannel.
            p->bindVariable(&(this->*e.intVariable), PluginParameter::bindInt);
        }
        else
        {
            p = new PluginParameter(toId(e.id), e.name, e.units, PluginParameter::typeDouble, e.minimum,
                                    e.maximum, e.initial, e.taper, 2);
            p->smoothingEnabled = e.smoothed;
            // With these settings a stage 4 control glides over 20 ms; every other continuous
            // control has smoothing off, so its 100 ms is not used.
            p->smoothingTimeMs = e.smoothed ? 20.0 : 100.0;
            p->bindVariable(&(this->*e.doubleVariable), PluginParameter::bindDouble);
        }
        registerParameter(p, 44100.0);
    }

    for (const ParameterEntry& e : table)
    {
        // Only table rows get an attribute; Scale GUI is registered after this loop and gets none.
        setParameterAttribute(static_cast<uint32_t>(toId(e.id)),
                              ParameterAttribute::makeUnsigned(kAttributeCode, attributeFor(e)));
    }

    // Registered with no bound variable, so writing it changes no member and the default case of
    // onParameterUpdated ignores it.
    registerParameter(new PluginParameter(toId(controlID::SCALE_GUI_SIZE), "Scale GUI",
                                          "Tiny,Small,Medium,Normal,Large,Giant", "Normal"),
                      44100.0);

    // Must follow the last registerParameter call; nothing is registered after it.
    finishParameterRegistration();
    return true;
}

void PluginCore::installFactoryPreset()
{
    // The preset is owned here until release hands the pointer to addPreset.
    auto preset = std::make_unique<PresetInfo>();
    preset->index = 0;
    preset->name = "Factory Preset";
    initPresetParameters(preset->presetParameters);
    // Every bound control at its default; the unbound "Scale GUI" keeps the value it holds now.
    for (const auto& p : parameters)
    {
        // A bound pointer is the test that separates table parameters from Scale GUI.
        if (p->boundDouble || p->boundInt)
            setPresetParameter(preset->presetParameters, p->id, p->initialValue);
    }
    addPreset(preset.release());
}

// ======== parameter changes ========

bool PluginCore::setParameterFromPlain(int32_t id, double actualValue, ParameterChangeFlags& flags)
{
    // Stores the plain value first so the bound member already holds it when onParameterUpdated
    // reads it.
    setParameterValue(static_cast<uint32_t>(id), actualValue);
    onParameterUpdated(id, actualValue, flags);
    return true;
}

bool PluginCore::setParameterFromNormalized(int32_t id, double normalizedValue, ParameterChangeFlags& flags)
{
    // The kernel converts the normalized value, applying the taper when flags.applyTaper is set,
    // and returns the plain value that is passed on.
    const double actualValue =
        setParameterNormalized(static_cast<uint32_t>(id), normalizedValue, flags.applyTaper);
    onParameterUpdated(id, actualValue, flags);
    return true;
}

bool PluginCore::onParameterUpdated(int32_t id, double, ParameterChangeFlags&)
{
    // The bound variables hold the new values; the value argument is not needed.
    switch (static_cast<controlID>(id))
    {
    case controlID::m_dTone:
        // Redesigns only on a real change: a sync that rewrites Tone 0.5 while m_dLastToneL is 0.5
        // costs nothing.
        if (m_dTone != m_dLastToneL)
        {
            designToneFilter(m_dTone, m_nSampleRate, 0);
            m_dLastToneL = m_dTone;
        }
        return true;
    case controlID::m_dToneR:
        if (m_dToneR != m_dLastToneR)
        {
            designToneFilter(m_dToneR, m_nSampleRate, 1);
            m_dLastToneR = m_dToneR;
        }
        return true;
    // applyVoicing compares with m_uLastGuitarType itself, so repeated writes of the same type
    // redesign nothing.
    case controlID::m_uGuitarType:
        applyVoicing();
        return false;
    // Any one of the six gain controls recomputes all six factors; the work is six
    // multiplications.
    case controlID::m_dVolume:
    case controlID::m_dGain:
    case controlID::m_dTrim:
    case controlID::m_dVolumeR:
    case controlID::m_dGainR:
    case controlID::m_dTrimR:
        updateChainGains();
        return false;
    // The other controls (power, routing, output mode, pushes, stored-only values) need no work
    // here, since processFrame and processChains read their members directly on each frame.
    default:
        return false;
    }
}

// Every write of a bound variable by the kernel (full sync, smoothing, sample-accurate automation)
// is followed by onParameterUpdated, so the factors follow their controls frame for frame.
void PluginCore::updateChainGains()
{
    // Each factor is its control times a fixed scale member; e.g. Trim 2.0 gives twice the stage 1
    // drive of Trim 1.0 on the left chain only.
    m_dTrimFactorL = m_dTrim * m_dTrimScale;
    m_dTrimFactorR = m_dTrimR * m_dTrimScale;
    m_dGainFactorL = m_dGain * m_dGainScale;
    m_dGainFactorR = m_dGainR * m_dGainScale;
    m_dVolumeFactorL = m_dVolume * m_dVolumeScale;
    m_dVolumeFactorR = m_dVolumeR * m_dVolumeScale;
}

void PluginCore::designToneFilter(double tone, int32_t sampleRate, int32_t channel)
{
    // Uses the current guitar type, so a voicing change must redesign the tone networks too, as
    // applyVoicing does.
    const auto voicing = CircuitNetworks::voicingFor(static_cast<uint32_t>(m_uGuitarType));
    // Channel 0 is the left network and 1 the right; any other value designs nothing. The caller
    // records the tone value applied.
    if (channel == 0)
        m_pToneFilters->setAnalogPrototype(Side::Left, CircuitNetworks::toneFilter(Side::Left, voicing, tone),
                                           sampleRate);
    else if (channel == 1)
        m_pToneFilters->setAnalogPrototype(
            Side::Right, CircuitNetworks::toneFilter(Side::Right, voicing, tone), sampleRate);
}

void PluginCore::applyVoicing()
{
    // The early return skips all redesign when the type matches the last one applied, including
    // the first call if both start equal.
    if (m_uGuitarType == m_uLastGuitarType)
        return;

    const auto voicing = CircuitNetworks::voicingFor(static_cast<uint32_t>(m_uGuitarType));
    // The designs take the rate as a double, converted from the integer rate set in resetCore.
    const double fs = m_nSampleRate;

    // Redesigns the input, first coupling, tone and output networks of each side; the second and
    // third couplings are designed in resetCore.
    m_pInputFilters->setAnalogPrototype(Side::Left, CircuitNetworks::inputFilter(Side::Left, voicing), fs);
    m_pCouplings1->setAnalogPrototype(Side::Left, CircuitNetworks::coupling1(Side::Left, voicing), fs);
    designToneFilter(m_dTone, m_nSampleRate, 0);
    m_pOutputFilters->setAnalogPrototype(Side::Left, CircuitNetworks::outputFilter(Side::Left, voicing), fs);
    m_uLastGuitarType = m_uGuitarType;

    m_pInputFilters->setAnalogPrototype(Side::Right, CircuitNetworks::inputFilter(Side::Right, voicing), fs);
    m_pCouplings1->setAnalogPrototype(Side::Right, CircuitNetworks::coupling1(Side::Right, voicing), fs);
    designToneFilter(m_dToneR, m_nSampleRate, 1);
    m_pOutputFilters->setAnalogPrototype(Side::Right, CircuitNetworks::outputFilter(Side::Right, voicing),
                                         fs);
}

// ======== buffer and set-up hooks ========

bool PluginCore::beginBuffer(BufferContext&)
{
    // The counter counts buffers: with an interval of 4 the sync runs on the 4th, 8th, 12th buffer
    // and so on.
    if (++m_nSyncCounter >= m_nSyncInterval)
    {
        m_nSyncCounter = 0;
        // The full sync of every bound variable, less the parameters whose value has not changed
        // since their variable was written: for those, onParameterUpdated would find its variables
        // as they are and do nothing (the tone and voicing designs compare with the values last
        // applied, the gain factors are products of the variables).
        pushChangedToBoundVariables();
    }
    return true;
}

bool PluginCore::endBuffer(BufferContext&)
{
    // Runs after the buffer's frames have been processed.
    pullOutputParameters();
    return true;
}

bool PluginCore::resetCore(ResetContext& ctx)
{
    // The designs need a positive integer rate; anything else (NaN, zero, negative, beyond 32 bits)
    // is refused and leaves the core as it was.
    if (!(ctx.sampleRate >= 1.0 && ctx.sampleRate < 2147483648.0))
        return false;

    description.sampleRate = ctx.sampleRate;
    description.bitDepth = ctx.bitDepth;
    // Fractions are truncated: 44100.7 gives 44100, which every design below uses.
    m_nSampleRate = static_cast<int32_t>(ctx.sampleRate);

    // Every bound variable from its parameter first: a restored state or program has written the
    // parameters only, and the designs below must follow the values the parameters hold now.
    pushAllToBoundVariables();

    // The voicing is read after the push, so a restored guitar type takes effect in these designs.
    const auto voicing = CircuitNetworks::voicingFor(static_cast<uint32_t>(m_uGuitarType));
    const double fs = m_nSampleRate;

    m_pInputFilters->setAnalogPrototype(Side::Left, CircuitNetworks::inputFilter(Side::Left, voicing), fs);
    m_pInputFilters->setAnalogPrototype(Side::Right, CircuitNetworks::inputFilter(Side::Right, voicing), fs);
    m_pCouplings1->setAnalogPrototype(Side::Left, CircuitNetworks::coupling1(Side::Left, voicing), fs);
    m_pCouplings1->setAnalogPrototype(Side::Right, CircuitNetworks::coupling1(Side::Right, voicing), fs);

    // Stages 1 and 4 use curve A, stages 2 and 3 curve B (index 3 acts as 0).
    m_pTubeStage1L->selectCurve(0);
    m_pTubeStage2L->selectCurve(1);
    m_pTubeStage3L->selectCurve(2);
    m_pTubeStage4L->selectCurve(3);
    m_pTubeStage1R->selectCurve(0);
    m_pTubeStage2R->selectCurve(1);
    m_pTubeStage3R->selectCurve(2);
    m_pTubeStage4R->selectCurve(3);

    m_pCouplings2->setAnalogPrototype(Side::Left, CircuitNetworks::coupling2(Side::Left, voicing), fs);
    m_pCouplings3->setAnalogPrototype(Side::Left, CircuitNetworks::coupling3(Side::Left, voicing), fs);
    m_pCouplings2->setAnalogPrototype(Side::Right, CircuitNetworks::coupling2(Side::Right, voicing), fs);
    m_pCouplings3->setAnalogPrototype(Side::Right, CircuitNetworks::coupling3(Side::Right, voicing), fs);

    // Tone networks are designed after the push, from the tone values the parameters hold now.
    designToneFilter(m_dTone, m_nSampleRate, 0);
    designToneFilter(m_dToneR, m_nSampleRate, 1);

    m_pOutputFilters->setAnalogPrototype(Side::Left, CircuitNetworks::outputFilter(Side::Left, voicing), fs);
    m_pOutputFilters->setAnalogPrototype(Side::Right, CircuitNetworks::outputFilter(Side::Right, voicing),
                                         fs);

    // Without the flag the filter histories and stage outputs carry over, so a rate change alone
    // does not silence the tail.
    if (ctx.clearSignalState)
        clearSignalState();

    // The base reset runs last, after all designs are in place.
    return PluginBase::resetCore(ctx);
}

void PluginCore::clearSignalState()
{
    // Clears both sides of every one of the six filter pairs.
    for (BiQuadPair* f : {m_pInputFilters.get(), m_pCouplings1.get(), m_pCouplings2.get(),
                          m_pCouplings3.get(), m_pToneFilters.get(), m_pOutputFilters.get()})
        f->clearHistory();
    // All eight valve stages, four per chain, lose their last output.
    for (TubeStage* t :
         {m_pTubeStage1L.get(), m_pTubeStage2L.get(), m_pTubeStage3L.get(), m_pTubeStage4L.get(),
          m_pTubeStage1R.get(), m_pTubeStage2R.get(), m_pTubeStage3R.get(), m_pTubeStage4R.get()})
        t->clearOutput();
    // The full sync keeps its phase from the start of processing, so two runs of the same blocks
    // take their parameter changes at the same buffers.
    m_nSyncCounter = 0;
}

bool PluginCore::initializeCore(ShellInfo&)
{
    // Nothing to keep. The floating-point mode (flush-to-zero, denormals-are-zero) belongs to the
    // processing call on the audio thread; the shell sets it there and restores it afterwards.
    return true;
}

// ======== processing ========

// The circuit, once: input network, four valve stages with their coupling networks, tone and output
// networks. Lanes says which chains run: LanePair or ScalarLanePair both side by side, SingleChain
// one alone.
template <class Lanes> inline Lanes PluginCore::processChains(Lanes x)
{
    // The input network runs on the squelched sample before any gain; every lane operation acts on
    // each chain separately.
    Lanes y = m_pInputFilters->processLanes(x);
    // Stage 1 input is the filtered sample times the chain's trim factor times LS1Push, which is
    // shared by both chains: a trim factor 2 with push 1.5 drives the stage with 3 times the
    // filtered value.
    y = TubeStage::processLanes(*m_pTubeStage1L, *m_pTubeStage1R,
                                y * Lanes(m_dTrimFactorL, m_dTrimFactorR) * Lanes(m_dLS1Push));
    y = m_pCouplings1->processLanes(y);
    // Stage 2 uses the chain's own gain factor, so Gain and GainR steer the drive of each chain
    // independently.
    y = TubeStage::processLanes(*m_pTubeStage2L, *m_pTubeStage2R,
                                y * Lanes(m_dGainFactorL, m_dGainFactorR) * Lanes(m_dLS2Push));
    y = m_pCouplings2->processLanes(y);
    // Stages 3 and 4 share one scale between both chains; only their push controls vary the drive.
    y = TubeStage::processLanes(*m_pTubeStage3L, *m_pTubeStage3R,
                                y * Lanes(m_dStageScale) * Lanes(m_dLS3Push));
    y = m_pCouplings3->processLanes(y);
    y = TubeStage::processLanes(*m_pTubeStage4L, *m_pTubeStage4R,
                                y * Lanes(m_dStageScale) * Lanes(m_dLS4Push));
    y = m_pToneFilters->processLanes(y);
    // The tone output is scaled by m_dToneScale before the output network.
    y = m_pOutputFilters->processLanes(y * Lanes(m_dToneScale));
    // Each chain's volume factor is applied last, after every network, so it scales level without
    // changing the drive.
    return y * Lanes(m_dVolumeFactorL, m_dVolumeFactorR);
}

inline float PluginCore::processLeftChain(double x)
{
    // All processing stays in double; the result is narrowed to float only here.
    return static_cast<float>(processChains(SingleChain<Side::Left>(x)).value());
}

inline float PluginCore::processRightChain(double x)
{
    return static_cast<float>(processChains(SingleChain<Side::Right>(x)).value());
}

template <class Lanes> inline void PluginCore::processChainsInLockStep(double xl, double xr, float* out)
{
    // out must hold two floats; the left lane goes to out[0] and the right lane to out[1].
    const Lanes y = processChains(Lanes(xl, xr));
    out[0] = static_cast<float>(y.left());
    out[1] = static_cast<float>(y.right());
}

inline void PluginCore::processBothChains(double xl, double xr, float* out)
{
    // LockStep uses LanePair, which is packed SSE2 where available and ScalarLanePair elsewhere;
    // LockStepScalar always uses ScalarLanePair.
    switch (m_chainSchedule)
    {
    case ChainSchedule::LockStep:
        processChainsInLockStep<LanePair>(xl, xr, out);
        return;
    case ChainSchedule::LockStepScalar:
        processChainsInLockStep<ScalarLanePair>(xl, xr, out);
        return;
    case ChainSchedule::Sequential:
        // Sequential, or any value outside the enumerators, runs the whole left chain and then the
        // whole right chain.
        break;
    }
    out[0] = processLeftChain(xl);
    out[1] = processRightChain(xr);
}

bool PluginCore::processFrame(FrameContext& ctx)
{
    // This frame's events are delivered before the parameter update so changes they carry are seen
    // below.
    if (ctx.midiQueue)
        ctx.midiQueue->deliverEvents(ctx.frameIndex);
    // Runs before any member is read below, so this frame already uses smoothed or automated
    // values.
    updateParametersForFrame();

    const float* in = ctx.inputs;
    float* out = ctx.outputs;
    // List index 1, "SWITCH ON", powers the effect; index 0 bypasses it.
    const bool powered = m_uPowerOnOff != 0;
    // Index 0 "Stereo" keeps two chains; any other index is Mono.
    const bool mono = m_uOutputChannel != 0;
    const ChannelLayout layout = ctx.layout;

    // Mono in and mono out always uses the left chain, whatever the output mode; bypass copies the
    // raw sample without squelch.
    if (layout.inputFormat == kMono && layout.outputFormat == kMono)
    {
        out[0] = powered ? processLeftChain(squelch(in[0])) : in[0];
        return true;
    }

    if (layout.inputFormat == kMono && layout.outputFormat == kStereo)
    {
        // Bypass copies the single input to both outputs.
        if (!powered)
        {
            out[0] = in[0];
            out[1] = in[0];
            return true;
        }
        const double x = squelch(in[0]);
        // Mono mode runs only the left chain and writes its result to both outputs, leaving the
        // right stages idle.
        if (mono)
            out[0] = out[1] = processLeftChain(x);
        else
            processBothChains(x, x, out);
        return true;
    }

    if (layout.inputFormat == kStereo && layout.outputFormat == kStereo)
    {
        if (!powered)
        {
            out[0] = in[0];
            out[1] = in[1];
            return true;
        }
        // Routing: 1 "Left" feeds channel 0 to both chains, 2 "Right" channel 1 to both, 3 "Swap"
        // crosses them; 0 "Stereo" (and any unknown code) keeps them apart.
        float leftSource = in[0];
        float rightSource = in[1];
        // Example: routing 3 with in = {0.2, -0.4} feeds -0.4 to the left chain and 0.2 to the
        // right.
        switch (m_uInputChannel)
        {
        case 1:
            rightSource = in[0];
            break;
        case 2:
            leftSource = in[1];
            break;
        case 3:
            leftSource = in[1];
            rightSource = in[0];
            break;
        default:
            break;
        }
        const double xl = squelch(leftSource);
        const double xr = squelch(rightSource);
        // Mono processes the routed left source, so "Right" with Mono processes channel 1.
        if (mono)
            out[0] = out[1] = processLeftChain(xl);
        else
            processBothChains(xl, xr, out);
        return true;
    }

    // Unsupported layouts write nothing and report failure.
    return false;
}

bool PluginCore::beginBlock(IMidiEventQueue* midiQueue)
{
    // Collected events from the previous block are dropped first.
    blockMidiEvents.clear();
    if (midiQueue)
    {
        // Events for every frame index of the block are delivered up front, then the parameters
        // are updated once for the whole block.
        const uint32_t end = blockContext.blockStart + blockContext.blockSize;
        for (uint32_t i = blockContext.blockStart; i < end; ++i)
            midiQueue->deliverEvents(i);
    }
    updateParametersForFrame();
    return true;
}

bool PluginCore::processBlock(BlockContext& ctx)
{
    // Missing buffers write nothing yet still report success.
    if (!ctx.inputs || !ctx.outputs)
        return true;
    // Only channels present on both sides are copied; surplus output channels are left untouched.
    const uint32_t channels =
        ctx.numInputChannels < ctx.numOutputChannels ? ctx.numInputChannels : ctx.numOutputChannels;
    for (uint32_t c = 0; c < channels; ++c)
    {
        // memmove allows input and output to be the same buffer; blockSize samples are copied from
        // blockStart, with no chain processing.
        if (ctx.inputs[c] && ctx.outputs[c])
            std::memmove(ctx.outputs[c] + ctx.blockStart, ctx.inputs[c] + ctx.blockStart,
                         sizeof(float) * ctx.blockSize);
    }
    return true;
}

bool PluginCore::onGuiParameterChange(int32_t, double, double)
{
    // Declines every editor change; the bound parameters handle them.
    return false;
}

bool PluginCore::handleMessage(CoreMessage&)
{
    // Declines every message.
    return false;
}

bool PluginCore::handleMidiEvent(MidiEventRecord& event)
{
    // Frame processing never collects events: the core uses no MIDI.
    if (!description.processFrames)
        blockMidiEvents.push_back(event);
    // Reports success whether or not the event was kept.
    return true;
}

bool PluginCore::spareHook()
{
    // Does nothing and reports success.
    return true;
}
