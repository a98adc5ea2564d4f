/*
 * Implements the base parameter. It can be built from a ParameterInfo or from separate fields.
 * Setting a value clamps it and notifies dependents only when the value changes. Conversion
 * between normalized and plain values is the identity. Text goes through printf and scanf on ASCII
 * copies of the UTF-16 strings.
 */
#include "sdk/vst/Parameter.h"

#include "sdk/base/String16.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace Steinberg
{
namespace Vst
{

Parameter::Parameter()
{
    // Zeroes every field, so the strings start empty and the id, flags and default are 0.
    std::memset(&info, 0, sizeof(ParameterInfo));
}

Parameter::Parameter(const ParameterInfo& paramInfo)
    : info(paramInfo), valueNormalized(paramInfo.defaultNormalizedValue)
{
}

Parameter::Parameter(const TChar* title, ParamID tag, const TChar* units, ParamValue defaultValueNormalized,
                     int32 stepCount, int32 flags, UnitID unitID, const TChar* shortTitle)
{
    std::memset(&info, 0, sizeof(ParameterInfo));
    String16::copy(info.title, title, 128);
    String16::copy(info.shortTitle, shortTitle, 128);
    String16::copy(info.units, units, 128);
    info.id = tag;
    info.stepCount = stepCount;
    info.defaultNormalizedValue = defaultValueNormalized;
    info.flags = flags;
    info.unitId = unitID;
    valueNormalized = defaultValueNormalized;
}

Parameter::~Parameter() = default;

bool Parameter::setNormalized(ParamValue v)
{
    if (v > 1.0)
        v = 1.0;
    else if (v < 0.0)
        v = 0.0;
    // This is an exact comparison, so setting the current value again returns false and sends no
    // notification.
    if (v == valueNormalized)
        return false;
    valueNormalized = v;
    changed();
    return true;
}

void Parameter::printNumber(ParamValue value, String128 string) const
{
    if (!string)
        return;
    // stepCount 1 marks a two-state parameter. Only values above 0.5 print "On", so 0.5 itself
    // prints "Off".
    if (info.stepCount == 1)
    {
        String16::fromAscii(string, value > 0.5 ? "On" : "Off", 128);
        return;
    }
    char text[128];
    // Prints precision digits after the point: with the default of 4, 0.25 prints as "0.2500".
    std::snprintf(text, sizeof(text), "%.*lf", precision, value);
    String16::fromAscii(string, text, 128);
}

void Parameter::toString(ParamValue v, String128 string) const
{
    printNumber(v, string);
}

bool Parameter::scanNumber(const TChar* string, double& value)
{
    if (!string)
        return false;
    std::string text = String16::toAscii(string);
    double parsed = 0.;
    // The text must yield exactly one number: "abc" fails and leaves value untouched, while
    // "3.5dB" gives 3.5.
    if (std::sscanf(text.c_str(), "%lf", &parsed) != 1)
        return false;
    value = parsed;
    return true;
}

bool Parameter::fromString(const TChar* string, ParamValue& v) const
{
    return scanNumber(string, v);
}

ParamValue Parameter::toPlain(ParamValue v) const
{
    // Identity mapping; a subclass supplies its own range by overriding this pair.
    return v;
}

ParamValue Parameter::toNormalized(ParamValue plain) const
{
    return plain;
}

} // namespace Vst
} // namespace Steinberg
