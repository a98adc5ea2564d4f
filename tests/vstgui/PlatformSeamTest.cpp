// The toolkit reaches its platform only through the registered platform factory: a factory of
// a test's own sees every picture, font, timer and primitive, with the transform, clip and
// alpha the drawing context worked out. And drawing into a picture through the toolkit alone.
#include "CoreTestSupport.h"

#include "vstgui/lib/CBitmap.h"
#include "vstgui/lib/CNewFileSelector.h"
#include "vstgui/lib/CVSTGUITimer.h"
#include "vstgui/lib/platform/IPlatformFactory.h"

#include <gtest/gtest.h>

namespace CoreTest
{
namespace
{

// One primitive as the platform received it.
struct Call
{
    // The primitive's method name as RecordingContext writes it.
    std::string name;
    // A copy of the state at the moment of the call, so later changes to the context's state do
    // not alter the log.
    IPlatformGraphicsContext::DrawState state;
};

// Passes every primitive on to the built-in platform's context, writing it down first.
class RecordingContext : public IPlatformGraphicsContext
{
public:
    // `log` is held by reference, so the vector (the factory's `calls`) must outlive every context
    // made from it.
    RecordingContext(SharedPointer<IPlatformGraphicsContext> innerContext, std::vector<Call>& callLog)
        : inner(std::move(innerContext)), log(callLog)
    {
    }

    void strokeLines(const DrawState& s, const LineList& l, const CColor& c, const LineSettings& ls) override
    {
        // Each override logs first and then forwards with identical arguments, so the pixels are
        // the built-in platform's own and the order of the log is the order of the calls.
        log.push_back({"strokeLines", s});
        inner->strokeLines(s, l, c, ls);
    }
    void drawPolygon(const DrawState& s, const PointList& p, const CColor* f, const CColor* k,
                     const LineSettings& ls) override
    {
        log.push_back({"drawPolygon", s});
        inner->drawPolygon(s, p, f, k, ls);
    }
    void fillRect(const DrawState& s, const CRect& r, const CColor& c) override
    {
        log.push_back({"fillRect", s});
        inner->fillRect(s, r, c);
    }
    void strokeRect(const DrawState& s, const CRect& r, const CColor& c, const LineSettings& ls) override
    {
        log.push_back({"strokeRect", s});
        inner->strokeRect(s, r, c, ls);
    }
    void clearRect(const DrawState& s, const CRect& r) override
    {
        log.push_back({"clearRect", s});
        inner->clearRect(s, r);
    }
    void fillPath(const DrawState& s, const CGraphicsPath& p, bool e, const CColor& c,
                  const CGraphicsTransform* t) override
    {
        log.push_back({"fillPath", s});
        inner->fillPath(s, p, e, c, t);
    }
    void strokePath(const DrawState& s, const CGraphicsPath& p, const CColor& c, const LineSettings& ls,
                    const CGraphicsTransform* t) override
    {
        log.push_back({"strokePath", s});
        inner->strokePath(s, p, c, ls, t);
    }
    void fillLinearGradient(const DrawState& s, const CGraphicsPath& p, const CGradient& g, const CPoint& a,
                            const CPoint& b, bool e, const CGraphicsTransform* t) override
    {
        log.push_back({"fillLinearGradient", s});
        inner->fillLinearGradient(s, p, g, a, b, e, t);
    }
    bool drawBitmap(const DrawState& s, IPlatformBitmap& b, const CRect& d, const CPoint& o, float a,
                    BitmapInterpolationQuality q) override
    {
        log.push_back({"drawBitmap", s});
        // The inner result is passed back so that callers still see drawing failures.
        return inner->drawBitmap(s, b, d, o, a, q);
    }
    void drawString(const DrawState& s, const IPlatformFont& f, std::string_view t, const CPoint& p,
                    const CColor& c, bool a) override
    {
        log.push_back({"drawString", s});
        inner->drawString(s, f, t, p, c, a);
    }

private:
    SharedPointer<IPlatformGraphicsContext> inner;
    std::vector<Call>& log;
};

// The built-in platform with every creation counted and every drawing context recorded.
class RecordingFactory : public IPlatformFactory
{
public:
    // The factory's methods are const, which is why the counters and the call log are mutable.
    PlatformBitmapPtr createBitmap(uint32 w, uint32 h, double s, std::vector<unsigned char> png,
                                   IPlatformBitmap::PngLoader load) const override
    {
        // Counted whether or not the inner factory succeeds.
        ++bitmaps;
        return inner->createBitmap(w, h, s, std::move(png), std::move(load));
    }
    PlatformBitmapPtr createBlankBitmap(uint32 w, uint32 h, double s) const override
    {
        ++bitmaps;
        return inner->createBlankBitmap(w, h, s);
    }
    SharedPointer<IPlatformGraphicsContext>
    createBitmapContext(const PlatformBitmapPtr& bitmap) const override
    {
        // Bitmap contexts are wrapped but not counted, and a null inner context stays null instead
        // of getting a wrapper.
        auto context = inner->createBitmapContext(bitmap);
        return context ? makeOwned<RecordingContext>(context, calls) : nullptr;
    }
    std::unique_ptr<IPlatformFont> createFont(const UTF8String& family, CCoord size,
                                              int32 style) const override
    {
        ++fonts;
        return inner->createFont(family, size, style);
    }
    SharedPointer<IPlatformTimer> createTimer(IPlatformTimerCallback* callback) const override
    {
        ++timers;
        return inner->createTimer(callback);
    }
    // The platform type is forwarded without being counted or recorded.
    PlatformType getNativePlatformType() const override { return inner->getNativePlatformType(); }
    CNewFileSelector* createFileSelector(CFrame* parent, int32 style) const override
    {
        ++fileSelectors;
        return inner->createFileSelector(parent, style);
    }

