/*
 * Copies the window's pixels row by row into a cairo RGB24 surface and writes that surface out as
 * a PNG, returning whether the write succeeded.
 */
#include "WindowImagePng.h"

#include <cairo.h>
#include <cstring>

bool writeWindowImagePng(const vst3host::WindowImage& image, const std::filesystem::path& path)
{
    // A size of zero or less, or fewer pixels than width × height, is refused before anything is
    // copied.
    if (image.width <= 0 || image.height <= 0 ||
        image.pixels.size() < static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height))
        return false;
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, image.width, image.height);
    // Cairo requires a flush before the surface's memory is touched directly, and mark_dirty once
    // the writing is done.
    cairo_surface_flush(surface);
    unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    // Rows are copied one at a time because cairo's stride can be wider than width × 4 bytes; each
    // row copies width × 4 bytes from the pixels.
    for (int y = 0; y < image.height; ++y)
        std::memcpy(data + static_cast<std::ptrdiff_t>(y) * stride,
                    &image.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width)],
                    static_cast<std::size_t>(image.width) * 4u);
    cairo_surface_mark_dirty(surface);
    const bool written = cairo_surface_write_to_png(surface, path.c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(surface);
    return written;
}
