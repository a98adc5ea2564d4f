// A point (or a size) in view coordinates.
#pragma once

#include "vstgui/lib/vstguifwd.h"

#include <cmath>

namespace VSTGUI
{

class CPoint
{
public:
    constexpr CPoint() = default;
    constexpr CPoint(CCoord px, CCoord py) : x(px), y(py) {}

    // Sets both coordinates and returns the point for chaining: p(3, 4).offset(1, 1) leaves p at
    // (4, 5).
    constexpr CPoint& operator()(CCoord px, CCoord py)
    {
        x = px;
        y = py;
        return *this;
    }
    // Compares x and y exactly, with no tolerance for rounding differences.
    constexpr bool operator==(const CPoint& other) const = default;

    constexpr CPoint operator+(const CPoint& other) const { return {x + other.x, y + other.y}; }
    constexpr CPoint operator-(const CPoint& other) const { return {x - other.x, y - other.y}; }
    constexpr CPoint operator-() const { return {-x, -y}; }
    constexpr CPoint operator*(CCoord factor) const { return {x * factor, y * factor}; }
    constexpr CPoint operator/(CCoord divisor) const { return {x / divisor, y / divisor}; }
    constexpr CPoint& operator+=(const CPoint& other)
    {
        x += other.x;
        y += other.y;
        return *this;
    }
    constexpr CPoint& operator-=(const CPoint& other)
    {
        x -= other.x;
        y -= other.y;
        return *this;
    }
    constexpr CPoint& operator*=(CCoord factor)
    {
        x *= factor;
        y *= factor;
        return *this;
    }
    constexpr CPoint& operator/=(CCoord divisor)
    {
        x /= divisor;
        y /= divisor;
        return *this;
    }

    constexpr CPoint& offset(CCoord dx, CCoord dy)
    {
        x += dx;
        y += dy;
        return *this;
    }
    constexpr CPoint& offset(const CPoint& delta) { return offset(delta.x, delta.y); }
    // Subtracts delta, the same as operator-=: (5, 5).offsetInverse({2, 3}) gives (3, 2).
    constexpr CPoint& offsetInverse(const CPoint& delta) { return offset(-delta.x, -delta.y); }

    // Rounds both coordinates to the nearest integer (halves away from zero).
    CPoint& makeIntegral()
    {
        // Not constexpr because std::round is not constexpr before C++23; for example (2.5, -1.4)
        // becomes (3, -1).
        x = std::round(x);
        y = std::round(y);
        return *this;
    }

    // Both coordinates default to zero, so CPoint() is the origin; CRect also uses a CPoint as a
    // width and height pair.
    CCoord x{0.};
    CCoord y{0.};
};

} // namespace VSTGUI
