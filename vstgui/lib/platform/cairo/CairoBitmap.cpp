#include "vstgui/lib/platform/cairo/CairoBitmap.h"

#include "vstgui/lib/platform/cairo/UnclearedImage.h"

#include "vstgui/lib/platform/PngDecoder.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace VSTGUI
{
namespace
{

struct ReadCursor
{
    const unsigned char* data;
    size_t size;
    size_t position;
};

cairo_status_t readFromMemory(void* closure, unsigned char* out, unsigned int length)
{
    auto* cursor = static_cast<ReadCursor*>(closure);
    if (cursor->size - cursor->position < length)
        return CAIRO_STATUS_READ_ERROR;
    std::memcpy(out, cursor->data + cursor->position, length);
    cursor->position += length;
    return CAIRO_STATUS_SUCCESS;
}

// Memory lent to the decodings of one prepareAll on this thread: one piece, grown to the largest
// asked for, so that the pages touched by one decoding serve the next.
struct Scratch
{
    unsigned char* memory = nullptr;
    size_t size = 0;

    unsigned char* take(size_t wanted)
    {
        if (wanted > size)
        {
            std::free(memory);
            memory = static_cast<unsigned char*>(std::malloc(wanted));
            size = memory ? wanted : 0;
        }
        return memory;
    }
};
thread_local Scratch* scratch = nullptr;

// The PNG bytes as a cairo image: decoded by our own reader into memory the image then keeps (or
// into `lent` memory, which stays the lender's), or, for a file that reader declines, by cairo's
// (which then also decides whether it is readable).
cairo_surface_t* decodePng(const std::vector<unsigned char>& bytes, uint32 width, uint32 height,
                           Scratch* lent = nullptr)
{
    static cairo_user_data_key_t memoryKey;
    const int stride = cairo_format_stride_for_width(CAIRO_FORMAT_ARGB32, static_cast<int>(width));
    const size_t needed = PngDecoder::bufferSize(width, height);
    if (lent)
    {
        unsigned char* memory = lent->take(needed);
        if (memory && stride == static_cast<int>(width * 4) &&
            PngDecoder::decode(bytes.data(), bytes.size(), width, height, memory))
        {
            cairo_surface_t* image = cairo_image_surface_create_for_data(
                memory, CAIRO_FORMAT_ARGB32, static_cast<int>(width), static_cast<int>(height), stride);
            if (cairo_surface_status(image) == CAIRO_STATUS_SUCCESS)
                return image;
            cairo_surface_destroy(image);
        }
        ReadCursor cursor{bytes.data(), bytes.size(), 0};
        return cairo_image_surface_create_from_png_stream(readFromMemory, &cursor);
    }
    auto* memory = static_cast<unsigned char*>(std::malloc(needed));
    if (memory && stride == static_cast<int>(width * 4) &&
        PngDecoder::decode(bytes.data(), bytes.size(), width, height, memory))
    {
        // The room the decoding needed beyond the pixels is given back.
        if (auto* pixels = static_cast<unsigned char*>(std::realloc(memory, size_t{width} * 4 * height)))
            memory = pixels;
        cairo_surface_t* image = cairo_image_surface_create_for_data(
            memory, CAIRO_FORMAT_ARGB32, static_cast<int>(width), static_cast<int>(height), stride);
        if (cairo_surface_status(image) == CAIRO_STATUS_SUCCESS &&
            cairo_surface_set_user_data(image, &memoryKey, memory, std::free) == CAIRO_STATUS_SUCCESS)
            return image;
        cairo_surface_destroy(image);
    }
    std::free(memory);
    ReadCursor cursor{bytes.data(), bytes.size(), 0};
    return cairo_image_surface_create_from_png_stream(readFromMemory, &cursor);
}

} // namespace

CairoBitmap::CairoBitmap(uint32 w, uint32 h, double scale, std::vector<unsigned char> png, PngLoader loader)
    : pngData(std::move(png)), loadPng(std::move(loader)), width(w), height(h), scaleFactor(scale)
{
}

CairoBitmap::CairoBitmap(uint32 w, uint32 h, double scale) : scaleFactor(scale)
{
    surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, static_cast<int>(w), static_cast<int>(h));
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS)
    {
        cairo_surface_destroy(surface);
        surface = nullptr;
        return;
    }
    width = w;
    height = h;
}

