// Decoding each picture of the product's description: cairo's PNG reader (libpng and zlib, the
// baseline) against ours (libdeflate, straight into the image's memory), the same pixels either way.
#include "vstgui/lib/platform/PngDecoder.h"
#include "vstgui/lib/platform/cairo/CairoBitmap.h"
#include "vstgui/uidescription/Base64Decoder.h"
#include "vstgui/uidescription/UIValueSyntax.h"

#include <benchmark/benchmark.h>
#include <cairo.h>
#include <pugixml.hpp>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace
{

// One embedded picture of the description: its decoded PNG bytes and the pixel size read from the
// PNG header, so both decoders get the same input and the same item count.
struct Picture
{
    std::string name;
    std::vector<std::uint8_t> png;
    std::uint32_t width = 0, height = 0;
};

// Reads four bytes as a most-significant-first unsigned number, the byte order PNG uses for its
// header fields; the caller must provide four readable bytes.
std::uint32_t bigEndian32(const std::uint8_t* p)
{
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}

const std::vector<Picture>& pictures()
{
    // Built once, on the first call, and shared by every registration below; an unreadable
    // description leaves the list empty, so no benchmark is registered.
    static const std::vector<Picture> all = []
    {
        std::vector<Picture> found;
        pugi::xml_document document;
        if (!document.load_file(MT_GUI_DESCRIPTION_PATH))
            return found;
        for (const auto bitmap : document.child("vstgui-ui-description").child("bitmaps").children("bitmap"))
        {
            auto png =
                VSTGUI::Base64Decoder::decode(VSTGUI::UIValueSyntax::compactText(bitmap.child_value("data")));
            // Width and height sit at bytes 16 and 20, after the 8-byte signature and the IHDR
            // chunk's length and type, so 24 bytes are needed before reading them; undecodable
            // data or a shorter blob is skipped.
            if (!png || png->size() < 24)
                continue;
            found.push_back({bitmap.attribute("name").value(), *png, bigEndian32(png->data() + 16),
                             bigEndian32(png->data() + 20)});
        }
        return found;
    }();
    return all;
}

void byCairo(benchmark::State& state, const Picture& picture)
{
    // Read position within the picture's bytes, handed to cairo as the stream's closure.
    struct Cursor
    {
        const std::vector<std::uint8_t>& bytes;
        std::size_t at;
    };
    for (auto _ : state)
    {
        Cursor cursor{picture.png, 0};
        cairo_surface_t* surface = cairo_image_surface_create_from_png_stream(
            [](void* closure, unsigned char* out, unsigned int length)
            {
                auto* c = static_cast<Cursor*>(closure);
                // Compared as a remaining count rather than as at + length > size; at never passes
                // size, so the subtraction cannot wrap, and a request past the end fails the read
                // instead of copying beyond the buffer.
                if (c->bytes.size() - c->at < length)
                    return CAIRO_STATUS_READ_ERROR;
                std::memcpy(out, c->bytes.data() + c->at, length);
                c->at += length;
                return CAIRO_STATUS_SUCCESS;
            },
            &cursor);
        benchmark::DoNotOptimize(cairo_image_surface_get_data(surface));
        cairo_surface_destroy(surface);
    }
    // One item per pixel, so the reported rate is pixels per second and the two decoders compare
    // directly.
    state.SetItemsProcessed(state.iterations() * picture.width * picture.height);
}

void byOurs(benchmark::State& state, const Picture& picture)
{
    for (auto _ : state)
    {
        // Allocated and freed inside each iteration, as the cairo case creates and destroys a
        // surface for each decode.
        auto* memory = static_cast<std::uint8_t*>(
            std::malloc(VSTGUI::PngDecoder::bufferSize(picture.width, picture.height)));
        if (!VSTGUI::PngDecoder::decode(picture.png.data(), picture.png.size(), picture.width, picture.height,
                                        memory))
            state.SkipWithError("declined");
        benchmark::DoNotOptimize(memory);
        std::free(memory);
    }
    state.SetItemsProcessed(state.iterations() * picture.width * picture.height);
}

// What a "#2x" picture costs at zoom 1.5 beyond decoding: resampling it to three quarters.
void resampled(benchmark::State& state, const Picture& picture)
{
    // Decoded once, outside the timed loop, with scale factor 2, so only the resampling is timed.
    auto picked = VSTGUI::IPlatformBitmap::createFromPNG(picture.png.data(), picture.png.size(), 2.);
    auto* bitmap = dynamic_cast<VSTGUI::CairoBitmap*>(picked.get());
    if (!bitmap || !bitmap->getSurface())
        state.SkipWithError("does not decode");
    int turn = 0;
    for (auto _ : state)
        // A scale a hair different each time, so that each iteration resamples.
        benchmark::DoNotOptimize(bitmap->getScaledSurface(0.75 - 1e-9 * (++turn % 2)));
    state.SetItemsProcessed(state.iterations() * picture.width * picture.height);
}

const bool registered = []
{
    for (const Picture& picture : pictures())
    {
        // Example: the 96 × 6048 strip has 580,608 pixels and is measured; anything under 100,000
        // pixels is left out.
        if (picture.width * picture.height < 100000)
            continue; // the small ones cost next to nothing either way
        benchmark::RegisterBenchmark(("decodePicture/cairo/" + picture.name).c_str(), byCairo, picture)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("decodePicture/ours/" + picture.name).c_str(), byOurs, picture)
            ->Unit(benchmark::kMillisecond);
        // Only pictures whose name ends in "#2x" also get the resampling benchmark.
        if (picture.name.ends_with("#2x"))
            benchmark::RegisterBenchmark(("resamplePicture/0.75/" + picture.name).c_str(), resampled, picture)
                ->Unit(benchmark::kMillisecond);
    }
    return true;
}();

} // namespace
