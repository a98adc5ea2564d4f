#pragma once

#include "sdk/vst/RangeParameter.h"
#include "vst3/TaperMath.h"

namespace Steinberg::Vst::Quillon
{

// What the tapered range parameters share: the default normalised through the derived class's own
// taper (the base constructor can only use the linear one), the plain value as display text with
// the parameter's precision and no units, and typed text read as a plain value.
template <typename Taper> class TaperedRangeParameter : public RangeParameter
{
public:
    TaperedRangeParameter(const TChar* title, ParamID tag, const TChar* units, ParamValue minPlain_,
                          ParamValue maxPlain_, ParamValue defaultValuePlain, int32 stepCount, int32 flags,
                          UnitID unitID)
        : RangeParameter(title, tag, units, minPlain_, maxPlain_, defaultValuePlain, stepCount, flags, unitID)
    {
        const auto defaultNormalized =
            static_cast<float>(Taper::normalizedFor(defaultValuePlain, minPlain, maxPlain));
        info.defaultNormalizedValue = defaultNormalized;
        valueNormalized = defaultNormalized;
    }

    ParamValue toPlain(ParamValue normalized) const override
    {
        return Taper::plainFor(normalized, minPlain, maxPlain);
    }

    ParamValue toNormalized(ParamValue plainValue) const override
    {
        return Taper::normalizedFor(plainValue, minPlain, maxPlain);
    }

    void toString(ParamValue normalized, String128 string) const override
    {
        TaperMath::printPlain(toPlain(normalized), precision, string);
    }

    bool fromString(const TChar* string, ParamValue& normalized) const override
    {
        double plain = 0.;
        if (!scanNumber(string, plain))
            return false;
        normalized = toNormalized(plain);
        return true;
    }

    ParamValue getMin() const override { return minPlain; }
    void setMin(ParamValue value) override { minPlain = value; }
    ParamValue getMax() const override { return maxPlain; }
    void setMax(ParamValue value) override { maxPlain = value; }
};

} // namespace Steinberg::Vst::Quillon
