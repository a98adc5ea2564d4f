#pragma once

#include "Raster.h"

#include <memory>

namespace artwork
{

// The band of 741 x 21 under the pedal page that holds the page buttons: the stage floor and the
// cables go on under the page, and a recessed bay with a thin warm-chrome lip, like the pedal's
// own trim, is sunk into it where the buttons sit (218 to 472 across and 1 to 20 down, in editor
// units).
class PageStrip
{
public:
    static constexpr int width = 741;
    static constexpr int height = 21;
    static constexpr int top = 679; // where the band starts in the editor

    static std::unique_ptr<Raster> render(int scale);
};

} // namespace artwork
