// pngcompare WINDOWS.png LINUX.png DIFFERENCE.png: the Windows editor's picture held against the
// Linux editor's. Both must have the same size; prints the share of pixels whose three
// channels all lie within 16 levels of the other picture's, and writes a difference picture (each
// channel's absolute difference, times four, on black). Exit code 0 only when the sizes are right
// and at least 97 % of the pixels agree.

#include <cairo.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace
{

// A pixel agrees when its largest channel difference is at most this many levels: differences of
// 10, 16 and 3 agree, but 17 in any one channel does not.
constexpr int kTolerance = 16;
// Compared with >=, so a share of exactly 0.97 still passes.
constexpr double kRequiredShare = 0.97;

// Loads a PNG and redraws it onto a fresh RGB24 surface, so both inputs are read in one pixel
// layout. When reading fails, surface stays null and width and height stay 0.
struct Picture
{
    cairo_surface_t* surface = nullptr;
    int width = 0;
    int height = 0;

    explicit Picture(const char* path)
    {
        // On failure cairo hands back an error surface rather than null, so the status is checked
        // and the surface is still destroyed.
        cairo_surface_t* read = cairo_image_surface_create_from_png(path);
        if (cairo_surface_status(read) != CAIRO_STATUS_SUCCESS)
        {
            cairo_surface_destroy(read);
            return;
        }
        width = cairo_image_surface_get_width(read);
        height = cairo_image_surface_get_height(read);
        // One format for both, whatever the files held.
        surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
        cairo_t* cr = cairo_create(surface);
        cairo_set_source_surface(cr, read, 0, 0);
        // SOURCE copies the file's pixels onto the new surface instead of blending them with what
        // it already holds.
        cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
        cairo_paint(cr);
        cairo_destroy(cr);
        cairo_surface_destroy(read);
        // Flushed so the raw pixel data read by at() is complete.
        cairo_surface_flush(surface);
    }
    ~Picture()
    {
        if (surface)
            cairo_surface_destroy(surface);
    }
    // The destructor owns the surface, so a copy would destroy it twice.
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;

    // RGB24 keeps each pixel as one native 32-bit word with red in bits 16–23, green in 8–15 and
    // blue in 0–7. Rows can be padded, so y is stepped by the stride, not by width*4. Needs a
    // loaded surface and coordinates inside it.
    std::uint32_t at(int x, int y) const
    {
        const auto* row = cairo_image_surface_get_data(surface) +
                          static_cast<std::ptrdiff_t>(y) * cairo_image_surface_get_stride(surface);
        return reinterpret_cast<const std::uint32_t*>(row)[x];
    }
};

// Takes one 8-bit channel out of a pixel word: 0x00A01020 with shift 8 gives 0x10, which is 16.
int channel(std::uint32_t pixel, int shift)
{
    return static_cast<int>((pixel >> shift) & 0xff);
}

} // namespace

int main(int argc, char** argv)
{
    // Exit code 2 is kept for wrong usage; every comparison failure returns 1.
    if (argc != 4)
    {
        std::fprintf(stderr, "usage: pngcompare WINDOWS.png LINUX.png DIFFERENCE.png\n");
        return 2;
    }
    const Picture windows(argv[1]);
    const Picture reference(argv[2]);
    if (!windows.surface || !reference.surface)
    {
        std::printf("cannot read %s\n", !windows.surface ? argv[1] : argv[2]);
        return 1;
    }
    if (windows.width != reference.width || windows.height != reference.height)
    {
        std::printf("sizes differ: Windows %d x %d, Linux %d x %d\n", windows.width, windows.height,
                    reference.width, reference.height);
        return 1;
    }
    const int width = reference.width;
    const int height = reference.height;
    // Every pixel is written in the loop below, so the surface's initial content never shows.
    cairo_surface_t* difference = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    unsigned char* out = cairo_image_surface_get_data(difference);
    const int stride = cairo_image_surface_get_stride(difference);
    long agreeing = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
        {
            const std::uint32_t a = windows.at(x, y);
            const std::uint32_t b = reference.at(x, y);
            int worst = 0;
            std::uint32_t shown = 0;
            // The shifts select red, green and blue in turn.
            for (int shift : {16, 8, 0})
            {
                const int d = std::abs(channel(a, shift) - channel(b, shift));
                worst = std::max(worst, d);
                // The difference is scaled by four and capped: d = 40 shows as 160, and d = 70
                // would give 280, so it shows as 255.
                shown |= static_cast<std::uint32_t>(std::min(255, d * 4)) << shift;
            }
            // The bool adds 1 only when the worst channel is within tolerance.
            agreeing += worst <= kTolerance;
            reinterpret_cast<std::uint32_t*>(out + static_cast<std::ptrdiff_t>(y) * stride)[x] = shown;
        }
    // Cairo must be told about the direct writes to the data before it encodes the PNG.
    cairo_surface_mark_dirty(difference);
    const cairo_status_t written = cairo_surface_write_to_png(difference, argv[3]);
    cairo_surface_destroy(difference);
    // For 100 x 100 pixels with 9700 agreeing, share is 0.97, which passes.
    const double share = static_cast<double>(agreeing) / (static_cast<double>(width) * height);
    std::printf("%d x %d, %.2f %% of pixels within %d levels\n", width, height, 100.0 * share, kTolerance);
    // The percentage is printed first, but a failed write still makes the run fail whatever the
    // share.
    if (written != CAIRO_STATUS_SUCCESS)
    {
        std::printf("cannot write %s\n", argv[3]);
        return 1;
    }
    return share >= kRequiredShare ? 0 : 1;
}
