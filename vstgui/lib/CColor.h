// An 8-bit RGBA colour and the built-in colours.
#pragma once

#include "vstgui/lib/vstguifwd.h"

namespace VSTGUI
{

// Four channels from 0 to 255; kTransparentCColor shows that alpha 0 is fully transparent.
class CColor
{
public:
    // A default colour is opaque white, from the member initialisers below.
    constexpr CColor() = default;
    constexpr CColor(uint8 r, uint8 g, uint8 b, uint8 a = 255) : red(r), green(g), blue(b), alpha(a) {}

    constexpr bool operator==(const CColor& other) const = default;

    // Each channel as a fraction from 0 to 1: 127 gives about 0.498, and 255 gives exactly 1.
    constexpr double normRed() const { return red / 255.; }
    constexpr double normGreen() const { return green / 255.; }
    constexpr double normBlue() const { return blue / 255.; }
    constexpr double normAlpha() const { return alpha / 255.; }

    uint8 red{255};
    uint8 green{255};
    uint8 blue{255};
    uint8 alpha{255};
};

// Transparent is white with alpha 0. It matches kWhiteCColor in every channel except alpha, so the
// defaulted == reports them unequal.
inline constexpr CColor kTransparentCColor{255, 255, 255, 0};
inline constexpr CColor kBlackCColor{0, 0, 0, 255};
inline constexpr CColor kWhiteCColor{255, 255, 255, 255};
inline constexpr CColor kGreyCColor{127, 127, 127, 255};
inline constexpr CColor kRedCColor{255, 0, 0, 255};
inline constexpr CColor kGreenCColor{0, 255, 0, 255};
inline constexpr CColor kBlueCColor{0, 0, 255, 255};
inline constexpr CColor kYellowCColor{255, 255, 0, 255};
inline constexpr CColor kCyanCColor{0, 255, 255, 255};
inline constexpr CColor kMagentaCColor{255, 0, 255, 255};

} // namespace VSTGUI
