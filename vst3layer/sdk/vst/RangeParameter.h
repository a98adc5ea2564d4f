#pragma once

#include "sdk/vst/Parameter.h"

namespace Steinberg
{
namespace Vst
{

// A parameter with a linear plain range min..max; with stepCount > 1 the plain values are
// the integers min, min + 1, ... min + stepCount.
class RangeParameter : public Parameter
{
public:
    RangeParameter(const ParameterInfo& paramInfo, ParamValue min, ParamValue max);
    RangeParameter(const TChar* title, ParamID tag, const TChar* units = nullptr, ParamValue minPlain = 0.,
                   ParamValue maxPlain = 1., ParamValue defaultValuePlain = 0., int32 stepCount = 0,
                   int32 flags = ParameterInfo::kCanAutomate, UnitID unitID = kRootUnitId,
                   const TChar* shortTitle = nullptr);

    virtual ParamValue getMin() const { return minPlain; }
    virtual void setMin(ParamValue value) { minPlain = value; }
    virtual ParamValue getMax() const { return maxPlain; }
    virtual void setMax(ParamValue value) { maxPlain = value; }

    // Integer text of the plain value for stepped ranges, else the plain value printed with
    // the display precision ("On"/"Off" for a toggle).
    void toString(ParamValue valueNormalized, String128 string) const override;
    // Stepped: reads an integer (no clamping). Else reads a number, clamps it to min..max.
    bool fromString(const TChar* string, ParamValue& valueNormalized) const override;
    ParamValue toPlain(ParamValue valueNormalized) const override;
    // No clamping: plain values outside the range give results outside 0..1.
    ParamValue toNormalized(ParamValue plainValue) const override;

    OBJ_METHODS(RangeParameter, Parameter)

protected:
    ParamValue minPlain;
    ParamValue maxPlain;
};

} // namespace Vst
} // namespace Steinberg
