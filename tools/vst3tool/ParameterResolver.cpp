/*
 * Converts a NAME=VALUE setting into a parameter id and a normalized value in 0..1 using the
 * instance's own conversions. resolve checks a numeric value against the plain range, tries
 * valueFromText, falls back to plainToNormalized, then searches the value texts of a discrete
 * parameter, and finally checks the normalized result; describeRange supplies the allowed values
 * for each error message.
 */
#include "ParameterResolver.h"

#include "ToolError.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace vst3tool
{

using namespace vst3host;
using namespace Steinberg;
using namespace Steinberg::Vst;

namespace
{

// List parameters with fewer steps than this have their entries spelled out in error messages;
// longer lists get a plain range.
constexpr int32 kMaxListedEntries = 32;
// Discrete parameters with at most this many values are searched for an entry name.
constexpr int32 kMaxSearchedSteps = 1024;

std::string_view trim(std::string_view text)
{
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())) != 0)
        text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())) != 0)
        text.remove_suffix(1);
    return text;
}

bool sameText(std::string_view a, std::string_view b)
{
    a = trim(a);
    b = trim(b);
    // Both sides are trimmed, then must have equal length and match per std::tolower, so "  Hall "
    // matches "hall".
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                              [](char x, char y) {
                                                  return std::tolower(static_cast<unsigned char>(x)) ==
                                                         std::tolower(static_cast<unsigned char>(y));
                                              });
}

std::string number(double value)
{
    char text[32];
    // %g keeps six significant digits, so 20000 prints as "20000" and 0.00001 as "1e-05".
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

} // namespace

std::optional<double> ParameterResolver::parseNumber(std::string_view text, std::string_view units)
{
    // strtod needs a NUL-terminated string, hence the trimmed copy.
    const std::string copy(trim(text));
    if (copy.empty())
        return std::nullopt;
    char* end = nullptr;
    const double value = std::strtod(copy.c_str(), &end);
    // Nothing parsed, infinity and NaN all count as not a number.
    if (end == copy.c_str() || !std::isfinite(value))
        return std::nullopt;
    const std::string_view rest = trim(std::string_view(end));
    // Only the parameter's unit text may follow the number: with units "dB", "-6 dB" and "-6dB"
    // give -6, while "-6 Hz" gives nothing.
    if (!rest.empty() && rest != trim(units))
        return std::nullopt;
    return value;
}

std::string ParameterResolver::describeRange(const PluginInstance& instance,
                                             const ParameterDescription& parameter)
{
    // stepCount n gives n+1 entries at step/n, e.g. 0, 0.5 and 1 for n = 2; entries without text
    // are skipped, and if none has text the plain range is used instead.
    if (parameter.stepCount > 0 && parameter.stepCount < kMaxListedEntries &&
        (parameter.flags & ParameterInfo::kIsList) != 0)
    {
        std::string entries;
        for (int32 step = 0; step <= parameter.stepCount; ++step)
        {
            const auto text =
                instance.valueText(parameter.id, static_cast<double>(step) / parameter.stepCount);
            if (!text)
                continue;
            if (!entries.empty())
                entries += ", ";
            entries += "'" + *text + "'";
        }
        if (!entries.empty())
            return "one of " + entries;
    }
    double low = instance.normalizedToPlain(parameter.id, 0.0);
    double high = instance.normalizedToPlain(parameter.id, 1.0);
    // When the plain value falls as the normalized value rises, 0 maps to the higher end, so the
    // ends are ordered before printing.
    if (low > high)
        std::swap(low, high);
    std::string range = number(low) + " to " + number(high);
    if (const auto units = trim(parameter.units); !units.empty())
        range += " " + std::string(units);
    return range;
}

ParameterResolver::Resolved ParameterResolver::resolve(const PluginInstance& instance,
                                                       const ToolOptions::ParameterSetting& setting)
{
    const auto parameter = instance.findParameter(setting.name);
    if (!parameter)
        throw ToolError("unknown parameter '" + setting.name + "' (see 'vst3tool info')");
    const std::string what = "parameter '" + parameter->title + "'";
    if ((parameter->flags & ParameterInfo::kIsReadOnly) != 0)
        throw ToolError(what + " is read-only");

    const auto plain = parseNumber(setting.value, parameter->units);
    if (plain)
    {
        double low = instance.normalizedToPlain(parameter->id, 0.0);
        double high = instance.normalizedToPlain(parameter->id, 1.0);
        if (low > high)
            std::swap(low, high);
        // Slack scales with the span: 20 to 20000 allows about 2e-5 beyond either end, so rounding
        // in the plug-in's conversion does not reject an exact endpoint; a range with an infinite
        // end is not checked.
        const double slack = 1e-9 * std::max(1.0, high - low);
        if (std::isfinite(low) && std::isfinite(high) && (*plain < low - slack || *plain > high + slack))
            throw ToolError("value '" + setting.value + "' is outside the range of " + what + " (" +
                            describeRange(instance, *parameter) + ")");
    }

    // Some plug-ins answer kResultOk for any text (reading garbage as 0). A number is checked
    // against the range above; any other text counts only when it names the value it was read
    // as, i.e. when it is one of the parameter's own value texts.
    std::optional<double> normalized = instance.valueFromText(parameter->id, setting.value);
    // A number accepted by valueFromText is kept as is, its plain range already checked; only
    // non-numeric text must echo back.
    if (normalized && !plain)
    {
        const auto echo = instance.valueText(parameter->id, *normalized);
        if (!echo || !sameText(*echo, setting.value))
            normalized.reset();
    }
    if (!normalized && plain)
        normalized = instance.plainToNormalized(parameter->id, *plain);
    if (!normalized && parameter->stepCount > 0 && parameter->stepCount <= kMaxSearchedSteps)
    {
        // Steps are searched from the lowest and the first match wins; for stepCount 4 with "Hall"
        // at step 2 the result is 0.5.
        for (int32 step = 0; step <= parameter->stepCount && !normalized; ++step)
        {
            const double value = static_cast<double>(step) / parameter->stepCount;
            const auto text = instance.valueText(parameter->id, value);
            if (text && sameText(*text, setting.value))
                normalized = value;
        }
    }
    if (!normalized)
        throw ToolError("value '" + setting.value + "' is not valid for " + what + " (" +
                        describeRange(instance, *parameter) + ")");

    constexpr double kSlack = 1e-9;
    // The final value must lie in 0..1 within 1e-9 and is then clamped, so a tiny overshoot
    // becomes exactly 0 or 1.
    if (!std::isfinite(*normalized) || *normalized < -kSlack || *normalized > 1.0 + kSlack)
        throw ToolError("value '" + setting.value + "' is outside the range of " + what + " (" +
                        describeRange(instance, *parameter) + ")");
    return {parameter->id, parameter->title, std::clamp(*normalized, 0.0, 1.0)};
}

} // namespace vst3tool