CairoBitmap::~CairoBitmap()
{
    if (surface)
        cairo_surface_destroy(surface);
    if (scaledSurface)
        cairo_surface_destroy(scaledSurface);
}

bool CairoBitmap::isDecoded() const
{
    std::lock_guard<std::mutex> guard(lock);
    return surface != nullptr;
}

cairo_surface_t* CairoBitmap::getScaledSurface(double scale)
{
    std::lock_guard<std::mutex> guard(lock);
    if (scaledSurface && scaledFor == scale)
        return scaledSurface;
    if (scale <= 0.)
        return nullptr;
    const double w = std::ceil(width * scale), h = std::ceil(height * scale);
    if (w > kMaxDimension * 2. || h > kMaxDimension * 2. || w * h > static_cast<double>(kMaxPixels) * 4.)
        return nullptr;
    // The full-size pixels: those kept for drawing at the image's own size, or decoded just for
    // this and dropped again (the PNG bytes stay for the next time).
    cairo_surface_t* source = surface;
    const bool transient = !source;
    if (transient)
        source = decode(true);
    if (!source)
        return nullptr;
    cairo_surface_t* scaled = makeUnclearedImage(static_cast<int>(w), static_cast<int>(h));
    if (!scaled)
    {
        if (transient)
            cairo_surface_destroy(source);
        return nullptr;
    }
    // Every pixel is written (the operator replaces what is there), so the memory is not cleared
    // beforehand; only the last column and row, which the picture may cover in part, start
    // transparent, as the copy blends into them.
    const int stride = cairo_image_surface_get_stride(scaled);
    unsigned char* pixels = cairo_image_surface_get_data(scaled);
    for (int y = 0; y < static_cast<int>(h); ++y)
        std::memset(pixels + static_cast<size_t>(y) * stride + (static_cast<size_t>(w) - 1) * 4, 0, 4);
    std::memset(pixels + (static_cast<size_t>(h) - 1) * stride, 0, static_cast<size_t>(stride));
    cairo_surface_mark_dirty(scaled);
    cairo_t* cr = cairo_create(scaled);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_scale(cr, scale, scale);
    cairo_set_source_surface(cr, source, 0., 0.);
    // Between half and full size every source pixel still reaches the result through a bilinear
    // filter, which costs a fraction of the wider one that smaller scales and enlargements need.
    cairo_pattern_set_filter(cairo_get_source(cr),
                             scale >= 0.5 && scale < 1. ? CAIRO_FILTER_BILINEAR : CAIRO_FILTER_GOOD);
    cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);
    cairo_rectangle(cr, 0., 0., width, height);
    cairo_fill(cr);
    cairo_destroy(cr);
    if (transient)
        cairo_surface_destroy(source);
    if (scaledSurface)
        cairo_surface_destroy(scaledSurface);
    scaledSurface = scaled;
    scaledFor = scale;
    return scaledSurface;
}

cairo_surface_t* CairoBitmap::getSurface()
{
    std::lock_guard<std::mutex> guard(lock);
    if (surface || (pngData.empty() && !loadPng))
        return surface;
    surface = decode(false);
    // Kept decoded from now on: the bytes are no longer needed.
    pngData.clear();
    pngData.shrink_to_fit();
    return surface;
}

cairo_surface_t* CairoBitmap::decode(bool transient)
{
    // Bytes from the loader are for this decoding only.
    std::vector<unsigned char> loaded;
    if (pngData.empty() && loadPng)
        loaded = loadPng();
    const std::vector<unsigned char>& bytes = loaded.empty() ? pngData : loaded;
    if (bytes.empty())
    {
        loadPng = nullptr;
        return nullptr;
    }
    cairo_surface_t* decoded = decodePng(bytes, width, height, transient ? scratch : nullptr);
    countDecode();
    if (cairo_surface_status(decoded) != CAIRO_STATUS_SUCCESS ||
        static_cast<uint32>(cairo_image_surface_get_width(decoded)) != width ||
        static_cast<uint32>(cairo_image_surface_get_height(decoded)) != height)
    {
        cairo_surface_destroy(decoded);
        // Undecodable: forget the bytes so that we never try again; the size stays as the
        // header said, so layouts do not change, but nothing is drawn.
        pngData.clear();
        pngData.shrink_to_fit();
        loadPng = nullptr;
        return nullptr;
    }
    return decoded;
}

