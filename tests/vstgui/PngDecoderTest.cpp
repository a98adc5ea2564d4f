// Our PNG reader against cairo's: the same premultiplied pixels, bit for bit, for what it reads
// (every rounding case, every filter, the image data split anyhow), and for what it declines
// (other pixel formats, damaged files) PlatformBitmap gives exactly what cairo's reader gives.
#include "vstgui/lib/platform/PngDecoder.h"
#include "vstgui/lib/platform/cairo/CairoBitmap.h"

#include <cairo.h>
#include <gtest/gtest.h>
#include <libdeflate.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace
{

using Bytes = std::vector<std::uint8_t>;

void putBigEndian32(Bytes& out, std::uint32_t v)
{
    // Most significant byte first, as PNG stores its numbers.
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<std::uint8_t>(v >> shift));
}

void putChunk(Bytes& out, const char* type, const Bytes& data)
{
    // The length covers only the data. The CRC is computed over the type and data, from `start`,
    // and not over the length field.
    putBigEndian32(out, static_cast<std::uint32_t>(data.size()));
    const std::size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    putBigEndian32(out, libdeflate_crc32(0, out.data() + start, out.size() - start));
}

Bytes deflate(const Bytes& raw)
{
    libdeflate_compressor* compressor = libdeflate_alloc_compressor(6);
    // The buffer is sized for the worst case and then cut to the length actually written.
    Bytes out(libdeflate_zlib_compress_bound(compressor, raw.size()));
    out.resize(libdeflate_zlib_compress(compressor, raw.data(), raw.size(), out.data(), out.size()));
    libdeflate_free_compressor(compressor);
    return out;
}

// A PNG file with the given header fields whose image data is `filtered` (the rows with their
// filter bytes) compressed, cut into IDAT chunks of `idatSize` bytes.
struct PngSpec
{
    // Fields in order: width, height, depth, colour type, interlace, filtered rows, IDAT chunk
    // size, trailing bytes. The tests fill them positionally in that order.
    std::uint32_t width, height;
    // Colour type 6 with depth 8 is 8-bit RGBA, the format the reader decodes.
    std::uint8_t depth = 8, colourType = 6, interlace = 0;
    Bytes filtered;
    std::size_t idatSize = 8192;
    // Bytes placed after the compressed stream, inside the image data.
    Bytes trailing = {}; // bytes after the compressed stream, inside the image data
};

Bytes makePng(const PngSpec& spec)
{
    Bytes png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    Bytes header;
    putBigEndian32(header, spec.width);
    putBigEndian32(header, spec.height);
    // The two zeros are compression method 0 and filter method 0, the only ones PNG defines.
    header.insert(header.end(), {spec.depth, spec.colourType, 0, 0, spec.interlace});
    putChunk(png, "IHDR", header);
    Bytes data = deflate(spec.filtered);
    data.insert(data.end(), spec.trailing.begin(), spec.trailing.end());
    // The compressed data is cut into IDAT chunks of `idatSize` bytes, with the last chunk
    // shorter. An idatSize of 1 puts each byte in a chunk of its own.
    for (std::size_t at = 0; at < data.size(); at += spec.idatSize)
        putChunk(png, "IDAT",
                 Bytes(data.begin() + at, data.begin() + std::min(data.size(), at + spec.idatSize)));
    putChunk(png, "IEND", {});
    return png;
}

