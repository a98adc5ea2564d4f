// Mouse buttons and modifier keys of a mouse event.
#pragma once

#include "vstgui/lib/vstguifwd.h"

namespace VSTGUI
{

// Button, modifier and event flags share one integer as separate bits, so they combine with
// bitwise OR.
enum CButton : int32
{
    kLButton = 1 << 1,
    kMButton = 1 << 2,
    kRButton = 1 << 3,
    kShift = 1 << 4,
    kControl = 1 << 5, // Control on Windows and Linux, Command on macOS
    kAlt = 1 << 6,
    kApple = 1 << 7, // the macOS Control key
    kButton4 = 1 << 8,
    kButton5 = 1 << 9,
    kDoubleClick = 1 << 10,
    kMouseWheelInverted = 1 << 11
};

class CButtonState
{
public:
    constexpr CButtonState(int32 buttonState = 0) : state(buttonState) {}

    constexpr int32 getButtonState() const
    {
        // kDoubleClick and kMouseWheelInverted fall in neither mask. Example: kLButton | kShift |
        // kDoubleClick gives buttons kLButton and modifiers kShift.
        return state & (kLButton | kMButton | kRButton | kButton4 | kButton5);
    }
    constexpr int32 getModifierState() const { return state & (kShift | kControl | kAlt | kApple); }

    constexpr bool isLeftButton() const { return (state & kLButton) != 0; }
    constexpr bool isRightButton() const { return (state & kRButton) != 0; }
    constexpr bool isDoubleClick() const { return (state & kDoubleClick) != 0; }

    constexpr int32 operator()() const { return state; }
    // The implicit conversion lets a state be tested directly against CButton flags.
    constexpr operator int32() const { return state; }
    constexpr CButtonState& operator|=(int32 other)
    {
        state |= other;
        return *this;
    }
    constexpr CButtonState& operator&=(int32 other)
    {
        state &= other;
        return *this;
    }
    constexpr bool operator==(const CButtonState& other) const = default;
    // This compares the whole state, so a state equals kLButton only when no modifier or other
    // flag is also set.
    constexpr bool operator==(int32 other) const { return state == other; }

private:
    int32 state;
};

} // namespace VSTGUI
