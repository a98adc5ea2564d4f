// Helpers for the custom-control tests: the toolkit's control-test helpers (pictures drawn
// through the toolkit, a recording listener, a frame with a chosen knob mode), with screenshots
// written into this test's build folder.
#pragma once

#include "tests/vstgui/ControlsTestSupport.h"

#include <limits>

namespace CustomControlsTest
{

using namespace ControlsTest;

inline SharedPointer<CBitmap> solidBitmap(int width, int height, const CColor& color)
{
    return makeBitmap(width, height, [color](int, int) { return color; });
}

inline const CColor kOnColor(40, 220, 60, 255);
inline const CColor kOffColor(30, 30, 90, 255);
inline constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

} // namespace CustomControlsTest
