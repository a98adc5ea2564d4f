#pragma once

#include "TubeCurveSegments.h"

#include <array>
#include <cstddef>

// Transfer curves of the valve stages, sampled at 101 points on the input range -1 ... +1.
// Entry k is the output for the input x = -1 + 0.02 * k. Both curves invert: positive inputs give
// negative outputs.

inline constexpr std::size_t kTubeCurvePoints = 101;

using TubeCurve = std::array<double, kTubeCurvePoints>;

// Nearly straight between x = -0.5 and +0.66, bending gently up to 1 toward x = -1 and clipping
// abruptly above +0.66 (ends at -0.934102 for x = +1).
extern const TubeCurve TubeCurveA;

// Very steep through the origin with its peaks at x = -0.34 (1) and x = +0.34 (-0.965188), folding
// back toward zero beyond them.
extern const TubeCurve TubeCurveB;

// A second array holding the same values as TubeCurveB; curve index 2 refers to it.
extern const TubeCurve TubeCurveB2;

// Interpolation constants of the three tables, for the stages.
extern const TubeCurveSegments TubeSegmentsA;
extern const TubeCurveSegments TubeSegmentsB;
extern const TubeCurveSegments TubeSegmentsB2;
