#pragma once

#include "sdk/vst/Parameter.h"

namespace Steinberg::Vst::Quillon
{

// A read-only level the core produces (a meter): shown as a number with three decimals, or as
// minus infinity when it is at or below 0.0001; typed text is refused.
class PeakParameter : public Parameter
{
public:
    PeakParameter(int32 flags, ParamID tag, const TChar* title);
    ~PeakParameter() override;

    void toString(ParamValue normalized, String128 string) const override;
    bool fromString(const TChar* string, ParamValue& normalized) const override;
    ParamValue toPlain(ParamValue normalized) const override;
    ParamValue toNormalized(ParamValue plainValue) const override;

    OBJ_METHODS(PeakParameter, Parameter)
};

} // namespace Steinberg::Vst::Quillon
