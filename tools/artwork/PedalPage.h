#pragma once

#include "Raster.h"
#include "Shader.h"

#include <memory>

namespace artwork
{

// A page background of 741 x 679: a hammered-enamel valve-amp pedal on a dark stage floor, with
// a brushed aluminium control plate, a ribbed rubber treadle where the invisible power switch
// lies, guitar cables in its side jacks and the product name. The "controls" kind leaves the
// plate free for the knobs and menus that the pages lay over it; the "about" kind engraves the
// product name, version, maker and web address into the plate instead.
class PedalPage
{
public:
    enum class Kind
    {
        controls,
        about
    };

    static constexpr int width = 741;
    static constexpr int height = 679;

    static std::unique_ptr<Raster> render(Kind kind, int scale);

    // The band of the editor below the page, from `top` down (in editor units): the stage floor
    // and the cables running on to the editor's edge.
    static std::unique_ptr<Raster> renderBelow(int top, int bandHeight, int scale);

    // The stage floor the pedal stands on at a point in editor units (pictures below the page
    // continue it).
    static Sample floorAt(double x, double y);
};

} // namespace artwork
