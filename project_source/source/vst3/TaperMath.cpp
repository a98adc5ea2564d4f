/*
 * Maps normalized values to positions in the plain range and back along logarithmic and
 * anti-logarithmic curves in single precision, and prints plain values as ASCII text for the
 * host-side parameter classes.
 */
#include "vst3/TaperMath.h"

#include "pluginkernel/TaperConstants.h"
#include "sdk/base/String16.h"

#include <cmath>
#include <cstdio>

namespace Steinberg::Vst::Quillon::TaperMath
{

float logPosition(ParamValue normalized)
{
    const float u = static_cast<float>(normalized);
    if (u <= 0.f)
        return 0.f;
    if (u >= 1.f)
        return 1.f;
    // Inside the open range, t = (1 + (5/12)·log10(u + x0))·k3. The factor 5/12 is the reciprocal
    // of the 2.4 exponent in logNormalized.
    return static_cast<float>((1.0 + (5.0 / 12.0) * std::log10(u + x0)) * k3);
}

float logNormalized(float position)
{
    if (position <= 0.f)
        return 0.f;
    if (position >= 1.f)
        return 1.f;
    // Raises 10 to 2.4·(position − 1); a position of 1 gives 10⁰ before x0 and k1 are applied.
    return static_cast<float>((std::pow(10.0, 2.4 * (position - 1.0)) - x0) * k1);
}

float antiLogPosition(ParamValue normalized)
{
    const float u = static_cast<float>(normalized);
    if (u <= 0.f)
        return 0.f;
    if (u >= 1.f)
        return 1.f;
    const float t = static_cast<float>(k2 - (5.0 / 12.0) * k3 * std::log10((1.0 - u) + x0));
    // The computed position can come out above 1, so it is held there.
    return t < 1.f ? t : 1.f;
}

float antiLogNormalized(float position)
{
    if (position <= 0.f)
        return 0.f;
    if (position >= 1.f)
        return 1.f;
    return static_cast<float>((1.0 - std::pow(10.0, -2.4 * position)) * k1);
}

void printPlain(ParamValue plain, int32 precision, String128 string)
{
    // A null output string is left alone.
    if (!string)
        return;
    char text[128];
    // A value too long for the 128-byte buffer is cut by snprintf, and fromAscii widens at most
    // 128 units.
    std::snprintf(text, sizeof(text), "%.*lf", precision, plain);
    String16::fromAscii(string, text, 128);
}

} // namespace Steinberg::Vst::Quillon::TaperMath
