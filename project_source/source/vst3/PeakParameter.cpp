/*
 * Formats a meter value the core produces. Values above 0.0001 are printed with three decimals
 * after rounding to single precision, and anything lower is shown as minus infinity. Plain and
 * normalized conversion is left to Parameter.
 */
#include "vst3/PeakParameter.h"

#include "sdk/base/String16.h"

#include <cstdio>

namespace Steinberg::Vst::Quillon
{

PeakParameter::PeakParameter(int32 flags, ParamID tag, const TChar* title)
    : Parameter(title, tag, nullptr, 0.5, 0, flags, kRootUnitId)
{
    setNormalized(1.0);
}

PeakParameter::~PeakParameter() = default;

void PeakParameter::toString(ParamValue normalized, String128 string) const
{
    if (!string)
        return;
    if (normalized > 0.0001)
    {
        char text[32];
        // For example, 0.25 prints "0.250".
        std::snprintf(text, sizeof(text), "%.3f", static_cast<double>(static_cast<float>(normalized)));
        String16::fromAscii(string, text, 128);
        return;
    }
    static const char16 minusInfinity[] = {u'-', u'\u221E', 0};
    String16::copy(string, minusInfinity, 128);
}

bool PeakParameter::fromString(const TChar*, ParamValue&) const
{
    return false;
}

ParamValue PeakParameter::toPlain(ParamValue normalized) const
{
    return Parameter::toPlain(normalized);
}

ParamValue PeakParameter::toNormalized(ParamValue plainValue) const
{
    return Parameter::toNormalized(plainValue);
}

} // namespace Steinberg::Vst::Quillon
