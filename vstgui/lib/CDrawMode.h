// Draw mode: aliased or antialiased, plus the non-integral flag that turns off pixel alignment.
#pragma once

#include "vstgui/lib/vstguifwd.h"

namespace VSTGUI
{

// Flag values OR-ed into one uint32: kAliasing or kAntiAliasing picks the mode, and the
// kNonIntegralMode bits act as a modifier.
enum CDrawModeFlags : uint32
{
    kAliasing = 0,
    kAntiAliasing = 1,
    kNonIntegralMode = 0xF0000000
};

class CDrawMode
{
public:
    constexpr CDrawMode(uint32 mode = kAliasing) : flags(mode) {}
    constexpr CDrawMode(CDrawModeFlags mode, CDrawModeFlags modifiers)
        : flags(static_cast<uint32>(mode) | static_cast<uint32>(modifiers))
    {
    }

    constexpr bool operator==(const CDrawMode& other) const = default;
    // Strips the kNonIntegralMode bits, so CDrawMode(kAntiAliasing, kNonIntegralMode) still gives
    // kAntiAliasing here.
    constexpr uint32 modeIgnoringIntegralMode() const { return flags & ~kNonIntegralMode; }
    // Integral mode is on unless some kNonIntegralMode bit is set, so the default kAliasing is
    // integral.
    constexpr bool integralMode() const { return (flags & kNonIntegralMode) == 0; }
    // Needs an exact match after stripping, so any other set bit leaves antialiasing off.
    constexpr bool antiAliasing() const { return modeIgnoringIntegralMode() == kAntiAliasing; }
    constexpr uint32 getFlags() const { return flags; }

private:
    uint32 flags;
};

} // namespace VSTGUI
