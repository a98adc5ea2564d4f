#pragma once

#include "vst3/TaperedRangeParameter.h"

namespace Steinberg::Vst::Quillon
{

struct VoltOctaveParameterTaper
{
    static ParamValue plainFor(ParamValue normalized, ParamValue lo, ParamValue hi);
    static ParamValue normalizedFor(ParamValue plain, ParamValue lo, ParamValue hi);
};

// A range parameter with the kernel's volt/octave taper: equal travel gives equal ratios,
// plain = min * 2^(n * log2(max / min)). Gains and frequencies use it.
// Conversions round to single precision where the kernel's taper does, so the host's texts and
// parsed values agree with the kernel.
class VoltOctaveParameter : public TaperedRangeParameter<VoltOctaveParameterTaper>
{
public:
    VoltOctaveParameter(const TChar* title, ParamID tag, const TChar* units, ParamValue minimum,
                        ParamValue maximum, ParamValue defaultValuePlain, int32 stepCount = 0,
                        int32 flags = ParameterInfo::kCanAutomate, UnitID unitID = kRootUnitId)
        : TaperedRangeParameter(title, tag, units, minimum, maximum, defaultValuePlain, stepCount, flags,
                                unitID)
    {
    }

    OBJ_METHODS(VoltOctaveParameter, RangeParameter)
};

} // namespace Steinberg::Vst::Quillon
