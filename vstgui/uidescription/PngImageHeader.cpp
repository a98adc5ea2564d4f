/*
 * Checks that a buffer begins with the PNG signature followed by a 13-byte IHDR chunk. It then
 * reads the big-endian width and height from the first eight data bytes of that chunk and examines
 * nothing else of the file.
 */
#include "vstgui/uidescription/PngImageHeader.h"

#include <cstring>

namespace VSTGUI
{
namespace
{

std::uint32_t bigEndian32(const std::uint8_t* p)
{
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) |
           std::uint32_t{p[3]};
}

} // namespace

std::optional<PngImageHeader> PngImageHeader::read(const std::uint8_t* bytes, std::size_t size)
{
    static constexpr std::uint8_t signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // signature, chunk length, chunk type, width, height
    if (bytes == nullptr || size < 8 + 4 + 4 + 8)
        return std::nullopt;
    if (std::memcmp(bytes, signature, sizeof(signature)) != 0)
        return std::nullopt;
    // The chunk length at offset 8 must be 13 and the chunk type at offset 12 must be IHDR. The
    // width and height then sit at offsets 16 and 20.
    if (bigEndian32(bytes + 8) != 13 || std::memcmp(bytes + 12, "IHDR", 4) != 0)
        return std::nullopt;
    PngImageHeader header;
    header.width = bigEndian32(bytes + 16);
    header.height = bigEndian32(bytes + 20);
    // A zero side is refused here, so callers never see an empty picture size.
    if (header.width == 0 || header.height == 0)
        return std::nullopt;
    return header;
}

} // namespace VSTGUI
