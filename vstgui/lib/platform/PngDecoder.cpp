#include "vstgui/lib/platform/PngDecoder.h"

#include <libdeflate.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace VSTGUI
{
namespace
{

constexpr std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
constexpr std::size_t kBytesPerPixel = 4;

std::uint32_t readBigEndian32(const std::uint8_t* p)
{
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) |
           std::uint32_t{p[3]};
}

bool isType(const std::uint8_t* type, const char (&name)[5])
{
    return std::memcmp(type, name, 4) == 0;
}

// Critical chunks have an upper-case first letter; a reader must not skip one it does not know.
bool isCritical(const std::uint8_t* type)
{
    return (type[0] & 0x20) == 0;
}

struct DecompressorDeleter
{
    void operator()(libdeflate_decompressor* d) const { libdeflate_free_decompressor(d); }
};

// Undoes the row's filter in place; `prior` is the row above, already undone (zeros for the first).
bool unfilter(std::uint8_t filter, std::uint8_t* row, const std::uint8_t* prior, std::size_t length)
{
    constexpr std::size_t bpp = kBytesPerPixel;
    switch (filter)
    {
    case 0:
        return true;
    case 1:
        for (std::size_t i = bpp; i < length; ++i)
            row[i] = static_cast<std::uint8_t>(row[i] + row[i - bpp]);
        return true;
    case 2:
        for (std::size_t i = 0; i < length; ++i)
            row[i] = static_cast<std::uint8_t>(row[i] + prior[i]);
        return true;
    case 3:
        for (std::size_t i = 0; i < bpp; ++i)
            row[i] = static_cast<std::uint8_t>(row[i] + (prior[i] >> 1));
        for (std::size_t i = bpp; i < length; ++i)
            row[i] = static_cast<std::uint8_t>(row[i] + ((row[i - bpp] + prior[i]) >> 1));
        return true;
    case 4:
        for (std::size_t i = 0; i < bpp; ++i)
            row[i] = static_cast<std::uint8_t>(row[i] + prior[i]);
        for (std::size_t i = bpp; i < length; ++i)
        {
            const int a = row[i - bpp], b = prior[i], c = prior[i - bpp];
            const int pa = std::abs(b - c), pb = std::abs(a - c), pc = std::abs(a + b - 2 * c);
            const int predictor = pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
            row[i] = static_cast<std::uint8_t>(row[i] + predictor);
        }
        return true;
    default:
        return false;
    }
}

// alpha * colour / 255, rounded as cairo rounds it (which also gives 0 at alpha 0 and the colour
// itself at alpha 255, so no pixel needs a branch).
inline std::uint32_t premultiply(std::uint32_t alpha, std::uint32_t colour)
{
    const std::uint32_t t = alpha * colour + 0x80;
    return (t + (t >> 8)) >> 8;
}

void premultiplyRow(const std::uint8_t* rgba, std::uint8_t* out, std::uint32_t width)
{
    for (std::uint32_t x = 0; x < width; ++x, rgba += kBytesPerPixel, out += kBytesPerPixel)
    {
        const std::uint32_t alpha = rgba[3];
        const std::uint32_t pixel = (alpha << 24) | (premultiply(alpha, rgba[0]) << 16) |
                                    (premultiply(alpha, rgba[1]) << 8) | premultiply(alpha, rgba[2]);
        std::memcpy(out, &pixel, sizeof pixel);
    }
}

} // namespace

bool PngDecoder::decode(const std::uint8_t* png, std::size_t size, std::uint32_t width, std::uint32_t height,
                        std::uint8_t* rows, std::size_t stride)
{
    if (!png || !rows || width == 0 || height == 0 || stride < std::size_t{width} * kBytesPerPixel ||
        size < 8 || std::memcmp(png, kSignature, 8) != 0)
        return false;

    // Walk the chunks: the header first, the image data in one run of IDAT chunks, then IEND.
    std::vector<std::uint8_t> compressed;
    bool header = false, dataSeen = false, dataEnded = false, end = false;
    for (std::size_t at = 8; !end;)
    {
        if (size - at < 12)
            return false;
        const std::uint32_t length = readBigEndian32(png + at);
        if (length > 0x7fffffffu || size - at - 12 < length)
            return false;
        const std::uint8_t* type = png + at + 4;
        const std::uint8_t* data = type + 4;
        if (isCritical(type) &&
            libdeflate_crc32(0, type, std::size_t{length} + 4) != readBigEndian32(data + length))
            return false;
        if (!header)
        {
            // 8-bit RGBA (colour type 6), deflate, standard filters, not interlaced.
            if (!isType(type, "IHDR") || length != 13 || readBigEndian32(data) != width ||
                readBigEndian32(data + 4) != height || data[8] != 8 || data[9] != 6 || data[10] != 0 ||
                data[11] != 0 || data[12] != 0)
                return false;
            header = true;
        }
        else if (isType(type, "IDAT"))
        {
            if (dataEnded)
                return false;
            dataSeen = true;
            compressed.insert(compressed.end(), data, data + length);
        }
        else
        {
            if (dataSeen)
                dataEnded = true;
            if (isType(type, "IEND"))
                end = true;
            else if (isCritical(type) && !isType(type, "PLTE"))
                return false;
        }
        at += std::size_t{length} + 12;
    }
    if (!dataSeen)
        return false;

    // The filtered rows, each a filter byte and then the pixels, inflated at once.
    const std::size_t rowBytes = std::size_t{width} * kBytesPerPixel;
    const std::size_t filteredSize = (rowBytes + 1) * height;
    const std::unique_ptr<std::uint8_t[]> filtered(new (std::nothrow) std::uint8_t[filteredSize]);
    const std::unique_ptr<libdeflate_decompressor, DecompressorDeleter> inflater(
        libdeflate_alloc_decompressor());
    if (!filtered || !inflater)
        return false;
    std::size_t consumed = 0;
    if (libdeflate_zlib_decompress_ex(inflater.get(), compressed.data(), compressed.size(), filtered.get(),
                                      filteredSize, &consumed, nullptr) != LIBDEFLATE_SUCCESS ||
        consumed != compressed.size())
        return false;

    // Row by row, while the row is still in the cache: undo its filter, then premultiply it into
    // its place in the image.
    const std::vector<std::uint8_t> zeros(rowBytes, 0);
    const std::uint8_t* prior = zeros.data();
    for (std::uint32_t y = 0; y < height; ++y)
    {
        std::uint8_t* row = filtered.get() + y * (rowBytes + 1);
        if (!unfilter(row[0], row + 1, prior, rowBytes))
            return false;
        premultiplyRow(row + 1, rows + y * stride, width);
        prior = row + 1;
    }
    return true;
}

} // namespace VSTGUI
