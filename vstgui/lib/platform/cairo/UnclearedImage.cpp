/*
 * Allocates unzeroed pixel memory with malloc and ties it to a cairo image so that destroying the
 * surface frees it.
 */
#include "vstgui/lib/platform/cairo/UnclearedImage.h"

#include <cairo.h>

#include <cstddef>
#include <cstdlib>

namespace VSTGUI
{

cairo_surface_t* makeUnclearedImage(int width, int height)
{
    // Only the static key's address matters; it names the user-data slot that holds the memory.
    static cairo_user_data_key_t memoryKey;
    // The stride is checked because cairo reports an unusable width with a negative stride.
    const int stride = cairo_format_stride_for_width(CAIRO_FORMAT_ARGB32, width);
    if (width <= 0 || height <= 0 || stride <= 0)
        return nullptr;
    void* memory = std::malloc(static_cast<std::size_t>(stride) * static_cast<std::size_t>(height));
    if (!memory)
        return nullptr;
    cairo_surface_t* image = cairo_image_surface_create_for_data(static_cast<unsigned char*>(memory),
                                                                 CAIRO_FORMAT_ARGB32, width, height, stride);
    // On failure, cairo does not own a buffer given to create_for_data, so it is freed here by
    // hand.
    if (cairo_surface_status(image) != CAIRO_STATUS_SUCCESS ||
        cairo_surface_set_user_data(image, &memoryKey, memory, std::free) != CAIRO_STATUS_SUCCESS)
    {
        cairo_surface_destroy(image);
        std::free(memory);
        return nullptr;
    }
    return image;
}

} // namespace VSTGUI
