/*
 * Converts between normalized 0..1 values, plain values and display text for a linear range
 * parameter. With stepCount above 1 the plain values are the integers minPlain to minPlain +
 * stepCount. Otherwise they scale linearly between minPlain and maxPlain. toString and fromString
 * go through the virtual toPlain and toNormalized, so a subclass that overrides those conversions
 * changes the text handling too.
 */
#include "sdk/vst/RangeParameter.h"

#include "sdk/base/String16.h"
#include "sdk/vst/StepIndex.h"

#include <cstdio>
#include <string>

namespace Steinberg
{
namespace Vst
{

RangeParameter::RangeParameter(const ParameterInfo& paramInfo, ParamValue min, ParamValue max)
    : Parameter(paramInfo), minPlain(min), maxPlain(max)
{
}

RangeParameter::RangeParameter(const TChar* title, ParamID tag, const TChar* units, ParamValue min,
                               ParamValue max, ParamValue defaultValuePlain, int32 stepCount, int32 flags,
                               UnitID unitID, const TChar* shortTitle)
    : Parameter(title, tag, units, 0., stepCount, flags, unitID, shortTitle), minPlain(min), maxPlain(max)
{
    // This class's own conversion, even when a subclass overrides toNormalized.
    info.defaultNormalizedValue = valueNormalized = RangeParameter::toNormalized(defaultValuePlain);
}

ParamValue RangeParameter::toPlain(ParamValue v) const
{
    if (info.stepCount > 1)
    {
        // The range 0..1 is split into stepCount + 1 equal buckets. For example, with stepCount 4
        // and min 10, v = 0.5 gives 2.5, so index 2 and plain 12. v = 1.0 gives 5, which is
        // limited to 4, so plain 14.
        int32 index = StepIndex::truncate(v * (info.stepCount + 1));
        return (index < info.stepCount ? index : info.stepCount) + minPlain;
    }
    // Example: min -10, max 10, v 0.25 gives 0.25 * 20 - 10 = -5.
    return v * (maxPlain - minPlain) + minPlain;
}

ParamValue RangeParameter::toNormalized(ParamValue plain) const
{
    if (info.stepCount > 1)
        return (plain - minPlain) / info.stepCount;
    return (plain - minPlain) / (maxPlain - minPlain);
}

void RangeParameter::toString(ParamValue v, String128 string) const
{
    if (!string)
        return;
    if (info.stepCount > 1)
    {
        char text[32];
        // The plain value is cut toward zero and saturated, then printed as an integer.
        std::snprintf(text, sizeof(text), "%lld", static_cast<long long>(StepIndex::truncate64(toPlain(v))));
        String16::fromAscii(string, text, 128);
        return;
    }
    printNumber(toPlain(v), string);
}

bool RangeParameter::fromString(const TChar* string, ParamValue& v) const
{
    if (!string)
        return false;
    if (info.stepCount > 1)
    {
        std::string text = String16::toAscii(string);
        long long plain = 0;
        if (std::sscanf(text.c_str(), "%lld", &plain) != 1)
            return false;
        v = toNormalized(static_cast<ParamValue>(plain));
        return true;
    }
    double plain = 0.;
    if (!scanNumber(string, plain))
        return false;
    // Only the continuous case is clamped; stepped input is passed through as read.
    if (plain > maxPlain)
        plain = maxPlain;
    else if (plain < minPlain)
        plain = minPlain;
    v = toNormalized(plain);
    return true;
}

} // namespace Vst
} // namespace Steinberg
