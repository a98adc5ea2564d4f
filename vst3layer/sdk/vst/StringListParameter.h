#pragma once

#include "sdk/vst/Parameter.h"

#include <string>
#include <vector>

namespace Steinberg
{
namespace Vst
{

// A list parameter: N entries, stepCount N - 1, normalized value i / (N - 1) for entry i.
class StringListParameter : public Parameter
{
public:
    StringListParameter(const ParameterInfo& paramInfo);
    StringListParameter(const TChar* title, ParamID tag, const TChar* units = nullptr,
                        int32 flags = ParameterInfo::kCanAutomate | ParameterInfo::kIsList,
                        UnitID unitID = kRootUnitId, const TChar* shortTitle = nullptr);
    ~StringListParameter() override;

    // Appends a copy of the text and increments the step count.
    virtual void appendString(const String128 string);
    // Replaces entry `index`; false for an index out of range.
    virtual bool replaceString(int32 index, const String128 string);

    int32 getStringCount() const { return static_cast<int32>(strings.size()); }

    // The entry for the value; empty when there is no such entry.
    void toString(ParamValue valueNormalized, String128 string) const override;
    // Exact match against the entries.
    bool fromString(const TChar* string, ParamValue& valueNormalized) const override;
    // Entry index floor(v * N), limited to N - 1.
    ParamValue toPlain(ParamValue valueNormalized) const override;
    // index / (N - 1), no rounding, no clamping.
    ParamValue toNormalized(ParamValue plainValue) const override;

    OBJ_METHODS(StringListParameter, Parameter)

protected:
    std::vector<std::u16string> strings;
};

} // namespace Vst
} // namespace Steinberg
