#pragma once

namespace VSTGUI
{

// The one float in which an XY pad carries both of its axes: x in thousandths before the fourth
// decimal, the pad's own y (measured downward) in thousandths from the seventh. All arithmetic is
// single precision, as the pad does it. The parameters of a pad's Y tag use the upward y = 1 - y'.
class XYPadValue
{
public:
    static float pack(float x, float padY);
    static void unpack(float value, float& x, float& padY);
};

} // namespace VSTGUI