// Rows of RGBA pixels from `pixel(x, y)`, each row behind the filter byte `filter(y)`, filtered
// with "Sub", "Up", "Average" or "Paeth" as the byte says, so the reader has to undo it.
Bytes filteredRows(std::uint32_t width, std::uint32_t height,
                   const std::function<std::uint32_t(int, int)>& pixel,
                   const std::function<std::uint8_t(int)>& filter)
{
    // 4 bytes per pixel, 8-bit RGBA.
    const std::size_t rowBytes = std::size_t{width} * 4;
    Bytes plain(rowBytes * height);
    for (std::uint32_t y = 0; y < height; ++y)
        for (std::uint32_t x = 0; x < width; ++x)
        {
            const std::uint32_t rgba = pixel(static_cast<int>(x), static_cast<int>(y));
            for (int c = 0; c < 4; ++c)
                plain[y * rowBytes + x * 4 + c] = static_cast<std::uint8_t>(rgba >> (24 - 8 * c));
        }
    Bytes out;
    for (std::uint32_t y = 0; y < height; ++y)
    {
        const std::uint8_t type = filter(static_cast<int>(y));
        out.push_back(type);
        for (std::size_t i = 0; i < rowBytes; ++i)
        {
            // a is the same channel one pixel to the left, b is the byte above, and c is
            // above-left. Each is 0 at the first column or the first row, as PNG prescribes.
            const int a = i >= 4 ? plain[y * rowBytes + i - 4] : 0;
            const int b = y > 0 ? plain[(y - 1) * rowBytes + i] : 0;
            const int c = i >= 4 && y > 0 ? plain[(y - 1) * rowBytes + i - 4] : 0;
            const int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
            // Paeth picks whichever of a, b, c is nearest to a + b - c, preferring a, then b, on
            // ties.
            const int paeth = pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
            // Filter bytes other than 1–4 predict 0, so byte 5 writes the rows unchanged behind an
            // unknown filter type.
            const int predictor = type == 1   ? a
                                  : type == 2 ? b
                                  : type == 3 ? (a + b) / 2
                                  : type == 4 ? paeth
                                              : 0;
            // The subtraction wraps modulo 256, and the reader must add the predictor back the
            // same way.
            out.push_back(static_cast<std::uint8_t>(plain[y * rowBytes + i] - predictor));
        }
    }
    return out;
}

struct Decoded
{
    bool ok = false;
    int width = 0, height = 0;
    cairo_format_t format = CAIRO_FORMAT_INVALID;
    // Rows are packed with no stride padding, so the reader's and cairo's buffers compare byte for
    // byte.
    Bytes pixels; // rows of 4 * width bytes
};

