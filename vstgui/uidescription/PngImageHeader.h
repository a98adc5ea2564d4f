#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

namespace VSTGUI
{

/** The size a PNG file declares in its header chunk, read without decoding the picture, so that a
    picture too large to decode safely can be refused before anything is allocated for it. */
struct PngImageHeader
{
    std::uint32_t width = 0;
    std::uint32_t height = 0;

    /** The header of `bytes`, or nothing when they do not start like a PNG file (signature, then an
        IHDR chunk of 13 bytes) or declare a zero width or height. */
    static std::optional<PngImageHeader> read(const std::uint8_t* bytes, std::size_t size);
};

} // namespace VSTGUI
