// An axis-aligned rectangle: left, top, right, bottom (x to the right, y downward).
#pragma once

#include "vstgui/lib/CPoint.h"

#include <algorithm>
#include <cmath>

namespace VSTGUI
{

// Edges are stored directly, not as an origin plus a size. Width and height are derived by
// subtraction, and nothing keeps right >= left or bottom >= top.
class CRect
{
public:
    constexpr CRect() = default;
    constexpr CRect(CCoord l, CCoord t, CCoord r, CCoord b) : left(l), top(t), right(r), bottom(b) {}
    // Builds the rectangle from a corner and a size: origin (10, 20) with size (30, 40) gives left
    // 10, top 20, right 40, bottom 60.
    constexpr CRect(const CPoint& origin, const CPoint& size)
        : left(origin.x), top(origin.y), right(origin.x + size.x), bottom(origin.y + size.y)
    {
    }

    constexpr CRect& operator()(CCoord l, CCoord t, CCoord r, CCoord b)
    {
        left = l;
        top = t;
        right = r;
        bottom = b;
        return *this;
    }
    constexpr bool operator==(const CRect& other) const = default;

    constexpr CCoord getWidth() const { return right - left; }
    constexpr CCoord getHeight() const { return bottom - top; }
    // Moves only the right edge while left stays fixed: setWidth(5) on (10, 0, 20, 0) gives right
    // 15. A negative width leaves right < left, which isEmpty reports as empty.
    constexpr CRect& setWidth(CCoord width)
    {
        right = left + width;
        return *this;
    }
    constexpr CRect& setHeight(CCoord height)
    {
        bottom = top + height;
        return *this;
    }
    constexpr CPoint getSize() const { return {getWidth(), getHeight()}; }
    constexpr CRect& setSize(const CPoint& size)
    {
        setWidth(size.x);
        return setHeight(size.y);
    }

    constexpr CPoint getTopLeft() const { return {left, top}; }
    constexpr CPoint getTopRight() const { return {right, top}; }
    constexpr CPoint getBottomLeft() const { return {left, bottom}; }
    constexpr CPoint getBottomRight() const { return {right, bottom}; }
    // Midpoint on each axis: (10, 0, 30, 10) has the center (20, 5).
    constexpr CPoint getCenter() const { return {left + getWidth() / 2., top + getHeight() / 2.}; }
    constexpr CRect& setTopLeft(const CPoint& p)
    {
        left = p.x;
        top = p.y;
        return *this;
    }
    constexpr CRect& setBottomRight(const CPoint& p)
    {
        right = p.x;
        bottom = p.y;
        return *this;
    }

    // Moves the rectangle so that its top-left corner is at (x, y); the size stays.
    constexpr CRect& moveTo(CCoord x, CCoord y)
    {
        // Width and height are read before left and top change, because getWidth and getHeight are
        // computed from those edges.
        const CCoord w = getWidth(), h = getHeight();
        left = x;
        top = y;
        right = x + w;
        bottom = y + h;
        return *this;
    }
    constexpr CRect& moveTo(const CPoint& p) { return moveTo(p.x, p.y); }
    constexpr CRect& offset(CCoord dx, CCoord dy)
    {
        left += dx;
        right += dx;
        top += dy;
        bottom += dy;
        return *this;
    }
    constexpr CRect& offset(const CPoint& delta) { return offset(delta.x, delta.y); }
    constexpr CRect& offsetInverse(const CPoint& delta) { return offset(-delta.x, -delta.y); }
    // Moves the rectangle to the origin (0, 0), keeping its size.
    constexpr CRect& originize() { return moveTo(0., 0.); }

    // Moves each edge inward, so the size shrinks by twice each amount: inset(2, 1) on a 10 x 10
    // rectangle leaves 6 x 8. Insetting past half the size inverts the rectangle.
    constexpr CRect& inset(CCoord dx, CCoord dy)
    {
        left += dx;
        right -= dx;
        top += dy;
        bottom -= dy;
        return *this;
    }
    constexpr CRect& inset(const CPoint& delta) { return inset(delta.x, delta.y); }
    // Grows the rectangle outward by the same amount on every side; it is the inverse of inset.
    constexpr CRect& extend(CCoord dx, CCoord dy) { return inset(-dx, -dy); }

    // Half-open: left <= x < right and top <= y < bottom.
    constexpr bool pointInside(const CPoint& p) const
    {
        return p.x >= left && p.x < right && p.y >= top && p.y < bottom;
    }
    // Inclusive on all edges: touching rectangles overlap.
    constexpr bool rectOverlap(const CRect& other) const
    {
        // (0, 0, 10, 10) and (10, 0, 20, 10) overlap here, even though pointInside excludes x = 10
        // from the first rectangle.
        return right >= other.left && left <= other.right && bottom >= other.top && top <= other.bottom;
    }
    constexpr bool rectInside(const CRect& other) const
    {
        // True when other lies entirely within this rectangle with edges included, so every
        // rectangle is inside itself.
        return other.left >= left && other.right <= right && other.top >= top && other.bottom <= bottom;
    }
    // Zero-width and inverted rectangles both count as empty, e.g. (5, 0, 5, 10) and (5, 0, 3,
    // 10).
    constexpr bool isEmpty() const { return right <= left || bottom <= top; }

    // Intersection; an empty result keeps right = left / bottom = top.
    constexpr CRect& bound(const CRect& other)
    {
        left = std::max(left, other.left);
        top = std::max(top, other.top);
        right = std::min(right, other.right);
        bottom = std::min(bottom, other.bottom);
        // Clamping turns disjoint inputs into a zero-size rectangle instead of an inverted one:
        // (0, 0, 10, 10) bound (20, 0, 30, 10) gives left 20 and right min(10, 30) = 10, which is
        // raised to 20.
        if (right < left)
            right = left;
        if (bottom < top)
            bottom = top;
        return *this;
    }
    // Union; an empty rectangle contributes nothing.
    constexpr CRect& unite(const CRect& other)
    {
        if (other.isEmpty())
            return *this;
        // Adopts other whole when this rectangle is empty, so an empty default (0, 0, 0, 0) does
        // not stretch the union out to the origin.
        if (isEmpty())
            return *this = other;
        left = std::min(left, other.left);
        top = std::min(top, other.top);
        right = std::max(right, other.right);
        bottom = std::max(bottom, other.bottom);
        return *this;
    }
    // Swaps the edges of an inverted rectangle: (10, 0, 0, 5) becomes (0, 0, 10, 5).
    constexpr CRect& normalize()
    {
        if (left > right)
            std::swap(left, right);
        if (top > bottom)
            std::swap(top, bottom);
        return *this;
    }
    // Left and top rounded down, right and bottom rounded up.
    CRect& makeIntegral()
    {
        // Grows outward to whole numbers that cover the original: (0.5, 0.5, 9.2, 9.2) becomes (0,
        // 0, 10, 10).
        left = std::floor(left);
        top = std::floor(top);
        right = std::ceil(right);
        bottom = std::ceil(bottom);
        return *this;
    }

    CCoord left{0.};
    CCoord top{0.};
    CCoord right{0.};
    CCoord bottom{0.};
};

} // namespace VSTGUI