Decoded pixelsOf(cairo_surface_t* surface)
{
    Decoded d;
    // A null or failed surface gives ok = false with no pixels.
    if (!surface || cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS)
        return d;
    // The surface is flushed before its memory is read directly.
    cairo_surface_flush(surface);
    d.ok = true;
    d.width = cairo_image_surface_get_width(surface);
    d.height = cairo_image_surface_get_height(surface);
    d.format = cairo_image_surface_get_format(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const std::uint8_t* data = cairo_image_surface_get_data(surface);
    for (int y = 0; y < d.height; ++y)
        d.pixels.insert(d.pixels.end(), data + y * stride, data + y * stride + 4 * d.width);
    return d;
}

Decoded byCairo(const Bytes& png)
{
    struct Cursor
    {
        const Bytes& bytes;
        std::size_t at = 0;
    } cursor{png};
    cairo_surface_t* surface = cairo_image_surface_create_from_png_stream(
        [](void* closure, unsigned char* out, unsigned int length)
        {
            auto* c = static_cast<Cursor*>(closure);
            // A request past the end fails the read instead of copying short, so truncated files
            // reach cairo as a read error.
            if (c->bytes.size() - c->at < length)
                return CAIRO_STATUS_READ_ERROR;
            std::memcpy(out, c->bytes.data() + c->at, length);
            c->at += length;
            return CAIRO_STATUS_SUCCESS;
        },
        &cursor);
    Decoded d = pixelsOf(surface);
    cairo_surface_destroy(surface);
    return d;
}

// Our reader alone; not ok when it declined the file.
Decoded byOurReader(const Bytes& png, std::uint32_t width, std::uint32_t height)
{
    Decoded d;
    // The buffer is sized as the decoder asks, which may be larger than the pixels. It is then cut
    // to width × height × 4 to match pixelsOf.
    d.pixels.assign(VSTGUI::PngDecoder::bufferSize(width, height), 0);
    d.ok = VSTGUI::PngDecoder::decode(png.data(), png.size(), width, height, d.pixels.data());
    d.pixels.resize(std::size_t{width} * height * 4);
    d.width = static_cast<int>(width);
    d.height = static_cast<int>(height);
    // The format is set by hand so that expectSame can compare it with cairo's ARGB32.
    d.format = CAIRO_FORMAT_ARGB32;
    return d;
}

Decoded byPlatformBitmap(const Bytes& png)
{
    // On Linux the toolkit's pictures are cairo's.
    auto bitmap = VSTGUI::IPlatformBitmap::createFromPNG(png.data(), png.size());
    // Anything that is not a CairoBitmap, including a null result, yields ok = false.
    auto* cairoBitmap = dynamic_cast<VSTGUI::CairoBitmap*>(bitmap.get());
    return pixelsOf(cairoBitmap ? cairoBitmap->getSurface() : nullptr);
}

void expectSame(const Decoded& ours, const Decoded& cairos, const std::string& what)
{
    // ASSERT only leaves this function; the calling loop still checks its remaining cases.
    ASSERT_EQ(ours.ok, cairos.ok) << what;
    EXPECT_EQ(ours.width, cairos.width) << what;
    EXPECT_EQ(ours.height, cairos.height) << what;
    EXPECT_EQ(ours.format, cairos.format) << what;
    ASSERT_EQ(ours.pixels.size(), cairos.pixels.size()) << what;
    for (std::size_t i = 0; i < ours.pixels.size(); i += 4)
        if (std::memcmp(&ours.pixels[i], &cairos.pixels[i], 4) != 0)
        {
            // The first difference is reported as pixel x, y. For example, byte index 4 * (width +
            // 1) is pixel 1, 1.
            ADD_FAILURE() << what << ": first different pixel at " << (i / 4) % ours.width << ", "
                          << (i / 4) / ours.width;
            return;
        }
}

// Every (alpha, colour) pair: x is the colour in red, green (inverted) and blue (shifted), y the
// alpha, so every rounding of the premultiplication is met in each channel.
std::uint32_t everyAlphaAndColour(int x, int y)
{
    // x = 10, y = 3 gives red 10, green 245, blue 95 and alpha 3. Over a 256 × 256 picture every
    // alpha meets every value in each channel.
    return static_cast<std::uint32_t>(x) << 24 | static_cast<std::uint32_t>(255 - x) << 16 |
           static_cast<std::uint32_t>((x + 85) & 255) << 8 | static_cast<std::uint32_t>(y);
}

TEST(PngDecoderTest, ReadsWhatCairoReadsBitForBitWhateverTheFiltersAndChunks)
{
    struct Case
    {
        const char* name;
        std::uint32_t width, height;
        std::function<std::uint8_t(int)> filter;
        std::size_t idatSize;
    };
    // Filter y % 5 cycles through none, Sub, Up, Average and Paeth. The widths 1, 3, 4, 9 and 255
    // sit around the groups of four pixels, and IDAT sizes 1 and 1 << 30 give one chunk per byte
    // and a single chunk.
    const Case cases[] = {
        {"no filter", 256, 256, [](int) { return std::uint8_t{0}; }, 8192},
        {"each filter in turn", 256, 256, [](int y) { return static_cast<std::uint8_t>(y % 5); }, 8192},
        {"Paeth only", 256, 256, [](int) { return std::uint8_t{4}; }, 8192},
        {"Paeth only, one pixel wide, odd height", 1, 7, [](int) { return std::uint8_t{4}; }, 8192},
        {"Paeth only, odd width and height", 5, 3, [](int) { return std::uint8_t{4}; }, 8192},
        // Left and up are undone four pixels at a time: widths around the groups of four.
        {"left only, one pixel wide", 1, 9, [](int) { return std::uint8_t{1}; }, 8192},
        {"left only, three wide", 3, 9, [](int) { return std::uint8_t{1}; }, 8192},
        {"left only, four wide", 4, 9, [](int) { return std::uint8_t{1}; }, 8192},
        {"left and up in turn, nine wide", 9, 12, [](int y) { return static_cast<std::uint8_t>(1 + y % 2); },
         8192},
        {"left and up in turn, 255 wide", 255, 64, [](int y) { return static_cast<std::uint8_t>(2 - y % 2); },
         8192},
        {"one byte per IDAT chunk", 256, 256, [](int y) { return static_cast<std::uint8_t>((y * 3) % 5); },
         1},
        {"one IDAT chunk", 256, 256, [](int y) { return static_cast<std::uint8_t>((y * 2) % 5); }, 1u << 30},
    };
    for (const Case& c : cases)
    {
        // Pictures smaller than 256 x 256 take a spread of the pairs.
        const auto pixel = [&c](int x, int y) {
            // The coordinates are stretched over 0–255. A width of 5 takes colours 0, 51, 102, 153
            // and 204.
            return everyAlphaAndColour(x * 256 / static_cast<int>(c.width),
                                       y * 256 / static_cast<int>(c.height));
        };
        const Bytes png = makePng(
            {c.width, c.height, 8, 6, 0, filteredRows(c.width, c.height, pixel, c.filter), c.idatSize});
        // cairo must read every one of these files, since it is the reference.
        const Decoded cairos = byCairo(png);
        ASSERT_TRUE(cairos.ok) << c.name;
        expectSame(byOurReader(png, c.width, c.height), cairos, std::string(c.name) + ", our reader");
        expectSame(byPlatformBitmap(png), cairos, std::string(c.name) + ", PlatformBitmap");
    }
}

TEST(PngDecoderTest, FilesItDeclinesGiveWhatCairoGives)
{
    const auto rows = [](std::uint32_t w, std::uint32_t h, int bytesPerPixel, std::uint8_t filter = 0)
    {
        Bytes out;
        for (std::uint32_t y = 0; y < h; ++y)
        {
            out.push_back(filter);
            for (std::uint32_t i = 0; i < w * bytesPerPixel; ++i)
                out.push_back(static_cast<std::uint8_t>(i * 37 + y * 11));
        }
        return out;
    };
    const Bytes good = makePng({7, 5, 8, 6, 0, rows(7, 5, 4)});
    // The 8-byte signature plus the IHDR chunk (4 length, 4 type, 13 data, 4 CRC = 25) puts the
    // first IDAT chunk at byte 33.
    const std::size_t idatAt = 8 + 25; // signature, IHDR chunk
    const auto changed = [&good](std::size_t at, std::uint8_t value)
    {
        Bytes b = good;
        b[at] = value;
        return b;
    };
    const auto truncated = [&good](std::size_t drop) { return Bytes(good.begin(), good.end() - drop); };
    struct Case
    {
        const char* name;
        Bytes png;
        bool cairoReadsIt;
    };
    // The arguments after the dimensions are depth, colour type and interlace, then the rows, with
    // bytes per pixel 3 for RGB, 2 for grey with alpha and 8 for 16-bit RGBA. The "too little"
    // file claims 6 rows but carries 5.
    const Case cases[] = {
        {"RGB without alpha", makePng({7, 5, 8, 2, 0, rows(7, 5, 3)}), true},
        {"grey with alpha", makePng({7, 5, 8, 4, 0, rows(7, 5, 2)}), true},
        {"16 bits per channel", makePng({7, 5, 16, 6, 0, rows(7, 5, 8)}), true},
        {"unknown filter byte", makePng({7, 5, 8, 6, 0, rows(7, 5, 4, 5)}), false},
        {"too little image data", makePng({7, 6, 8, 6, 0, rows(7, 5, 4)}), false},
        {"image data checksum wrong", changed(good.size() - 12 - 1, good[good.size() - 13] ^ 1), false},
        {"compressed byte damaged", changed(idatAt + 8 + 4, good[idatAt + 12] ^ 0x55), false},
        {"end chunk cut off", truncated(12), false},
        {"cut inside the image data", truncated(20), false},
    };
    for (const Case& c : cases)
    {
        const Decoded cairos = byCairo(c.png);
        // Checks that each case is one cairo reads or rejects as listed, so the comparison below
        // runs on the intended path.
        EXPECT_EQ(cairos.ok, c.cairoReadsIt) << c.name;
        const Decoded ours = byPlatformBitmap(c.png);
        // A PNG whose header size disagrees with its data never decodes (PlatformBitmap checks).
        if (cairos.ok)
            expectSame(ours, cairos, c.name);
        else
            EXPECT_FALSE(ours.ok) << c.name;
        // Every case here is declined by our reader itself, so whatever PlatformBitmap gives comes
        // from its other path.
        EXPECT_FALSE(byOurReader(c.png, 7, 5).ok) << c.name;
    }
}

} // namespace
