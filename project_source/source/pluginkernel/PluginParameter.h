#pragma once

#include "pluginkernel/ParameterAttribute.h"
#include "pluginkernel/SharedFloat.h"

#include <atomic>
#include <bit>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

class IParameterUpdateQueue;

// One control of a core: its description, its live value, the way it maps to the normalized range
// 0..1 that hosts and controls use, its display text, its smoothing state and the core member
// variable it keeps up to date.
//
// Actual values travel as double and are stored as float. The smoother fields are set by the
// kernel (PluginBase) at registration and reset; the parameter only stores them.
//
// Threads: `value` is written by the audio thread (smoothing, automation, meters) and by the
// user-interface thread (changes to unsmoothed parameters, restored state), and read by both (a
// state save reads it while processing runs): a SharedFloat, every access a relaxed atomic one.
// The bound variable is written by the audio thread only. `targetValue` is the cross-thread
// hand-over of a smoothed parameter: every writer goes through setTarget (an atomic exchange, then
// a count of the change in the registering kernel), and the audio thread's smoothing step reads it.
class PluginParameter
{
public:
    // variableType codes
    static constexpr int32_t typeFloat = 0;
    static constexpr int32_t typeDouble = 1;
    static constexpr int32_t typeInt = 2;
    static constexpr int32_t typeList = 3;  // value is an index into listEntries
    static constexpr int32_t typeMeter = 4; // a value the core produces
    static constexpr int32_t typeReadOnly = 5;

    // taper codes
    static constexpr int32_t taperLinear = 0;
    static constexpr int32_t taperLog = 1;
    static constexpr int32_t taperAntiLog = 2;
    static constexpr int32_t taperVoltOctave = 3;

    // bindVariable kinds
    static constexpr int32_t bindFloat = 0;
    static constexpr int32_t bindDouble = 1;
    static constexpr int32_t bindInt = 2;

    // smoothingKind codes; any value other than smoothOnePole is a linear ramp
    static constexpr int32_t smoothOnePole = 1;
    static constexpr int32_t smoothLinearRamp = 2;

    PluginParameter() = default;

    // A continuous (or integer, meter, read-only) control. value and targetValue take the initial
    // value narrowed to float; smoothing stays off.
    PluginParameter(int32_t controlID, std::string controlName, std::string controlUnits, int32_t type,
                    double minimumValue, double maximumValue, double initial, int32_t taperCode,
                    uint32_t displayPrecision);

    // A list control built from comma-separated entry names; the entry equal to initialEntry (if
    // any) becomes the initial value, otherwise entry 0.
    PluginParameter(int32_t controlID, std::string controlName, const std::string& commaSeparatedEntries,
                    const std::string& initialEntry);

    // A meter: a value the core produces and the editor shows.
    PluginParameter(int32_t controlID, std::string controlName, double attackMs, double releaseMs,
                    int32_t detectorMode, bool inDecibels);

    // Copies the description, value, list and smoothing switch and time; everything else (target,
    // smoother state, bound variables, update queue, attributes, showUnits, sampleAccurate) takes
    // the default constructor's value.
    PluginParameter(const PluginParameter& source);
    PluginParameter& operator=(const PluginParameter&) = delete;

    virtual ~PluginParameter();

    // Binds a core member variable of the given kind (bindFloat, bindDouble, bindInt; any other kind
    // binds nothing) and writes the current value into it at once.
    void bindVariable(void* variable, int32_t kind);

    // Writes value into the first bound variable (unsigned, int, float, double); unsigned and int
    // receive the value truncated toward zero. False when no variable is bound.
    bool writeBoundVariable();

    // True when the bound variable was last written from a value with the bits value has now.
    bool boundVariableIsCurrent() const
    {
        return boundValueWritten && std::bit_cast<uint32_t>(value.load()) == boundValueBits;
    }

    // The actual value for a normalized value, through the taper when applyTaper is set.
    double plainFromNormalized(double normalized, bool applyTaper) const;

    // Any thread: a new smoothing target. The atomic exchange of targetValue, then the kernel that
    // registered the parameter counts the change, so that its settled smoothers look again at the
    // next frame. A parameter no kernel registered (the editor's copies) only stores the target.
    void setTarget(float target)
    {
        targetValue.exchange(target);
        if (targetChangeCounter)
            targetChangeCounter->fetch_add(1);
    }

