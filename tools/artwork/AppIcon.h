#pragma once

#include "Raster.h"

#include <memory>

namespace artwork
{

// The standalone program's desktop icon: the pedal's oxblood enamel on a rounded square with a
// chrome rim, the lit power lamp above a "3", 64 x 64 view units (scale 4 gives 256 pixels).
class AppIcon
{
public:
    static constexpr int size = 64;

    static std::unique_ptr<Raster> render(int scale);
};

} // namespace artwork
