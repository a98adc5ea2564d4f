#pragma once

#include <array>
#include <cstddef>

// The interpolation constants of one tabulated valve curve, derived once from its 101 points so that
// a stage evaluates a segment with one subtraction, one multiplication and one addition:
//   inside -1 ... +1, segment i:  y = base + slope * ((x + 1) - start)
//     with base = T[i], slope = (T[i+1] - T[i]) * 50, start = 0.02 * i
//   below, first segment extended: y = T[0] + ((T[1] - T[0]) / 0.02) * (x + 1)
//   above, last segment extended:  y = T[100] + ((T[100] - T[99]) / 0.02) * (x - 1)
// Each constant is computed with exactly the operations of the per-sample formula, so the results
// are the same to the bit.
struct TubeCurveSegments
{
    static constexpr std::size_t kSegments = 100;

    struct Segment
    {
        double base;
        double slope;
        double start;
    };

    std::array<Segment, kSegments> segments;
    double first;     // T[0]
    double lowSlope;  // (T[1] - T[0]) / 0.02
    double last;      // T[100]
    double highSlope; // (T[100] - T[99]) / 0.02

    template <typename Points> static constexpr TubeCurveSegments from(const Points& t)
    {
        TubeCurveSegments c{};
        for (std::size_t i = 0; i < kSegments; ++i)
            c.segments[i] = {t[i], (t[i + 1] - t[i]) * 50.0, 0.02 * static_cast<double>(i)};
        c.first = t[0];
        c.lowSlope = (t[1] - t[0]) / 0.02;
        c.last = t[kSegments];
        c.highSlope = (t[kSegments] - t[kSegments - 1]) / 0.02;
        return c;
    }
};
