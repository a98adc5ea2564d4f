#pragma once

#include "pluginterfaces/vst/VstTypes.h"

namespace Steinberg::Vst::Quillon::TaperMath
{

// The single-precision taper curves shared by the host-side parameter classes. Each returns the
// position t in 0..1 of the plain range for a normalized value, or the normalized value for a
// position u = (plain - min) / (max - min); inputs at or beyond 0 and 1 give 0 and 1.
float logPosition(ParamValue normalized);
float logNormalized(float position);
float antiLogPosition(ParamValue normalized);
float antiLogNormalized(float position);

// Plain value printed with `precision` decimals ("%.*lf", rounded), no units.
void printPlain(ParamValue plain, int32 precision, String128 string);

} // namespace Steinberg::Vst::Quillon::TaperMath
