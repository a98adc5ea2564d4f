// Turns PNG file bytes into the pixel rows of a cairo ARGB32 image: each pixel one native-endian
// 32-bit word, alpha in the top byte, colours premultiplied by alpha and rounded exactly as
// cairo's own PNG reader rounds them, so the two give the same bits.
//
// Only what our pictures are made of is read here: 8 bits per channel, red, green, blue and alpha,
// not interlaced. Anything else, and any file that is not well formed (a chunk checksum, the
// compressed stream, a filter byte, a missing end), is declined and left to a general reader,
// which then decides what the file gives. This one accepts nothing that one refuses but for one
// kind of damage: compressed data with a malformed code that zlib refuses and libdeflate reads
// past, when it still inflates to exactly the size and checksum the file declares; such a
// picture is drawn rather than dropped.
#pragma once

#include <cstddef>
#include <cstdint>

namespace VSTGUI
{

class PngDecoder
{
public:
    // Bytes of memory `decode` needs for a picture of this size: the rows as they come out of the
    // file (each with one byte more than its pixels) go there first.
    static std::size_t bufferSize(std::uint32_t width, std::uint32_t height);

    // Decodes the whole file `png` of `size` bytes, which must declare exactly `width` x `height`
    // pixels, into `buffer` of bufferSize(width, height) bytes: the `height` pixel rows of 4 *
    // `width` bytes each, without gaps, from its start. True when every row was written; false
    // when the file was declined, and then the buffer holds nothing of use.
    static bool decode(const std::uint8_t* png, std::size_t size, std::uint32_t width, std::uint32_t height,
                       std::uint8_t* buffer);
};

} // namespace VSTGUI
