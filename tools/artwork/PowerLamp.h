#pragma once

#include "Raster.h"

#include <memory>

namespace artwork
{

// The power lamp: a faceted red jewel in a chrome bezel, 32 x 32 per frame, two frames stacked:
// dim (off) above, lit (on) below.
class PowerLamp
{
public:
    static constexpr int frameSize = 32;

    static std::unique_ptr<Raster> render(int scale);

private:
    static void drawFrame(Raster& frame, bool lit);
};

} // namespace artwork
