/*
 * Implements the parameter object that the kernel registers. Three constructors build numeric,
 * list and meter parameters. plainFromNormalized and normalizedFromPlain map between the host's
 * 0..1 scale and the actual range through the chosen taper, and setFromNormalized routes the
 * result either into the current value or into the smoothing target. writeBoundVariable copies the
 * current value into whichever core variable was attached by bindVariable and records the bits it
 * wrote. valueText formats the value for display, and the list helpers keep listEntries and
 * listText consistent.
 */
#include "pluginkernel/PluginParameter.h"

#include "pluginkernel/TaperConstants.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <limits>

namespace
{

// Truncation toward zero that gives a defined answer for every double: NaN becomes 0 and values
// outside the 64-bit range saturate. In-range values convert exactly as a plain cast would.
int64_t truncateToInt64(double v)
{
    // NaN is tested first because every comparison with NaN is false, so it would otherwise reach
    // the cast, whose result is undefined for NaN.
    if (std::isnan(v))
        return 0;
    // 2^63 is exactly representable as a double, so any value at or beyond it (say 1e19) saturates
    // instead of overflowing the cast.
    if (v >= 9223372036854775807.0)
        return std::numeric_limits<int64_t>::max();
    if (v <= -9223372036854775808.0)
        return std::numeric_limits<int64_t>::min();
    return static_cast<int64_t>(v);
}

// Saturates twice, first to 64 bits and then to 32: 3e9 gives 2147483647 and NaN gives 0.
int32_t truncateToInt32(double v)
{
    const int64_t t = truncateToInt64(v);
    return static_cast<int32_t>(
        std::clamp<int64_t>(t, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

// Splits without trimming: "a,,b" gives "a", "", "b", a trailing comma adds an empty last entry,
// and empty text gives one empty entry, so the result is never empty.
std::vector<std::string> splitAtCommas(const std::string& text)
{
    std::vector<std::string> entries;
    std::string::size_type start = 0;
    for (;;)
    {
        const auto comma = text.find(',', start);
        if (comma == std::string::npos)
        {
            entries.push_back(text.substr(start));
            return entries;
        }
        entries.push_back(text.substr(start, comma - start));
        start = comma + 1;
    }
}

} // namespace

PluginParameter::PluginParameter(int32_t controlID, std::string controlName, std::string controlUnits,
                                 int32_t type, double minimumValue, double maximumValue, double initial,
                                 int32_t taperCode, uint32_t displayPrecision)
    : id(controlID), name(std::move(controlName)), units(std::move(controlUnits)), variableType(type),
      minimum(minimumValue), maximum(maximumValue), initialValue(initial), value(static_cast<float>(initial)),
      targetValue(static_cast<float>(initial)), taper(taperCode), precision(displayPrecision)
{
}

PluginParameter::PluginParameter(int32_t controlID, std::string controlName,
                                 const std::string& commaSeparatedEntries, const std::string& initialEntry)
    : id(controlID), name(std::move(controlName)), variableType(typeList),
      listEntries(splitAtCommas(commaSeparatedEntries))
{
    // Because splitting always yields at least one entry, size() - 1 cannot wrap; "Off,On" gives a
    // maximum of 1.
    maximum = static_cast<double>(listEntries.size() - 1);
    // An initial entry that is not in the list leaves initialValue, value and the target as
    // initialized.
    const int32_t initialIndex = findEntry(initialEntry);
    if (initialIndex >= 0)
    {
        initialValue = initialIndex;
        value = static_cast<float>(initialIndex);
        // Setting the target along with the value keeps a smoother from gliding away from the
        // initial entry.
        setTarget(static_cast<float>(initialIndex));
    }
    // Rejoining the split entries makes listText equal the comma-separated source text.
    rebuildListText();
}

PluginParameter::PluginParameter(int32_t controlID, std::string controlName, double attackMs,
                                 double releaseMs, int32_t detectorMode, bool inDecibels)
    : id(controlID), name(std::move(controlName)), variableType(typeMeter), isMeter(true),
      meterAttackMs(attackMs), meterReleaseMs(releaseMs), meterDetectorMode(detectorMode),
      meterInDecibels(inDecibels)
{
}

PluginParameter::PluginParameter(const PluginParameter& source)
    : id(source.id), name(source.name), units(source.units), variableType(source.variableType),
      minimum(source.minimum), maximum(source.maximum), initialValue(source.initialValue),
      value(source.value), taper(source.taper), precision(source.precision), listEntries(source.listEntries),
      listText(source.listText), isMeter(source.isMeter), meterAttackMs(source.meterAttackMs),
      meterReleaseMs(source.meterReleaseMs), meterDetectorMode(source.meterDetectorMode),
      meterInDecibels(source.meterInDecibels), smoothingEnabled(source.smoothingEnabled),
      smoothingTimeMs(source.smoothingTimeMs)
{
}

PluginParameter::~PluginParameter() = default;

// The kind chooses which typed pointer receives the address; an unknown kind stores no pointer,
// although boundType still records it.
void PluginParameter::bindVariable(void* variable, int32_t kind)
{
    boundType = kind;
    switch (kind)
    {
    case bindFloat:
        boundFloat = static_cast<float*>(variable);
        break;
    case bindDouble:
        boundDouble = static_cast<double*>(variable);
        break;
    case bindInt:
        boundInt = static_cast<int32_t*>(variable);
        break;
    default:
        break;
    }
    // Writing at once gives the core's variable the current value from the moment it is bound.
    writeBoundVariable();
}

bool PluginParameter::writeBoundVariable()
{
    // Checks the pointers in a fixed order: unsigned, int, float, then double. Only the first one
    // set is written.
    if (boundUnsigned)
        *boundUnsigned = static_cast<uint32_t>(truncateToInt64(value));
    else if (boundInt)
        *boundInt = truncateToInt32(value);
    else if (boundFloat)
        *boundFloat = value;
    else if (boundDouble)
        *boundDouble = value;
    else
        return false;
    // Recording the bit pattern that was written lets a later comparison with value tell whether
    // the bound variable is stale.
    boundValueWritten = true;
    boundValueBits = std::bit_cast<uint32_t>(value.load());
    return true;
}

double PluginParameter::plainFromNormalized(double normalized, bool applyTaper) const
{
    const double range = maximum - minimum;
    if (!applyTaper || taper == taperLinear)
        return minimum + normalized * range;

    double t = 0.0;
    switch (taper)
    {
    case taperLog:
        if (normalized <= 0.0)
            t = 0.0;
        else if (normalized >= 1.0)
            t = 1.0;
        else
            t = (1.0 + (5.0 / 12.0) * std::log10(normalized + x0)) * k3;
        return minimum + t * range;
    case taperAntiLog:
        if (normalized <= 0.0)
            t = 0.0;
        else if (normalized >= 1.0)
            t = 1.0;
        else
            t = std::min(k2 - (5.0 / 12.0) * k3 * std::log10(1.0 - normalized + x0), 1.0);
        return minimum + t * range;
    case taperVoltOctave:
        if (normalized == 0.0)
            return minimum;
        // Exponential mapping: with min 20, max 20480 and normalized 0.5, log2(1024) = 10, and 20
        // * 2^5 gives 640.
        return minimum * std::pow(2.0, normalized * std::log2(maximum / minimum));
    default:
        // An unknown taper code yields 0.0 and not a linear value.
        return 0.0;
    }
}

double PluginParameter::setFromNormalized(double normalized, bool applyTaper, bool ignoreSmoothing)
{
    const double plain = plainFromNormalized(normalized, applyTaper);
    // Only float and double parameters glide; for int and list parameters the current value
    // changes at once.
    const bool smoothable = variableType == typeFloat || variableType == typeDouble;
    if (smoothable && smoothingEnabled && !ignoreSmoothing)
        setTarget(static_cast<float>(plain));
    else
        value = static_cast<float>(plain);
    return plain;
}

double PluginParameter::normalizedValue(bool applyTaper) const
{
    return normalizedFromPlain(value.load(), applyTaper);
}

double PluginParameter::normalizedFromPlain(double plain, bool applyTaper) const
{
    const double u = (plain - minimum) / (maximum - minimum);
    if (!applyTaper || taper == taperLinear)
        return u;

    switch (taper)
    {
    case taperLog:
        if (u <= 0.0)
            return 0.0;
        if (u >= 1.0)
            return 1.0;
        // This formula and the anti-log one below reverse the corresponding branches of
        // plainFromNormalized, with u clamped to the 0..1 ends first.
        return (std::pow(10.0, 2.4 * (u - 1.0)) - x0) * k1;
    case taperAntiLog:
        if (u <= 0.0)
            return 0.0;
        if (u >= 1.0)
            return 1.0;
        return (1.0 - std::pow(10.0, -2.4 * u)) * k1;
    case taperVoltOctave:
        if (minimum == 0.0)
            return plain;
        // This is the inverse of the exponential mapping: 640 in 20..20480 gives log2(32) /
        // log2(1024) = 0.5.
        return std::log2(plain / minimum) / std::log2(maximum / minimum);
    default:
        return 0.0;
    }
}

std::string PluginParameter::valueText() const
{
    if (variableType == typeList)
    {
        // The index is truncated toward zero. Negative indexes, and indexes past the last entry
        // (through entryText), show as empty text.
        const int64_t index = truncateToInt64(value);
        if (index < 0)
            return "";
        return entryText(
            static_cast<uint32_t>(std::min<int64_t>(index, std::numeric_limits<uint32_t>::max())));
    }

    double v = value;
    // Any magnitude below 10^-precision is shown as zero, so -0.004 at precision 2 prints as 0.00
    // and not as -0.00.
    if (std::fabs(v) < std::pow(10.0, -static_cast<double>(precision)))
        v = 0.0;

    // Fixed notation, six decimals, independent of any locale.
    char digits[400];
    const auto written = std::to_chars(digits, digits + sizeof(digits), v, std::chars_format::fixed, 6);
    // If conversion fails, the text is empty.
    std::string text(digits, written.ec == std::errc() ? written.ptr : digits);

    if (text == "-inf" || text == "inf")
        return text;

    auto point = text.find('.');
    if (point == std::string::npos)
    {
        point = text.size();
        text += ".00000000";
    }
    // Padding ensures that the cut to precision digits always has digits to keep.
    text.append(32, '0');

    // Digits are cut off, not rounded, beyond the six that to_chars rounds to. For example,
    // 1.23456789 becomes "1.234568" and then "1.234" at precision 3, and an int parameter keeps
    // only "1".
    if (variableType == typeInt)
        text.resize(point);
    else if (point + 1 + precision < text.size())
        text.resize(point + 1 + precision);

    if (showUnits)
    {
        text += ' ';
        text += units;
    }
    return text;
}

std::string PluginParameter::entryText(uint32_t index) const
{
    return index < listEntries.size() ? listEntries[index] : std::string();
}

int32_t PluginParameter::findEntry(const std::string& text) const
{
    const auto it = std::find(listEntries.begin(), listEntries.end(), text);
    return it == listEntries.end() ? -1 : static_cast<int32_t>(it - listEntries.begin());
}

void PluginParameter::rebuildListText()
{
    listText.clear();
    for (size_t i = 0; i < listEntries.size(); ++i)
    {
        if (i > 0)
            listText += ',';
        listText += listEntries[i];
    }
}

uint32_t PluginParameter::setAttribute(const ParameterAttribute& attribute)
{
    // emplace leaves an existing attribute with the same code unchanged. The result is the number
    // of distinct codes stored.
    attributes.emplace(attribute.attributeCode, attribute);
    return static_cast<uint32_t>(attributes.size());
}
