#include "Raster.h"

#include <png.h>

#include <algorithm>
#include <cmath>
#include <csetjmp>
#include <cstdio>
#include <vector>

namespace artwork
{

Raster::Raster(int width, int height, int scale)
    : width_(width), height_(height), scale_(scale),
      surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width * scale, height * scale)),
      cr_(cairo_create(surface_))
{
    cairo_scale(cr_, scale, scale);
}

Raster::~Raster()
{
    cairo_destroy(cr_);
    cairo_surface_destroy(surface_);
}

void Raster::beginPixels()
{
    cairo_surface_flush(surface_);
    data_ = cairo_image_surface_get_data(surface_);
    stride_ = cairo_image_surface_get_stride(surface_);
}

void Raster::endPixels()
{
    cairo_surface_mark_dirty(surface_);
    data_ = nullptr;
}

std::uint32_t& Raster::pixel(int x, int y)
{
    return *reinterpret_cast<std::uint32_t*>(data_ + static_cast<std::ptrdiff_t>(y) * stride_ + x * 4);
}

namespace
{

// One running-sum box blur pass over n samples spaced `step` apart, for the four byte channels.
void boxPass(std::uint32_t* line, int n, int step, int radius, std::vector<std::uint32_t>& scratch)
{
    scratch.resize(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i)
        scratch[static_cast<std::size_t>(i)] = line[static_cast<std::ptrdiff_t>(i) * step];
    const int window = 2 * radius + 1;
    for (int channel = 0; channel < 4; ++channel)
    {
        const int shift = channel * 8;
        auto at = [&](int i) -> int
        {
            i = std::clamp(i, 0, n - 1);
            return static_cast<int>((scratch[static_cast<std::size_t>(i)] >> shift) & 0xffu);
        };
        int sum = 0;
        for (int i = -radius; i <= radius; ++i)
            sum += at(i);
        for (int i = 0; i < n; ++i)
        {
            const auto value = static_cast<std::uint32_t>((sum + window / 2) / window);
            auto& out = line[static_cast<std::ptrdiff_t>(i) * step];
            out = (out & ~(0xffu << shift)) | (value << shift);
            sum += at(i + radius + 1) - at(i - radius);
        }
    }
}

} // namespace

void Raster::blur(double radius)
{
    const int r = std::max(1, static_cast<int>(std::lround(radius * scale_ / 1.7)));
    beginPixels();
    std::vector<std::uint32_t> scratch;
    const int w = pixelWidth();
    const int h = pixelHeight();
    for (int pass = 0; pass < 3; ++pass)
    {
        for (int y = 0; y < h; ++y)
            boxPass(&pixel(0, y), w, 1, r, scratch);
        for (int x = 0; x < w; ++x)
            boxPass(&pixel(x, 0), h, stride_ / 4, r, scratch);
    }
    endPixels();
}

namespace
{
// Larger than the compressed data of any picture drawn here, so that it fills one chunk.
constexpr png_size_t kIdatBufferBytes = png_size_t{1} << 24;
} // namespace

bool Raster::writePng(const std::string& path) const
{
    // Written with libpng rather than cairo so that every picture is RGBA, opaque or not (cairo
    // drops the alpha channel of fully opaque pictures).
    cairo_surface_flush(surface_);
    const unsigned char* data = cairo_image_surface_get_data(surface_);
    const int stride = cairo_image_surface_get_stride(surface_);
    const int w = pixelWidth();
    const int h = pixelHeight();

    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    bool ok = png && info;
    std::vector<unsigned char> row(static_cast<std::size_t>(w) * 4);
    if (ok && setjmp(png_jmpbuf(png)) == 0)
    {
        png_init_io(png, file);
        png_set_IHDR(png, info, static_cast<png_uint_32>(w), static_cast<png_uint_32>(h), 8,
                     PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                     PNG_FILTER_TYPE_DEFAULT);
        png_set_compression_level(png, 9);
        // Rows filtered only in the ways a reader undoes many bytes at a time (none, left, up),
        // never by the average or Paeth predictors, which make it walk every row pixel by pixel.
        png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE | PNG_FILTER_SUB | PNG_FILTER_UP);
        // The compressed stream in one IDAT chunk, which a reader can inflate where it lies.
        png_set_compression_buffer_size(png, kIdatBufferBytes);
        png_write_info(png, info);
        for (int y = 0; y < h; ++y)
        {
            const auto* line =
                reinterpret_cast<const std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
            for (int x = 0; x < w; ++x)
            {
                const std::uint32_t p = line[x];
                const unsigned a = p >> 24;
                auto straight = [a](unsigned c)
                { return static_cast<unsigned char>(a == 0 ? 0 : std::min(255u, (c * 255u + a / 2) / a)); };
                unsigned char* out = &row[static_cast<std::size_t>(x) * 4];
                out[0] = straight((p >> 16) & 0xffu);
                out[1] = straight((p >> 8) & 0xffu);
                out[2] = straight(p & 0xffu);
                out[3] = static_cast<unsigned char>(a);
            }
            png_write_row(png, row.data());
        }
        png_write_end(png, nullptr);
    }
    else
        ok = false;
    png_destroy_write_struct(png ? &png : nullptr, info ? &info : nullptr);
    return std::fclose(file) == 0 && ok;
}

std::uint32_t packPixel(double r, double g, double b, double a)
{
    auto byte = [](double v)
    { return static_cast<std::uint32_t>(std::lround(std::clamp(v, 0.0, 1.0) * 255.0)); };
    const double alpha = std::clamp(a, 0.0, 1.0);
    return (byte(alpha) << 24) | (byte(r * alpha) << 16) | (byte(g * alpha) << 8) | byte(b * alpha);
}

} // namespace artwork