void CairoBitmap::prepareAll(const std::vector<std::pair<PlatformBitmapPtr, double>>& pictures)
{
    std::vector<std::pair<CairoBitmap*, double>> order;
    for (const auto& [picture, scale] : pictures)
        if (auto* bitmap = dynamic_cast<CairoBitmap*>(picture.get()))
            order.emplace_back(bitmap, scale);
    std::stable_sort(
        order.begin(), order.end(),
        [](const auto& a, const auto& b)
        { return uint64{a.first->width} * a.first->height > uint64{b.first->width} * b.first->height; });
    Scratch shared;
    Scratch* const outer = scratch;
    scratch = outer ? outer : &shared;
    for (const auto& [bitmap, scale] : order)
        bitmap->prepare(scale);
    scratch = outer;
    std::free(shared.memory);
}

void CairoBitmap::prepare(double scale)
{
    if (std::abs(scale - 1.) <= 1e-9)
        getSurface();
    else
        getScaledSurface(scale);
}

CColor CairoBitmap::getPixel(uint32 x, uint32 y)
{
    cairo_surface_t* image = getSurface();
    if (!image || x >= width || y >= height)
        return CColor(0, 0, 0, 0);
    cairo_surface_flush(image);
    const unsigned char* row =
        cairo_image_surface_get_data(image) + y * cairo_image_surface_get_stride(image);
    uint32 argb;
    std::memcpy(&argb, row + 4 * x, 4);
    const uint8 a = static_cast<uint8>(argb >> 24);
    if (a == 0)
        return CColor(0, 0, 0, 0);
    // Un-premultiply.
    auto channel = [a](uint32 value) { return static_cast<uint8>((value * 255 + a / 2) / a); };
    return CColor(channel((argb >> 16) & 0xff), channel((argb >> 8) & 0xff), channel(argb & 0xff), a);
}

bool CairoBitmap::setPixel(uint32 x, uint32 y, const CColor& color)
{
    cairo_surface_t* image = getSurface();
    if (!image || x >= width || y >= height)
        return false;
    std::lock_guard<std::mutex> guard(lock);
    if (scaledSurface)
    {
        cairo_surface_destroy(scaledSurface);
        scaledSurface = nullptr;
        scaledFor = 0.;
    }
    cairo_surface_flush(image);
    auto premultiply = [&](uint8 v) { return uint32{v} * color.alpha / 255; };
    const uint32 argb = (uint32{color.alpha} << 24) | (premultiply(color.red) << 16) |
                        (premultiply(color.green) << 8) | premultiply(color.blue);
    unsigned char* row = cairo_image_surface_get_data(image) + y * cairo_image_surface_get_stride(image);
    std::memcpy(row + 4 * x, &argb, 4);
    cairo_surface_mark_dirty_rectangle(image, static_cast<int>(x), static_cast<int>(y), 1, 1);
    return true;
}

std::vector<unsigned char> CairoBitmap::encodePNG()
{
    std::vector<unsigned char> bytes;
    cairo_surface_t* image = getSurface();
    if (!image)
        return bytes;
    cairo_surface_flush(image);
    const cairo_status_t status = cairo_surface_write_to_png_stream(
        image,
        [](void* closure, const unsigned char* chunk, unsigned int length)
        {
            auto* out = static_cast<std::vector<unsigned char>*>(closure);
            out->insert(out->end(), chunk, chunk + length);
            return CAIRO_STATUS_SUCCESS;
        },
        &bytes);
    if (status != CAIRO_STATUS_SUCCESS)
        bytes.clear();
    return bytes;
}

} // namespace VSTGUI
