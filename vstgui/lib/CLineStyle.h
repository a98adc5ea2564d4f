// Line cap, join and dash pattern (dash lengths in multiples of the line width).
#pragma once

#include "vstgui/lib/vstguifwd.h"

#include <vector>

namespace VSTGUI
{

class CLineStyle
{
public:
    enum LineCap
    {
        kLineCapButt = 0,
        kLineCapRound,
        kLineCapSquare
    };
    enum LineJoin
    {
        kLineJoinMiter = 0,
        kLineJoinRound,
        kLineJoinBevel
    };
    using CoordVector = std::vector<CCoord>;

    // Defaults make a solid line with butt caps and miter joins; the lengths vector is moved in,
    // so a temporary costs no copy.
    CLineStyle(LineCap lineCap = kLineCapButt, LineJoin lineJoin = kLineJoinMiter, CCoord phase = 0.,
               CoordVector lengths = {})
        : cap(lineCap), join(lineJoin), dashPhase(phase), dashLengths(std::move(lengths))
    {
    }

    // Defaulted comparison: styles are equal only when cap, join, phase and every dash length
    // match in order, so {1, 2} differs from {2, 1}.
    bool operator==(const CLineStyle& other) const = default;

    LineCap getLineCap() const { return cap; }
    LineJoin getLineJoin() const { return join; }
    CCoord getDashPhase() const { return dashPhase; }
    const CoordVector& getDashLengths() const { return dashLengths; }
    void setLineCap(LineCap newCap) { cap = newCap; }
    void setLineJoin(LineJoin newJoin) { join = newJoin; }
    void setDashPhase(CCoord phase) { dashPhase = phase; }
    void setDashLengths(CoordVector lengths) { dashLengths = std::move(lengths); }
    // The phase is ignored here: a style with phase 3 and no lengths counts as solid, yet it does
    // not compare equal to kLineSolid.
    bool isSolid() const { return dashLengths.empty(); }

private:
    LineCap cap;
    LineJoin join;
    CCoord dashPhase;
    CoordVector dashLengths;
};

inline const CLineStyle kLineSolid{};
// The pattern {1, 1} means one line width on, one line width off, starting at phase 0.
inline const CLineStyle kLineOnOffDash{CLineStyle::kLineCapButt, CLineStyle::kLineJoinMiter, 0., {1., 1.}};

} // namespace VSTGUI
