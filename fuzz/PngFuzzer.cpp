// Fuzz target: PNG files read by our PNG reader and by cairo's. Nothing may crash or leak, and
// what ours accepts cairo's must accept too, with the same pixels bit for bit (ours declines
// anything it is not sure of, for cairo's reader to decide), with one known exception: compressed
// data that zlib refuses but libdeflate reads whole, to the byte and the checksum (libdeflate lets
// a few malformed codes pass). The first byte chooses what the rest
// is: a whole file, whose chunk checksums are put right first so that changes reach what lies
// behind them; or a width, a height and the filtered rows, made into a file here, so that every
// filter byte, row count and pixel reaches the unfiltering.

#include "vstgui/lib/platform/PngDecoder.h"

#include <cairo.h>
#include <libdeflate.h>
#include <zlib.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace
{

struct Cursor
{
    const uint8_t* data;
    size_t size;
    size_t at;
};

cairo_status_t readFromMemory(void* closure, unsigned char* out, unsigned int length)
{
    auto* cursor = static_cast<Cursor*>(closure);
    if (cursor->size - cursor->at < length)
        return CAIRO_STATUS_READ_ERROR;
    std::memcpy(out, cursor->data + cursor->at, length);
    cursor->at += length;
    return CAIRO_STATUS_SUCCESS;
}

uint32_t bigEndian32(const uint8_t* p)
{
    return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | uint32_t{p[3]};
}

void putBigEndian32(std::vector<uint8_t>& out, uint32_t v)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<uint8_t>(v >> shift));
}

void putChunk(std::vector<uint8_t>& out, const char* type, const uint8_t* data, size_t size)
{
    putBigEndian32(out, static_cast<uint32_t>(size));
    const size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data, data + size);
    putBigEndian32(out, libdeflate_crc32(0, out.data() + start, out.size() - start));
}

// A whole file, each chunk's checksum recomputed as far as the chunks can be followed.
std::vector<uint8_t> withChecksumsPutRight(const uint8_t* data, size_t size)
{
    std::vector<uint8_t> png(data, data + size);
    for (size_t at = 8; at + 12 <= png.size();)
    {
        const uint32_t length = bigEndian32(png.data() + at);
        if (length > png.size() - at - 12)
            break;
        const uint32_t crc = libdeflate_crc32(0, png.data() + at + 4, size_t{length} + 4);
        for (int i = 0; i < 4; ++i)
            png[at + 8 + length + i] = static_cast<uint8_t>(crc >> (24 - 8 * i));
        at += size_t{length} + 12;
    }
    return png;
}

// Width and height (1 to 16 each), then the filtered rows, deflated into an 8-bit RGBA file.
std::vector<uint8_t> fromRows(const uint8_t* data, size_t size)
{
    std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (size < 2)
        return png;
    std::vector<uint8_t> header;
    putBigEndian32(header, 1u + (data[0] & 15u));
    putBigEndian32(header, 1u + (data[1] & 15u));
    header.insert(header.end(), {8, 6, 0, 0, 0});
    putChunk(png, "IHDR", header.data(), header.size());
    libdeflate_compressor* compressor = libdeflate_alloc_compressor(1);
    std::vector<uint8_t> compressed(libdeflate_zlib_compress_bound(compressor, size - 2));
    compressed.resize(
        libdeflate_zlib_compress(compressor, data + 2, size - 2, compressed.data(), compressed.size()));
    libdeflate_free_compressor(compressor);
    putChunk(png, "IDAT", compressed.data(), compressed.size());
    putChunk(png, "IEND", nullptr, 0);
    return png;
}

// Whether zlib inflates the file's image data (its IDAT chunks joined) to exactly `expected` bytes.
bool zlibInflates(const std::vector<uint8_t>& png, size_t expected)
{
    std::vector<uint8_t> compressed;
    for (size_t at = 8; at + 12 <= png.size();)
    {
        const uint32_t length = bigEndian32(png.data() + at);
        if (length > png.size() - at - 12)
            break;
        if (std::memcmp(png.data() + at + 4, "IDAT", 4) == 0)
            compressed.insert(compressed.end(), png.begin() + at + 8, png.begin() + at + 8 + length);
        at += size_t{length} + 12;
    }
    std::vector<uint8_t> out(expected + 1);
    uLongf outSize = out.size();
    return uncompress(out.data(), &outSize, compressed.data(), compressed.size()) == Z_OK &&
           outSize == expected;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* input, size_t inputSize)
{
    if (inputSize < 1)
        return 0;
    const std::vector<uint8_t> png =
        input[0] & 1 ? fromRows(input + 1, inputSize - 1) : withChecksumsPutRight(input + 1, inputSize - 1);
    const uint8_t* data = png.data();
    const size_t size = png.size();
    if (size < 24)
        return 0;
    // The size the header claims, kept small so that each input is quick.
    const uint32_t width = bigEndian32(data + 16), height = bigEndian32(data + 20);
    if (width == 0 || height == 0 || width > 256 || height > 256)
        return 0;
    std::vector<uint8_t> buffer(VSTGUI::PngDecoder::bufferSize(width, height));
    if (!VSTGUI::PngDecoder::decode(data, size, width, height, buffer.data()))
        return 0;

    Cursor cursor{data, size, 0};
    cairo_surface_t* reference = cairo_image_surface_create_from_png_stream(readFromMemory, &cursor);
    if (cairo_surface_status(reference) != CAIRO_STATUS_SUCCESS)
    {
        cairo_surface_destroy(reference);
        if (zlibInflates(png, VSTGUI::PngDecoder::bufferSize(width, height)))
            std::abort(); // accepted here, refused by cairo for more than zlib's strictness
        return 0;
    }
    if (cairo_image_surface_get_format(reference) != CAIRO_FORMAT_ARGB32 ||
        cairo_image_surface_get_width(reference) != static_cast<int>(width) ||
        cairo_image_surface_get_height(reference) != static_cast<int>(height))
        std::abort(); // read otherwise by cairo
    cairo_surface_flush(reference);
    const int stride = cairo_image_surface_get_stride(reference);
    for (uint32_t y = 0; y < height; ++y)
        if (std::memcmp(buffer.data() + y * width * 4, cairo_image_surface_get_data(reference) + y * stride,
                        width * 4) != 0)
            std::abort(); // different pixels
    cairo_surface_destroy(reference);
    return 0;
}
