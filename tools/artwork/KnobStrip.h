#pragma once

#include "Raster.h"

#include <memory>

namespace artwork
{

// The knob film strip: `frames` pictures of a skirted black knob with a spun-metal cap, stacked
// from the minimum (top) to the maximum. Frame i shows the value i / (frames - 1) on a 270 degree
// sweep that starts at the lower left (135 degrees, clockwise with y pointing down), so the
// centre value points straight up. The scale ticks around the knob are part of every frame.
class KnobStrip
{
public:
    static constexpr int frameSize = 96;
    static constexpr int frameCount = 63;
    static constexpr double startAngleDegrees = 135.0;
    static constexpr double rangeDegrees = 270.0;

    static std::unique_ptr<Raster> render(int scale);

private:
    static void drawFrame(Raster& frame, double value);
};

} // namespace artwork
