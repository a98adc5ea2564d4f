/*
 * Holds the text entries of a list parameter and maps each entry index to a normalized value. With
 * N entries, stepCount is N - 1, and entry i has the normalized value i / (N - 1). toString and
 * fromString convert between text and entry index through toPlain and toNormalized.
 */
#include "sdk/vst/StringListParameter.h"

#include "sdk/base/String16.h"
#include "sdk/vst/StepIndex.h"

namespace Steinberg
{
namespace Vst
{

StringListParameter::StringListParameter(const ParameterInfo& paramInfo) : Parameter(paramInfo) {}

StringListParameter::StringListParameter(const TChar* title, ParamID tag, const TChar* units, int32 flags,
                                         UnitID unitID, const TChar* shortTitle)
    : Parameter(title, tag, units, 0., -1, flags, unitID, shortTitle)
{
}

StringListParameter::~StringListParameter() = default;

void StringListParameter::appendString(const String128 string)
{
    std::u16string entry;
    // At most 128 code units are copied, stopping at a terminator. A null string still adds an
    // empty entry.
    if (string)
        for (int32 i = 0; i < 128 && string[i] != 0; ++i)
            entry.push_back(static_cast<char16_t>(string[i]));
    strings.push_back(std::move(entry));
    info.stepCount++;
}

bool StringListParameter::replaceString(int32 index, const String128 string)
{
    if (index < 0 || index >= getStringCount())
        return false;
    std::u16string entry;
    if (string)
        for (int32 i = 0; i < 128 && string[i] != 0; ++i)
            entry.push_back(static_cast<char16_t>(string[i]));
    strings[static_cast<size_t>(index)] = std::move(entry);
    return true;
}

void StringListParameter::toString(ParamValue v, String128 string) const
{
    if (!string)
        return;
    // Example: with 3 entries (stepCount 2), v = 0.5 gives toPlain 1, so the second entry.
    int32 index = StepIndex::truncate(toPlain(v));
    if (index < 0 || index >= getStringCount())
    {
        // An index outside the entries, such as one from a negative v, gives empty text.
        string[0] = 0;
        return;
    }
    String16::copy(string, reinterpret_cast<const char16*>(strings[static_cast<size_t>(index)].c_str()), 128);
}

bool StringListParameter::fromString(const TChar* string, ParamValue& v) const
{
    if (!string)
        return false;
    for (size_t i = 0; i < strings.size(); ++i)
    {
        // The first entry that matches exactly wins.
        if (String16::equal(string, reinterpret_cast<const char16*>(strings[i].c_str())))
        {
            v = toNormalized(static_cast<ParamValue>(i));
            return true;
        }
    }
    return false;
}

ParamValue StringListParameter::toPlain(ParamValue v) const
{
    // With zero or one entry, stepCount is -1 or 0, so every value maps to index 0.
    if (info.stepCount <= 0)
        return 0;
    int32 count = info.stepCount + 1;
    // Example: with 3 entries, v = 1.0 gives 3, which is limited to 2.
    int32 index = StepIndex::truncate(v * count);
    return index < info.stepCount ? index : info.stepCount;
}

ParamValue StringListParameter::toNormalized(ParamValue plain) const
{
    if (info.stepCount <= 0)
        return 0;
    return plain / static_cast<ParamValue>(info.stepCount);
}

} // namespace Vst
} // namespace Steinberg
