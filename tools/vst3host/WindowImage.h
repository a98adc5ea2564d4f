#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace vst3host
{

/** Pixels read back from a window: 0x00RRGGBB per pixel, rows from top to bottom. */
struct WindowImage
{
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;

    std::uint32_t at(int x, int y) const
    {
        return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                      static_cast<std::size_t>(x)];
    }
};

} // namespace vst3host