    // plainFromNormalized, stored: into targetValue (atomic exchange) for a smoothed float or double
    // parameter unless ignoreSmoothing, into value otherwise. Returns the actual value.
    double setFromNormalized(double normalized, bool applyTaper, bool ignoreSmoothing);

    // The normalized value of `value`, through the taper when applyTaper is set.
    double normalizedValue(bool applyTaper) const;
    // The normalized value of an actual value, through the taper when applyTaper is set; stores
    // nothing.
    double normalizedFromPlain(double plain, bool applyTaper) const;

    // `value` as display text: truncated (not rounded) to `precision` decimals, followed by a blank
    // and the units when showUnits is set; for a list, the entry name.
    std::string valueText() const;

    // The list entry at index, or "" when out of range.
    std::string entryText(uint32_t index) const;

    // Index of the first list entry equal to text, or -1.
    int32_t findEntry(const std::string& text) const;

    // listText = the entries joined with ",".
    void rebuildListText();

    // Stores a copy of the attribute under its code (a code already present keeps its first value).
    // Returns the number of stored attributes.
    uint32_t setAttribute(const ParameterAttribute& attribute);

    // ---- description and live value ----
    int32_t id = -1;
    std::string name = "ControlName";
    std::string units = "Units";
    int32_t variableType = typeDouble;
    double minimum = 0.0;
    double maximum = 1.0;
    double initialValue = 0.0;
    SharedFloat value = 0.0f;
    std::atomic<float> targetValue{0.0f}; // written through setTarget only
    int32_t taper = taperLinear;
    uint32_t precision = 2;
    std::vector<std::string> listEntries;
    std::string listText;
    bool showUnits = true;

    // ---- meter settings, read by the editor ----
    bool isMeter = false;
    double meterAttackMs = 10.0;
    double meterReleaseMs = 500.0;
    int32_t meterDetectorMode = 2;
    bool meterInDecibels = false;

    // ---- smoothing ----
    bool smoothingEnabled = false;
    double smoothingTimeMs = 100.0;
    double smoothCoeffA = 0.0;   // one-pole feedback coefficient a
    double smoothCoeffB = 0.0;   // 1 - a
    double smoothedValue = 0.0;  // smoother state
    double smoothedOutput = 0.0; // last value the one-pole smoother reported
    double rampStep = 0.0;       // linear-ramp step per sample
    double rampMinimum = 0.0;
    double rampMaximum = 1.0;
    double smoothingSampleRate = 44100.0;
    double setupSmoothingTimeMs = 100.0;
    int32_t smoothingKind = smoothOnePole;

    // ---- bound variable and automation ----
    int32_t boundType = 0;
    IParameterUpdateQueue* updateQueue = nullptr; // borrowed, attached by the host shell
    bool sampleAccurate = true;
    uint32_t* boundUnsigned = nullptr; // bound variables are the core's; never owned
    int32_t* boundInt = nullptr;
    float* boundFloat = nullptr;
    double* boundDouble = nullptr;

    std::map<uint32_t, ParameterAttribute> attributes;

    // The bits of value when writeBoundVariable last wrote a bound variable.
    bool boundValueWritten = false;
    uint32_t boundValueBits = 0;

    // ---- kernel bookkeeping for settled one-pole smoothers ----
    // Set by the smoothing step when its last one-pole step left the state bit for bit unchanged
    // while the target had the bits in smootherIdleTarget. As long as both hold, the next step would
    // give the same state again and report nothing, so the kernel skips it. Cleared whenever the
    // state or its coefficients are set up anew.
    bool smootherIdle = false;
    uint32_t smootherIdleTarget = 0;

    // Set by PluginBase::restoreParameterValue on any thread; the next smoothing step takes the
    // target as its settled state instead of gliding toward it.
    std::atomic<bool> settleRequested{false};

    // The registering kernel's count of target changes (PluginBase::registerParameter sets it; a copy
    // does not inherit it). Borrowed.
    std::atomic<uint32_t>* targetChangeCounter = nullptr;
};
