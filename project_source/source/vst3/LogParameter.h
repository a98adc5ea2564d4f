#pragma once

#include "vst3/TaperedRangeParameter.h"

namespace Steinberg::Vst::Quillon
{

struct LogParameterTaper
{
    static ParamValue plainFor(ParamValue normalized, ParamValue lo, ParamValue hi)
    {
        return lo + (hi - lo) * TaperMath::logPosition(normalized);
    }
    static ParamValue normalizedFor(ParamValue plain, ParamValue lo, ParamValue hi)
    {
        return TaperMath::logNormalized(static_cast<float>((plain - lo) / (hi - lo)));
    }
};

// A range parameter with the kernel's logarithmic taper: the lower half of the travel covers
// most of the range, for controls whose top end needs fine resolution.
// Conversions round to single precision where the kernel's taper does, so the host's texts and
// parsed values agree with the kernel.
class LogParameter : public TaperedRangeParameter<LogParameterTaper>
{
public:
    LogParameter(const TChar* title, ParamID tag, const TChar* units, ParamValue minimum, ParamValue maximum,
                 ParamValue defaultValuePlain, int32 stepCount = 0, int32 flags = ParameterInfo::kCanAutomate,
                 UnitID unitID = kRootUnitId)
        : TaperedRangeParameter(title, tag, units, minimum, maximum, defaultValuePlain, stepCount, flags,
                                unitID)
    {
    }

    OBJ_METHODS(LogParameter, RangeParameter)
};

} // namespace Steinberg::Vst::Quillon
