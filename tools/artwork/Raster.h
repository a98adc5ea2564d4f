#pragma once

#include <cairo.h>

#include <cstdint>
#include <string>

namespace artwork
{

// An RGBA picture of a given size in view units, rendered at an integer scale (1 for the normal
// pictures, 2 for the "#2x" variants). Vector drawing goes through context(), whose user space is
// in view units; per-pixel work goes through pixel() in device pixels (premultiplied ARGB).
class Raster
{
public:
    Raster(int width, int height, int scale);
    ~Raster();
    Raster(const Raster&) = delete;
    Raster& operator=(const Raster&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }
    int scale() const { return scale_; }
    int pixelWidth() const { return width_ * scale_; }
    int pixelHeight() const { return height_ * scale_; }

    cairo_t* context() const { return cr_; }
    cairo_surface_t* surface() const { return surface_; }

    // Direct pixel access; call beginPixels() before and endPixels() after a batch of writes.
    void beginPixels();
    void endPixels();
    std::uint32_t& pixel(int x, int y);

    // Box-blurs every channel three times (close to a Gaussian of the given radius in view units).
    void blur(double radius);

    // Writes the picture as an 8-bit RGBA PNG; false when the file cannot be written.
    bool writePng(const std::string& path) const;

private:
    int width_;
    int height_;
    int scale_;
    cairo_surface_t* surface_;
    cairo_t* cr_;
    unsigned char* data_ = nullptr;
    int stride_ = 0;
};

// Packs a straight (non-premultiplied) colour with components in 0..1 into a premultiplied pixel.
std::uint32_t packPixel(double r, double g, double b, double a = 1.0);

} // namespace artwork
