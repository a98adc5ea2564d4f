#pragma once

#include "pluginterfaces/base/Types.h"

#include <cmath>
#include <limits>

namespace Steinberg
{
namespace Vst
{

// Truncation of a double to an integer index as C casts do, but defined for every input:
// NaN gives 0 and values beyond the integer range saturate.
namespace StepIndex
{

inline int32 truncate(double v)
{
    if (std::isnan(v))
        return 0;
    if (v >= static_cast<double>(std::numeric_limits<int32>::max()))
        return std::numeric_limits<int32>::max();
    if (v <= static_cast<double>(std::numeric_limits<int32>::min()))
        return std::numeric_limits<int32>::min();
    return static_cast<int32>(v);
}

inline int64 truncate64(double v)
{
    if (std::isnan(v))
        return 0;
    if (v >= 9.2233720368547758e18)
        return std::numeric_limits<int64>::max();
    if (v <= -9.2233720368547758e18)
        return std::numeric_limits<int64>::min();
    return static_cast<int64>(v);
}

} // namespace StepIndex
} // namespace Vst
} // namespace Steinberg
