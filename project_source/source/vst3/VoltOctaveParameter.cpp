/*
 * Converts between normalized and plain values on the volt/octave taper, rounding through float
 * where the kernel does, so both directions agree with the kernel's single-precision results.
 */
#include "vst3/VoltOctaveParameter.h"

#include <cmath>

namespace Steinberg::Vst::Quillon
{

ParamValue VoltOctaveParameterTaper::plainFor(ParamValue normalized, ParamValue lo, ParamValue hi)
{
    const float n = static_cast<float>(normalized);
    // Ends of the range skip pow and give exactly lo or hi. For example, lo 20, hi 20000 and n 0.5
    // give q = 20 * sqrt(1000), about 632.5, and plain comes out the same.
    float t = n <= 0.f ? 0.f : 1.f;
    if (n > 0.f && n < 1.f)
    {
        const float q = static_cast<float>(lo * std::pow(2.0, n * std::log2(hi / lo)));
        t = static_cast<float>((q - lo) / static_cast<float>(hi - lo));
    }
    return lo + (hi - lo) * t;
}

ParamValue VoltOctaveParameterTaper::normalizedFor(ParamValue plain, ParamValue lo, ParamValue hi)
{
    float n = static_cast<float>(std::log2(static_cast<float>(plain) / lo) / std::log2(hi / lo));
    // Below the range, down to 0 and below where the logarithm has no value, gives 0.
    if (!(n > 0.f))
        n = 0.f;
    if (n > 1.f)
        n = 1.f;
    return n;
}

} // namespace Steinberg::Vst::Quillon
