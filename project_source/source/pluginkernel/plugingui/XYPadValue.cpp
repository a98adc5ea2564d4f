/*
 * Rounds each axis to thousandths and adds x in steps of 0.001 and y in steps of 0.0000001; unpack
 * takes x first, then y from the remainder.
 */
#include "pluginkernel/plugingui/XYPadValue.h"

#include <cmath>

namespace VSTGUI
{

float XYPadValue::pack(float x, float padY)
{
    return std::floor(x * 1000.0f + 0.5f) * 0.001f + std::floor(padY * 1000.0f + 0.5f) * 0.0000001f;
}

void XYPadValue::unpack(float value, float& x, float& padY)
{
    x = std::floor(value * 1000.0f + 0.5f) * 0.001f;
    padY = std::floor((value - x) * 10000000.0f + 0.5f) * 0.001f;
}

} // namespace VSTGUI