    // The built-in factory does the real work behind every counted or recorded call.
    std::unique_ptr<IPlatformFactory> inner{createBuiltInPlatformFactory()};
    mutable std::vector<Call> calls;
    mutable int bitmaps{0}, fonts{0}, timers{0}, fileSelectors{0};
};

class PlatformSeam : public ::testing::Test
{
protected:
    // Ownership goes to setPlatformFactory, and `factory` keeps a raw pointer so the tests can
    // read the counters. The destructor registers nullptr so that later tests do not find this
    // factory.
    PlatformSeam()
    {
        auto owned = std::make_unique<RecordingFactory>();
        factory = owned.get();
        setPlatformFactory(std::move(owned));
    }
    ~PlatformSeam() override { setPlatformFactory(nullptr); }
    RecordingFactory* factory;
};

TEST_F(PlatformSeam, EveryPrimitivePictureFontAndTimerGoesThroughTheRegisteredFactory)
{
    // solidPng already goes through the registered factory, so the count is taken after it and
    // only the later creations are compared.
    const auto png = solidPng(8, 8, CColor(0, 0, 255, 255));
    const int bitmapsBefore = factory->bitmaps; // making the PNG used one
    auto picture = makeOwned<CBitmap>(png.data(), png.size());
    auto font = makeOwned<CFontDesc>("DejaVu Sans", 17);
    const CRect viewRect(10, 20, 50, 60);
    // The frame renders at scale 2, so device pixels are twice the view coordinates.
    OffscreenFrame window(CRect(0, 0, 100, 100), 2.);
    window.frame()->setTransparency(true);
    auto* view = new FunctionView(
        viewRect,
        [&](CDrawContext* context, const CRect& r)
        {
            // Every primitive below must carry this alpha in its DrawState. The context passes it
            // through instead of blending it in itself.
            context->setGlobalAlpha(0.5f);
            context->setFillColor(CColor(255, 0, 0, 255));
            context->setFrameColor(CColor(0, 255, 0, 255));
            // Filled and stroked gives two calls, fillRect then strokeRect, as the expected list
            // shows.
            context->drawRect(r, kDrawFilledAndStroked);
            context->drawLine(r.getTopLeft(), r.getBottomRight());
            context->drawPolygon({r.getTopLeft(), r.getTopRight(), r.getBottomLeft()}, kDrawFilled);
            // The ellipse reaches the platform as a stroked path (strokePath).
            context->drawEllipse(r, kDrawStroked);
            context->drawBitmap(picture, CRect(r.left, r.top, r.left + 8, r.top + 8));
            context->setFont(font);
            context->drawString("Gain", r);
        });
    window.frame()->addView(view);
    window.render();

    // The view's primitives, each with the view's rectangle in device pixels as its clip (the
    // frame's own clearing and background come before, clipped to the whole image).
    const CRect viewClip(20, 40, 100, 120);
    std::vector<std::string> names;
    for (const Call& call : factory->calls)
    {
        if (call.state.clip != viewClip)
            continue;
        names.push_back(call.name);
        SCOPED_TRACE(call.name);
        EXPECT_FLOAT_EQ(call.state.globalAlpha, 0.5f);
        // The recorded transform must carry the scale: the view's top-left (10, 20) goes to (20,
        // 40).
        EXPECT_EQ(call.state.transform.transform(CPoint(viewRect.left, viewRect.top)), CPoint(20, 40));
    }
    const std::vector<std::string> expected = {"fillRect",   "strokeRect", "strokeLines", "drawPolygon",
                                               "strokePath", "drawBitmap", "drawString"};
    EXPECT_EQ(names, expected);
    const CColor inside = window.pixel(30, 60);
    EXPECT_TRUE(inside.red > 200 && inside.green < 50)
        << describe(inside) << ": drawn through the recorded context";
    // The frame's own image is a second bitmap next to the picture, so the count rises by 2.
    EXPECT_EQ(factory->bitmaps, bitmapsBefore + 2) << "the picture and the frame's image";
    EXPECT_EQ(factory->fonts, 1) << "one font, made when first drawn with";

    // Making a timer and a file selector must each reach the factory exactly once.
    CVSTGUITimer timer([](CVSTGUITimer*) {}, 10, true);
    EXPECT_EQ(factory->timers, 1);
    auto selector = owned(CNewFileSelector::create(nullptr));
    EXPECT_EQ(factory->fileSelectors, 1);
}

TEST(PlatformBitmapDrawing, TheToolkitDrawsIntoAPictureAndReadsItBack)
{
    // A 6 × 4 picture, empty before drawing.
    auto image = IPlatformBitmap::createBlank(6, 4);
    auto context = CDrawContext::createForBitmap(image);
    ASSERT_TRUE(context);
    context->setFillColor(CColor(10, 200, 30, 255));
    // The rectangle's right and bottom edges are not filled: pixels 1–2 in x and y are painted,
    // and (3, 1) stays transparent.
    context->drawRect(CRect(1, 1, 3, 3), kDrawFilled);
    // The context is released before any pixel is read, so the reads see the picture after drawing
    // is over.
    context = nullptr;

    const struct
    {
        uint32 x, y;
        CColor expected;
    } probes[] = {{1, 1, CColor(10, 200, 30, 255)},
                  {2, 2, CColor(10, 200, 30, 255)},
                  {0, 0, CColor(0, 0, 0, 0)},
                  {3, 1, CColor(0, 0, 0, 0)},
                  {99, 0, CColor(0, 0, 0, 0)}};
    // Read from the image itself, and again after a PNG round trip as a CBitmap is made.
    const auto png = image->encodePNG();
    // The PNG is decoded again, so the same probes also check that encode and decode lose nothing.
    auto again = IPlatformBitmap::createFromPNG(png.data(), png.size());
    for (const auto& probe : probes)
    {
        EXPECT_EQ(image->getPixel(probe.x, probe.y), probe.expected) << probe.x << "," << probe.y;
        EXPECT_EQ(again->getPixel(probe.x, probe.y), probe.expected)
            << probe.x << "," << probe.y << " after PNG";
    }
}

TEST(PlatformBitmapDrawing, PicturesBeyondTheLimitsAreEmptyAndCannotBeDrawnInto)
{
    // Each case breaks a limit: one side over kMaxDimension, both sides at the limit (too many
    // pixels in all), a zero side, or a lazy picture with no loader.
    const uint32 max = IPlatformBitmap::kMaxDimension;
    const struct
    {
        const char* name;
        PlatformBitmapPtr bitmap;
    } cases[] = {
        {"blank, too wide", IPlatformBitmap::createBlank(max + 1, 1)},
        {"blank, too many pixels", IPlatformBitmap::createBlank(max, max)},
        {"blank, no pixels", IPlatformBitmap::createBlank(0, 5)},
        {"lazy, too tall",
         IPlatformBitmap::createLazy(1, max + 1, 1., [] { return std::vector<unsigned char>(); })},
        {"lazy, no loader", IPlatformBitmap::createLazy(4, 4, 1., nullptr)},
    };
    // Every such picture must report empty, refuse a drawing context and encode to no bytes.
    for (const auto& c : cases)
    {
        EXPECT_TRUE(c.bitmap->isEmpty()) << c.name;
        EXPECT_FALSE(CDrawContext::createForBitmap(c.bitmap)) << c.name;
        EXPECT_TRUE(c.bitmap->encodePNG().empty()) << c.name;
    }
}

} // namespace
} // namespace CoreTest
