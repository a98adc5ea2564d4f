// Fuzz target: whatever bytes arrive as a PNG file are read by our PNG reader and by cairo's.
// Nothing may crash or leak, and what ours accepts cairo's must accept too, with the same pixels
// bit for bit (ours declines anything it is not sure of, for cairo's reader to decide).

#include "vstgui/lib/platform/PngDecoder.h"

#include <cairo.h>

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

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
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
    if (cairo_surface_status(reference) != CAIRO_STATUS_SUCCESS ||
        cairo_image_surface_get_format(reference) != CAIRO_FORMAT_ARGB32 ||
        cairo_image_surface_get_width(reference) != static_cast<int>(width) ||
        cairo_image_surface_get_height(reference) != static_cast<int>(height))
        std::abort(); // accepted here, refused or read otherwise by cairo
    cairo_surface_flush(reference);
    const int stride = cairo_image_surface_get_stride(reference);
    for (uint32_t y = 0; y < height; ++y)
        if (std::memcmp(buffer.data() + y * width * 4, cairo_image_surface_get_data(reference) + y * stride,
                        width * 4) != 0)
            std::abort(); // different pixels
    cairo_surface_destroy(reference);
    return 0;
}
