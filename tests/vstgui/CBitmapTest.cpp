// Bitmaps: source offset and alpha, the double-resolution rendering chosen by the device scale,
// decoding on first draw, and bad picture data.
#include "CoreTestSupport.h"

#include "vstgui/lib/platform/cairo/CairoBitmap.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

namespace CoreTest
{
namespace
{

// 20 × 40: the upper half red, the lower half blue (a two-frame strip).
std::vector<uint8_t> twoFrames()
{
    // The colour function ignores x, so source rows 0 to 19 are red and rows 20 to 39 are blue;
    // each 20 × 20 half serves as one frame of the strip.
    return makePng(20, 40, [](int, int y) { return y < 20 ? kRedCColor : kBlueCColor; });
}

// draw(context, rect, offset) copies the source starting at the offset into the destination rect
// and crops it to that rect's size, so the offset chooses which frame shows and nothing spills
// past the rect.
TEST(CBitmapTest, SourceOffsetPicksTheFrameAndDrawingStaysInsideTheDestination)
{
    const auto png = twoFrames();
    auto bitmap = makeOwned<CBitmap>(png.data(), png.size());
    // Asserted first because every probe below assumes the full 20 × 40 strip was read.
    ASSERT_EQ(bitmap->getSize(), CPoint(20, 40));
    OffscreenFrame window(CRect(0, 0, 60, 60));
    // A transparent frame leaves undrawn pixels at alpha 0, which the last two probes rely on to
    // show that nothing was drawn there.
    window.frame()->setTransparency(true);
    window.frame()->addView(new FunctionView(
        CRect(0, 0, 60, 60),
        [&](CDrawContext* c, const CRect&)
        {
            bitmap->draw(c, CRect(0, 0, 20, 20), CPoint(0, 0));   // upper frame
            bitmap->draw(c, CRect(30, 0, 50, 20), CPoint(0, 20)); // lower frame
            bitmap->draw(c, CRect(0, 30, 20, 45), CPoint(0, 10)); // straddles: clipped to 15 rows
        }));
    window.render();
    // Third draw traced: destination rows 30 to 44 take source rows 10 to 24, so window row 30
    // shows source row 10 and window row 40 shows source row 20, which is the first blue row.
    EXPECT_EQ(window.pixel(10, 10), kRedCColor);
    EXPECT_EQ(window.pixel(19, 19), kRedCColor);
    EXPECT_EQ(window.pixel(40, 10), kBlueCColor);
    EXPECT_EQ(window.pixel(40, 19), kBlueCColor);
    EXPECT_EQ(window.pixel(10, 30), kRedCColor);  // source row 10
    EXPECT_EQ(window.pixel(10, 40), kBlueCColor); // source row 20
    EXPECT_EQ(window.pixel(10, 45).alpha, 0);     // outside the destination
    // x 25 lies in the gap between the first destination (x 0 to 20) and the second (x 30 to 50).
    EXPECT_EQ(window.pixel(25, 10).alpha, 0);
}

// A picture and its "#2x" rendering: the 1x one is green, the 2x one yellow, so the pixels tell
// which one was drawn.
struct TwoResolutions
{
    // The 1x picture is 10 × 10 and the 2x one is 20 × 20, so both cover the same 10 × 10 view
    // area once the scale factor of 2 passed to createFromPNG is taken into account.
    TwoResolutions()
    {
        const auto png1 = solidPng(10, 10, kGreenCColor);
        const auto png2 = solidPng(20, 20, kYellowCColor);
        bitmap = makeOwned<CBitmap>(png1.data(), png1.size());
        // addBitmap returns whether the extra rendering was accepted; a failure is reported in
        // each case that builds the pair, rather than surfacing later as a wrong colour.
        EXPECT_TRUE(bitmap->addBitmap(IPlatformBitmap::createFromPNG(png2.data(), png2.size(), 2.)));
    }
    SharedPointer<CBitmap> bitmap;
};

TEST(CBitmapTest, DoubleResolutionRenderingIsUsedWhenTheDeviceScaleIsAboveOne)
{
    struct Case
    {
        const char* name;
        double backingScale, zoom;
        CColor expected;
    };
    // The combined device scale is the backing scale times the frame zoom: 1.5, 2 and 2 pick the
    // yellow 2x rendering, while 1 and 0.75 keep the green 1x one.
    for (const Case& c :
         {Case{"zoom 1", 1., 1., kGreenCColor}, Case{"frame zoom 1.5", 1., 1.5, kYellowCColor},
          Case{"frame zoom 2", 1., 2., kYellowCColor}, Case{"backing scale 2", 2., 1., kYellowCColor},
          Case{"zoom 0.75", 1., 0.75, kGreenCColor}})
    {
        // Built anew for each case, so every case starts from freshly created pictures.
        TwoResolutions pictures;
        // The window is sized to the zoomed view, for example 15 × 15 at zoom 1.5, so the view
        // fills it.
        OffscreenFrame window(CRect(0, 0, 10 * c.zoom, 10 * c.zoom), c.backingScale);
        window.frame()->setTransform(CGraphicsTransform().scale(c.zoom, c.zoom));
        window.frame()->addView(new FunctionView(CRect(0, 0, 10, 10),
                                                 [&](CDrawContext* context, const CRect& r)
                                                 { pictures.bitmap->draw(context, r); }));
        window.render();
        // Only the centre pixel is probed, which lies well inside the picture whichever rendering
        // was scaled onto it.
        EXPECT_EQ(window.pixel(window.pixelWidth() / 2, window.pixelHeight() / 2), c.expected) << c.name;
        // Its size in view units is the 1x size whichever rendering is drawn.
        EXPECT_EQ(pictures.bitmap->getSize(), CPoint(10, 10)) << c.name;
    }
}

TEST(CBitmapTest, PicturesAreDecodedOnFirstDrawAndOnlyTheRenderingInUse)
{
    TwoResolutions pictures;
    // The decode counter is global and earlier tests have already raised it, so only the
    // difference from this starting value is checked.
    const auto decodedBefore = IPlatformBitmap::getDecodeCount();
    EXPECT_FALSE(pictures.bitmap->getPlatformBitmap()->isDecoded());
    OffscreenFrame window(CRect(0, 0, 40, 40));
    auto* view = new FunctionView(CRect(0, 0, 10, 10),
                                  [&](CDrawContext* c, const CRect& r) { pictures.bitmap->draw(c, r); });
    // A hidden view is never drawn, so the first render must not decode anything.
    view->setVisible(false);
    window.frame()->addView(view);
    window.render();
    EXPECT_EQ(IPlatformBitmap::getDecodeCount(), decodedBefore) << "nothing drawn, nothing decoded";

    view->setVisible(true);
    window.render();
    // A second full redraw draws the picture again, yet the counter rises by only one, so the
    // decoded pixels are kept between draws.
    window.renderAll();
    EXPECT_EQ(IPlatformBitmap::getDecodeCount(), decodedBefore + 1) << "decoded once, at the first draw";
    EXPECT_TRUE(pictures.bitmap->getBestPlatformBitmapForScaleFactor(1.)->isDecoded());
    // At zoom 1 the best rendering for scale 1 is the 1x picture; the 2x one is never asked for,
    // so it stays undecoded.
    EXPECT_FALSE(pictures.bitmap->getBestPlatformBitmapForScaleFactor(2.)->isDecoded())
        << "2x unused at zoom 1";
}

// Preparing pictures together lets the platform decode them into shared working memory: each
// still draws exactly what it draws when nothing was prepared, whether it is kept at its own size
// or only resampled, and whatever was decoded after it.
TEST(CBitmapTest, PicturesPreparedTogetherDrawWhatTheyDrawUnprepared)
{
    struct Picture
    {
        int width, height;
        double zoom;
    };
    // The zooms fall below 1, at 1 and above 1, and the odd sizes give scaled sizes such as 24 ×
    // 0.75 = 18 and 10 × 0.6 = 6.
    const Picture pictures[] = {{24, 60, 0.75}, {40, 30, 1.}, {64, 48, 0.75}, {10, 12, 0.6}, {30, 30, 1.5}};
    // Every channel varies with x, y and the seed, so no two pictures or neighbouring pixels
    // match; the casts wrap modulo 256, and alpha stays between 40 and 239 because (x * y) % 200
    // lies in 0 to 199.
    const auto pngOf = [](const Picture& p, int seed)
    {
        return makePng(p.width, p.height,
                       [seed](int x, int y)
                       {
                           return CColor(
                               static_cast<uint8_t>(x * 7 + seed), static_cast<uint8_t>(y * 5 + seed * 3),
                               static_cast<uint8_t>((x + y) * 11), static_cast<uint8_t>(40 + (x * y) % 200));
                       });
    };
    // Renders one bitmap alone at the given zoom and returns its pixels row by row, so two renders
    // can be compared index by index.
    const auto render = [](CBitmap& bitmap, double zoom)
    {
        const CPoint size = bitmap.getSize();
        // For example, 24 × 60 at zoom 0.75 gives an 18 × 45 window, and the transform scales the
        // view, which is laid out at the picture's own size, to fill it.
        OffscreenFrame window(CRect(0, 0, size.x * zoom, size.y * zoom));
        window.frame()->setTransparency(true);
        window.frame()->setTransform(CGraphicsTransform().scale(zoom, zoom));
        window.frame()->addView(new FunctionView(CRect(0, 0, size.x, size.y),
                                                 [&](CDrawContext* context, const CRect& r)
                                                 { bitmap.draw(context, r); }));
        window.render();
        std::vector<CColor> pixels;
        for (int y = 0; y < window.pixelHeight(); ++y)
            for (int x = 0; x < window.pixelWidth(); ++x)
                pixels.push_back(window.pixel(x, y));
        return pixels;
    };

    // Each picture is loaded twice from the same bytes: one copy is left to decode at its first
    // draw and the other is put through prepareAll, so any difference comes from preparing.
    std::vector<SharedPointer<CBitmap>> unprepared, prepared;
    // Each job entry pairs a platform bitmap with the zoom it will be drawn at.
    std::vector<std::pair<PlatformBitmapPtr, double>> job;
    int seed = 0;
    for (const Picture& p : pictures)
    {
        // The pre-increment gives seeds 1 to 5.
        const auto png = pngOf(p, ++seed);
        unprepared.push_back(makeOwned<CBitmap>(png.data(), png.size()));
        prepared.push_back(makeOwned<CBitmap>(png.data(), png.size()));
        job.emplace_back(prepared.back()->getPlatformBitmap(), p.zoom);
    }
    const auto decodedBefore = IPlatformBitmap::getDecodeCount();
    IPlatformBitmap::prepareAll(job);
    // prepareAll decodes each picture exactly once.
    EXPECT_EQ(IPlatformBitmap::getDecodeCount(), decodedBefore + std::size(pictures));
    for (std::size_t i = 0; i < std::size(pictures); ++i)
        EXPECT_EQ(prepared[i]->getPlatformBitmap()->isDecoded(), pictures[i].zoom == 1.)
            << "only the pictures drawn at their own size keep their full-size pixels";
    for (std::size_t i = 0; i < std::size(pictures); ++i)
    {
        // Both copies are rendered at the picture's own zoom and compared exactly, with no
        // tolerance.
        const auto want = render(*unprepared[i], pictures[i].zoom);
        const auto got = render(*prepared[i], pictures[i].zoom);
        ASSERT_EQ(got.size(), want.size());
        int differing = 0;
        for (std::size_t k = 0; k < got.size(); ++k)
            differing += got[k] != want[k];
        EXPECT_EQ(differing, 0) << "picture " << i;
    }
}

// A zoomed picture is drawn from a resampled copy made without clearing its memory first: it
// holds, bit for bit, what cairo gives filling the picture's scaled rectangle into a cleared
// image, also in the last column and row, which sizes that do not scale to whole pixels cover in
// part.
TEST(CBitmapTest, TheResampledCopyIsCairosPlainResampling)
{
    struct Case
    {
        int width, height;
        double zoom;
    };
    // Sizes and zooms chosen so most scaled sizes are not whole, e.g. 37 × 0.75 = 27.75, and
    // include enlargement (1.5) and strong reduction (0.3).
    for (const Case& c : {Case{37, 23, 0.75}, Case{40, 40, 0.75}, Case{33, 17, 0.65}, Case{21, 30, 0.85},
                          Case{19, 11, 1.5}, Case{50, 41, 0.3}})
    {
        const auto png = makePng(c.width, c.height,
                                 [](int x, int y)
                                 {
                                     return CColor(static_cast<uint8_t>(x * 13), static_cast<uint8_t>(y * 17),
                                                   static_cast<uint8_t>(x * y),
                                                   static_cast<uint8_t>(30 + (x + 3 * y) % 220));
                                 });
        const auto platformBitmap = IPlatformBitmap::createFromPNG(png.data(), png.size());
        // The check reads cairo surfaces directly, so it needs the cairo implementation; the test
        // stops if the platform bitmap is another type.
        auto* bitmap = dynamic_cast<CairoBitmap*>(platformBitmap.get());
        ASSERT_NE(bitmap, nullptr);
        cairo_surface_t* picture = bitmap->getSurface();
        // Rounding up keeps the partly covered last column and row: 37 × 23 at 0.75 gives 27.75 ×
        // 17.25, so w = 28 and h = 18.
        const int w = static_cast<int>(std::ceil(c.width * c.zoom)),
                  h = static_cast<int>(std::ceil(c.height * c.zoom));
        // cairo creates image surfaces with their memory cleared, which gives the cleared image
        // the reference is drawn into.
        cairo_surface_t* expected = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
        cairo_t* cr = cairo_create(expected);
        cairo_scale(cr, c.zoom, c.zoom);
        cairo_set_source_surface(cr, picture, 0., 0.);
        // Bilinear filtering is used for zooms from 0.5 up to below 1 (0.75, 0.65 and 0.85 here);
        // 1.5 and 0.3 use CAIRO_FILTER_GOOD.
        cairo_pattern_set_filter(cairo_get_source(cr),
                                 c.zoom >= 0.5 && c.zoom < 1. ? CAIRO_FILTER_BILINEAR : CAIRO_FILTER_GOOD);
        // Padding repeats the edge pixels past the picture's border, so samples near the last
        // column and row do not blend with transparency.
        cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);
        // Filling the picture's own rectangle, which is scaled by the transform, gives the last
        // column and row only partial coverage when the scaled size is not whole.
        cairo_rectangle(cr, 0., 0., c.width, c.height);
        cairo_fill(cr);
        cairo_destroy(cr);
        // Flushed so that pending drawing reaches the memory that is read directly below.
        cairo_surface_flush(expected);

        cairo_surface_t* scaled = bitmap->getScaledSurface(c.zoom);
        ASSERT_NE(scaled, nullptr);
        // The sizes must match before rows are compared byte by byte.
        ASSERT_EQ(cairo_image_surface_get_width(scaled), w);
        ASSERT_EQ(cairo_image_surface_get_height(scaled), h);
        int differing = 0;
        // Rows are addressed through each surface's own stride, which can include padding, and
        // only w × 4 bytes are compared because ARGB32 has four bytes per pixel; the count is of
        // rows that differ.
        for (int y = 0; y < h; ++y)
            differing +=
                std::memcmp(cairo_image_surface_get_data(scaled) + y * cairo_image_surface_get_stride(scaled),
                            cairo_image_surface_get_data(expected) +
                                y * cairo_image_surface_get_stride(expected),
                            static_cast<std::size_t>(w) * 4) != 0;
        EXPECT_EQ(differing, 0) << "rows differing, " << c.width << " x " << c.height << " at " << c.zoom;
        cairo_surface_destroy(expected);
    }
}

TEST(CBitmapTest, BadPictureDataGivesAnEmptyBitmapThatDrawsNothing)
{
    // A valid 8 × 8 PNG from which the bad variants are derived.
    auto valid = solidPng(8, 8, kRedCColor);
    auto hugeClaim = valid; // IHDR width/height at bytes 16..23: claim 100000 × 100000
    for (int i : {16, 20})
    {
        hugeClaim[i] = 0x00;
        hugeClaim[i + 1] = 0x01;
        hugeClaim[i + 2] = 0x86;
        hugeClaim[i + 3] = 0xA0;
    }
    // The first 40 bytes keep the header, so the size can still be read while the pixels cannot.
    auto truncated = std::vector<uint8_t>(valid.begin(), valid.begin() + 40);
    auto corruptData = valid;
    // Bytes from 41 up to 12 before the end are scrambled; the header and the last 12 bytes keep
    // their values, so the size is read but decoding fails.
    for (size_t i = 41; i < corruptData.size() - 12; ++i)
        corruptData[i] ^= 0x5a;
    struct Case
    {
        const char* name;
        std::vector<uint8_t> bytes;
        bool headerSize; // the size is read from the header before decoding
    };
    // Empty data, data that is not a PNG and an oversized claim give width 0; truncated and
    // corrupt data still report the header's width of 8.
    for (const Case& c :
         {Case{"empty", {}, false}, Case{"not a PNG", {'G', 'I', 'F', '8', '9', 'a', 0, 0}, false},
          Case{"huge size claimed", hugeClaim, false}, Case{"truncated", truncated, true},
          Case{"corrupt pixel data", corruptData, true}})
    {
        auto bitmap = makeOwned<CBitmap>(c.bytes.data(), c.bytes.size());
        EXPECT_EQ(bitmap->getWidth(), c.headerSize ? 8. : 0.) << c.name;
        OffscreenFrame window(CRect(0, 0, 10, 10));
        window.frame()->setTransparency(true);
        window.frame()->addView(new FunctionView(
            CRect(0, 0, 10, 10),
            [&](CDrawContext* context, const CRect& r)
            {
                bitmap->draw(context, r);
                bitmap->draw(context, r); // a failed decode is not retried, and nothing breaks
            }));
        window.render();
        // Alpha 0 at the centre shows that neither draw call left any pixels.
        EXPECT_EQ(window.pixel(4, 4).alpha, 0) << c.name;
    }
}

TEST(CBitmapTest, BitmapsAreSharedByReferenceAndLiveWhileAViewHoldsThem)
{
    const auto png = solidPng(4, 4, kRedCColor);
    // Created with new and not makeOwned, so this test holds the first reference itself.
    auto* bitmap = new CBitmap(png.data(), png.size());
    {
        auto view = makeOwned<CView>(CRect(0, 0, 4, 4));
        // Setting the background takes a second reference, which is why the count is 2.
        view->setBackground(bitmap);
        EXPECT_EQ(bitmap->getNbReference(), 2);
        bitmap->forget(); // the view's reference keeps it alive
        // When the block ends, the view releases its own reference to the bitmap.
        EXPECT_EQ(view->getBackground()->getWidth(), 4.);
    }
}

} // namespace
} // namespace CoreTest
