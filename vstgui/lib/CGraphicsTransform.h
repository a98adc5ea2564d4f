// A 2-D affine transform: x' = m11·x + m12·y + dx, y' = m21·x + m22·y + dy.
#pragma once

#include "vstgui/lib/CRect.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace VSTGUI
{

class CGraphicsTransform
{
public:
    constexpr CGraphicsTransform() = default;
    constexpr CGraphicsTransform(double a11, double a12, double a21, double a22, double tx, double ty)
        : m11(a11), m12(a12), m21(a21), m22(a22), dx(tx), dy(ty)
    {
    }

    constexpr bool operator==(const CGraphicsTransform& other) const = default;

    // This is an exact comparison with the identity through the defaulted ==, so rounding residue
    // counts: rotate(360) leaves m12 near 2.4e-16 instead of 0 and reports false.
    constexpr bool isInvariant() const { return *this == CGraphicsTransform(); }
    constexpr bool hasRotationOrSkew() const { return m12 != 0. || m21 != 0.; }

    // Applies `other` after this transform.
    constexpr CGraphicsTransform& concat(const CGraphicsTransform& other) { return *this = other * *this; }
    constexpr CGraphicsTransform& translate(double x, double y)
    {
        return concat(CGraphicsTransform(1., 0., 0., 1., x, y));
    }
    constexpr CGraphicsTransform& translate(const CPoint& p) { return translate(p.x, p.y); }
    // Each builder is applied after what is already there: translate(10, 0) then scale(2, 2) gives
    // m11 2 and dx 20, so (1, 0) maps to (22, 0).
    constexpr CGraphicsTransform& scale(double x, double y)
    {
        return concat(CGraphicsTransform(x, 0., 0., y, 0., 0.));
    }
    // Rotation by `degrees` (positive turns +x toward +y, clockwise on screen).
    CGraphicsTransform& rotate(double degrees)
    {
        const double rad = degrees * std::numbers::pi / 180.;
        const double c = std::cos(rad), s = std::sin(rad);
        return concat(CGraphicsTransform(c, -s, s, c, 0., 0.));
    }
    CGraphicsTransform& rotate(double degrees, const CPoint& center)
    {
        // Moves the center to the origin, rotates, then moves it back, so the center stays fixed:
        // (5, 5) goes to (0, 0), stays there, and returns to (5, 5).
        translate(-center.x, -center.y);
        rotate(degrees);
        return translate(center);
    }

    // a * b: apply b first, then a.
    constexpr CGraphicsTransform operator*(const CGraphicsTransform& b) const
    {
        // The 2×2 parts multiply as matrices, and the new offset is b's offset run through this
        // linear part plus this offset.
        return {m11 * b.m11 + m12 * b.m21, m11 * b.m12 + m12 * b.m22,    m21 * b.m11 + m22 * b.m21,
                m21 * b.m12 + m22 * b.m22, m11 * b.dx + m12 * b.dy + dx, m21 * b.dx + m22 * b.dy + dy};
    }

    constexpr double determinant() const { return m11 * m22 - m12 * m21; }
    // The inverse; a singular transform gives the identity.
    constexpr CGraphicsTransform inverse() const
    {
        const double det = determinant();
        // Only an exact zero counts as singular, so scale(0, 1) gives the identity, while a tiny
        // nonzero determinant yields very large entries.
        if (det == 0.)
            return {};
        // For m11 2 and dx 20 the determinant is 4, giving m11 0.5 and dx -10, which maps (22, 0)
        // back to (1, 0).
        return {m22 / det,
                -m12 / det,
                -m21 / det,
                m11 / det,
                (m12 * dy - m22 * dx) / det,
                (m21 * dx - m11 * dy) / det};
    }

    constexpr CPoint transform(const CPoint& p) const
    {
        return {m11 * p.x + m12 * p.y + dx, m21 * p.x + m22 * p.y + dy};
    }
    constexpr CPoint& transform(CPoint& p) const { return p = transform(static_cast<const CPoint&>(p)); }
    // The bounding box of the transformed rectangle.
    constexpr CRect& transform(CRect& r) const
    {
        // All four corners are used because a rotation or skew can make any of them extreme; min
        // and max also reorder the edges, so scale(-1, 1) turns 0..10 into -10..0.
        const CPoint a = transform(CPoint(r.left, r.top)), b = transform(CPoint(r.right, r.top));
        const CPoint c = transform(CPoint(r.left, r.bottom)), d = transform(CPoint(r.right, r.bottom));
        r.left = std::min({a.x, b.x, c.x, d.x});
        r.right = std::max({a.x, b.x, c.x, d.x});
        r.top = std::min({a.y, b.y, c.y, d.y});
        r.bottom = std::max({a.y, b.y, c.y, d.y});
        return r;
    }
    constexpr CRect transform(const CRect& r) const
    {
        CRect copy = r;
        return transform(copy);
    }

    // Scale along x and y (length of the transformed unit vectors).
    double getScaleX() const { return std::hypot(m11, m21); }
    // Rotation doesn't change these: for scale(2, 3) then rotate(90), m11 is about 0 but m21 is 2,
    // so getScaleX still reports 2.
    double getScaleY() const { return std::hypot(m12, m22); }

    double m11{1.};
    double m12{0.};
    double m21{0.};
    double m22{1.};
    double dx{0.};
    double dy{0.};
};

} // namespace VSTGUI
