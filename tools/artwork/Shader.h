#pragma once

#include "Raster.h"

#include <functional>

namespace artwork
{

// A straight-alpha colour sample of a procedural surface.
struct Sample
{
    double r, g, b, a;
};

// Evaluates `surface` (a function of a point in view units) grid x grid times per device pixel
// and composites the averaged result over the raster's pixels, so the edges of procedural shapes
// come out antialiased.
void paintSupersampled(Raster& target, const std::function<Sample(double x, double y)>& surface,
                       int grid = 3);

} // namespace artwork
