#pragma once

#include "pluginkernel/PluginParameter.h"

#include <algorithm>
#include <cmath>

namespace Steinberg::Vst::Quillon::StateValue
{

// A parameter value read from a saved state, made safe for the signal path: a stream may hold
// anything, and a value that is not a number or lies beyond the parameter's range (infinities,
// huge numbers) would otherwise reach the audio as NaN or infinite gain. NaN restores the default;
// other values are held to the range. Values inside the range pass bit for bit.
inline double sanitized(const PluginParameter& p, double value)
{
    if (std::isnan(value))
        return p.initialValue;
    const double lo = std::min(p.minimum, p.maximum);
    const double hi = std::max(p.minimum, p.maximum);
    return std::clamp(value, lo, hi);
}

} // namespace Steinberg::Vst::Quillon::StateValue
