// Drawing primitives, clipping, transforms, global alpha and text placement, checked as pixels
// of an offscreen frame.
#include "CoreTestSupport.h"

#include "vstgui/lib/CGradient.h"
#include "vstgui/lib/platform/IPlatformFont.h"

#include <gtest/gtest.h>

#include <climits>

namespace CoreTest
{
namespace
{

// The colour that untouched pixels of a transparent frame read back as.
constexpr CColor kClear(0, 0, 0, 0);

// One pixel position in frame pixels and the colour expected there.
struct Probe
{
    int x, y;
    CColor expected;
};

struct PrimitiveCase
{
    const char* name;
    FunctionView::DrawFunc draw;
    std::vector<Probe> probes;
};

// Renders `draw` alone on a transparent 100 × 100 frame.
class Canvas
{
public:
    // The window is 100 × zoom pixels wide and the transform scales the 100 × 100 view to fill it;
    // rendering in the constructor means the pixels can be read as soon as the Canvas exists.
    explicit Canvas(FunctionView::DrawFunc draw, double zoom = 1.)
        : window(CRect(0, 0, 100 * zoom, 100 * zoom))
    {
        window.frame()->setTransparency(true);
        window.frame()->setTransform(CGraphicsTransform().scale(zoom, zoom));
        view = new FunctionView(CRect(0, 0, 100, 100), std::move(draw));
        window.frame()->addView(view);
        window.render();
    }
    OffscreenFrame window;
    FunctionView* view;
};

TEST(CDrawContextTest, PrimitivesLandOnTheExpectedPixels)
{
    const CColor red = kRedCColor, blue = kBlueCColor, green = kGreenCColor;
    const std::vector<PrimitiveCase> cases = {
        {"filled rect, aliased",
         [&](CDrawContext* c, const CRect&)
         {
             c->setFillColor(red);
             // Aliased filling covers pixels 10 to 29: the right and bottom edges are exclusive,
             // as the probe at 30,30 shows.
             c->drawRect(CRect(10, 10, 30, 30), kDrawFilled);
         },
         {{10, 10, red}, {29, 29, red}, {30, 30, kClear}, {9, 9, kClear}}},
        {"stroked 1-pixel rect, antialiased: crisp edges just inside",
         [&](CDrawContext* c, const CRect&)
         {
             c->setDrawMode(kAntiAliasing);
             c->setFrameColor(blue);
             // With antialiasing, a 1-pixel stroke lands on the rect's inner pixels, columns and
             // rows 10 and 29, and the inside stays clear.
             c->drawRect(CRect(10, 10, 30, 30), kDrawStroked);
         },
         {{10, 20, blue},
          {29, 20, blue},
          {20, 10, blue},
          {20, 29, blue},
          {20, 20, kClear},
          {9, 20, kClear},
          {30, 20, kClear}}},
        {"horizontal 1-pixel line, antialiased: one crisp row",
         [&](CDrawContext* c, const CRect&)
         {
             c->setDrawMode(kAntiAliasing);
             c->setFrameColor(green);
             // The line given at y = 50 lands on pixel row 49, as the probes show, not on row 50.
             c->drawLine(CPoint(10, 50), CPoint(90, 50));
         },
         {{50, 49, green}, {50, 50, kClear}, {50, 48, kClear}}},
        {"filled ellipse",
         [&](CDrawContext* c, const CRect&)
         {
             c->setDrawMode(kAntiAliasing);
             c->setFillColor(red);
             // Circle with centre 50,50 and radius 40: pixel 13,13 has its centre about 51.6 away
             // from the middle, so it stays clear, while 50,12 is 38.5 away and is filled.
             c->drawEllipse(CRect(10, 10, 90, 90), kDrawFilled);
         },
         {{50, 50, red}, {50, 12, red}, {13, 13, kClear}, {86, 86, kClear}}},
        {"rounded rectangle path cuts its corners",
         [&](CDrawContext* c, const CRect&)
         {
             auto path = owned(c->createGraphicsPath());
             // With a corner radius of 10, pixels 11,11 and 88,88 fall in the cut-off corners,
             // while the edge midpoints stay filled.
             path->addRoundRect(CRect(10, 10, 90, 90), 10);
             c->setDrawMode(kAntiAliasing);
             c->setFillColor(blue);
             c->drawGraphicsPath(path, CGraphicsPath::kFilled);
         },
         {{11, 11, kClear}, {88, 88, kClear}, {50, 11, blue}, {11, 50, blue}, {50, 50, blue}}},
        {"arc from 0 to 90 degrees turns toward +y (a pie in the lower right)",
         [&](CDrawContext* c, const CRect&)
         {
             auto path = owned(c->createGraphicsPath());
             path->beginSubpath(CPoint(50, 50));
             // With y pointing down, 0 degrees is +x and 90 is +y; closing back to the centre
             // makes a filled quarter in the lower right, which 65,65 lies in.
             path->addArc(CRect(10, 10, 90, 90), 0, 90, true);
             path->closeSubpath();
             c->setFillColor(green);
             c->drawGraphicsPath(path, CGraphicsPath::kFilled);
         },
         {{65, 65, green}, {35, 65, kClear}, {65, 35, kClear}}},
        {"linear gradient from left to right",
         [&](CDrawContext* c, const CRect&)
         {
             auto path = owned(c->createGraphicsPath());
             path->addRect(CRect(0, 0, 100, 100));
             const auto gradient = owned(CGradient::create(0., 1., red, blue));
             // Halfway across, red and blue each come to about 127; the probes allow a tolerance
             // of 3.
             c->fillLinearGradient(path, *gradient, CPoint(0, 0), CPoint(100, 0));
         },
         {{0, 50, red}, {99, 50, blue}, {50, 50, CColor(127, 0, 127, 255)}}},
        {"clip rectangle limits drawing",
         [&](CDrawContext* c, const CRect&)
         {
             c->setClipRect(CRect(0, 0, 50, 100));
             c->setFillColor(red);
             c->drawRect(CRect(0, 0, 100, 100), kDrawFilled);
         },
         {{49, 50, red}, {50, 50, kClear}}},
        {"pushed transform moves drawing; the clip stays in device space",
         [&](CDrawContext* c, const CRect&)
         {
             c->setClipRect(CRect(0, 0, 60, 60));
             // The Transform object applies the translation until the end of the lambda: the rect
             // drawn at 0 to 30 lands at 50 to 80, but the clip set earlier in device space still
             // cuts it off at 60.
             CDrawContext::Transform t(*c, CGraphicsTransform().translate(50, 50));
             c->setFillColor(blue);
             c->drawRect(CRect(0, 0, 30, 30), kDrawFilled);
         },
         {{55, 55, blue}, {59, 59, blue}, {60, 60, kClear}, {45, 45, kClear}}},
        {"restoreGlobalState brings back the colour and clip",
         [&](CDrawContext* c, const CRect&)
         {
             c->setFillColor(red);
             c->saveGlobalState();
             c->setFillColor(blue);
             c->setClipRect(CRect(0, 0, 10, 10));
             c->restoreGlobalState();
             // After the restore, the fill colour is red again and the 10 × 10 clip is gone, so
             // the probe at 50,50 is painted.
             c->drawRect(CRect(0, 0, 100, 100), kDrawFilled);
         },
         {{50, 50, red}}},
    };
    for (const auto& testCase : cases)
    {
        Canvas canvas(testCase.draw);
        for (const Probe& probe : testCase.probes)
        {
            const CColor actual = canvas.window.pixel(probe.x, probe.y);
            // Each channel may be off by up to 3, which absorbs antialiasing and rounding.
            EXPECT_TRUE(near(actual, probe.expected, 3))
                << testCase.name << " at " << probe.x << "," << probe.y << ": " << describe(actual)
                << " expected " << describe(probe.expected);
        }
    }
}

TEST(CDrawContextTest, GlobalAlphaScalesEveryPrimitiveIncludingGradientsAndBitmaps)
{
    const auto png = solidPng(100, 100, kGreenCColor);
    auto bitmap = makeOwned<CBitmap>(png.data(), png.size());
    const std::vector<std::pair<const char*, FunctionView::DrawFunc>> cases = {
        {"rect fill",
         [](CDrawContext* c, const CRect& r)
         {
             c->setFillColor(kRedCColor);
             c->drawRect(r, kDrawFilled);
         }},
        {"gradient fill",
         [](CDrawContext* c, const CRect& r)
         {
             auto path = owned(c->createGraphicsPath());
             path->addRect(r);
             // Both gradient stops are red, so only the alpha is tested.
             c->fillLinearGradient(path, *owned(CGradient::create(0., 1., kRedCColor, kRedCColor)),
                                   r.getTopLeft(), r.getBottomLeft());
         }},
        {"bitmap", [bitmap](CDrawContext* c, const CRect& r) { bitmap->draw(c, r); }},
        {"bitmap with its own alpha 0.5 (0.25 in all)",
         [bitmap](CDrawContext* c, const CRect& r) { bitmap->draw(c, r, CPoint(0, 0), 0.5f); }},
        {"path fill",
         [](CDrawContext* c, const CRect& r)
         {
             auto path = owned(c->createGraphicsPath());
             path->addRoundRect(r, 5);
             c->setFillColor(kBlueCColor);
             c->drawGraphicsPath(path);
         }},
    };
    for (const auto& [name, draw] : cases)
    {
        Canvas canvas(
            [&draw](CDrawContext* c, const CRect& r)
            {
                // Global alpha 0.5 turns an opaque pixel into alpha 128; the bitmap drawn with its
                // own alpha 0.5 multiplies to 0.25, about 64.
                c->setGlobalAlpha(0.5f);
                draw(c, r);
            });
        // The expected alpha is picked from the case name, so the 0.25 case is the only one
        // expecting 64.
        const int expected = std::string(name).find("0.25") != std::string::npos ? 64 : 128;
        EXPECT_NEAR(canvas.window.pixel(50, 50).alpha, expected, 2) << name;
    }
}

// The ink box of what was drawn (alpha above half).
struct Ink
{
    // The bounds start inverted so that the first inked pixel sets all four sides; if nothing is
    // inked they keep these extreme values.
    int left = INT_MAX, top = INT_MAX, right = INT_MIN, bottom = INT_MIN;
};

Ink findInk(const OffscreenFrame& window)
{
    Ink ink;
    for (int y = 0; y < window.pixelHeight(); ++y)
        for (int x = 0; x < window.pixelWidth(); ++x)
            if (window.pixel(x, y).alpha > 128)
            {
                ink.left = std::min(ink.left, x);
                // The right and bottom edges are exclusive, hence the + 1.
                ink.right = std::max(ink.right, x + 1);
                ink.top = std::min(ink.top, y);
                ink.bottom = std::max(ink.bottom, y + 1);
            }
    return ink;
}

TEST(CDrawContextTest, TextSitsOnTheCapHeightBaselineWithItsAlignment)
{
    // "HH" has no descenders, so its ink runs from the cap height down to the baseline, and
    // centring it puts the middle of the ink at row 40.
    const CRect box(10, 20, 90, 60); // vertical centre 40
    const CCoord cap = kNormalFontVeryBig->getPlatformFont().getCapHeight();
    // The cap height must be large enough for the 1-pixel tolerances below to mean anything.
    ASSERT_GT(cap, 8.);
    for (CHoriTxtAlign align : {kLeftText, kCenterText, kRightText})
    {
        CCoord width = 0;
        Canvas canvas(
            [&](CDrawContext* c, const CRect&)
            {
                c->setFont(kNormalFontVeryBig);
                c->setFontColor(kBlackCColor);
                width = c->getStringWidth("HH");
                c->drawString("HH", box, align);
            });
        const Ink ink = findInk(canvas.window);
        // Capitals stand on the baseline and reach the cap height: centred vertically.
        EXPECT_NEAR((ink.top + ink.bottom) / 2., 40., 1.) << align;
        // The baseline sits half a cap height below the centre: a cap height of 14 puts the ink
        // bottom at row 47 and the top at 33.
        EXPECT_NEAR(ink.bottom, 40. + cap / 2., 1.) << align;
        switch (align)
        {
        case kLeftText:
            EXPECT_NEAR(ink.left, box.left, 3.);
            break;
        case kRightText:
            EXPECT_NEAR(ink.right, box.right, 3.);
            break;
        case kCenterText:
            EXPECT_NEAR((ink.left + ink.right) / 2., box.getCenter().x, 1.5);
            break;
        }
        // The advance width reported for the string must cover the inked width, allowing for 1
        // pixel of antialiasing.
        EXPECT_GT(width, ink.right - ink.left - 1);
    }
}

TEST(CDrawContextTest, StringWidthScalesWithTheFontAndTextIsScaledByTheTransform)
{
    auto small = makeOwned<CFontDesc>("DejaVu Sans", 12);
    auto large = makeOwned<CFontDesc>("DejaVu Sans", 24);
    const CCoord w12 = small->getPlatformFont().getStringWidth("Drive 12");
    const CCoord w24 = large->getPlatformFont().getStringWidth("Drive 12");
    // Doubling the font size doubles the width, and "MM" being exactly two "M" widths shows no
    // kerning between the letters.
    EXPECT_NEAR(w24, 2. * w12, 0.1);
    EXPECT_NEAR(small->getPlatformFont().getStringWidth("MM"),
                2. * small->getPlatformFont().getStringWidth("M"), 0.01);

    Ink atOne, atTwo;
    for (double zoom : {1., 2.})
    {
        Canvas canvas(
            [&](CDrawContext* c, const CRect&)
            {
                c->setFont(small);
                c->setFontColor(kBlackCColor);
                c->drawString("H", CRect(0, 0, 50, 50), kCenterText);
            },
            zoom);
        (zoom == 1. ? atOne : atTwo) = findInk(canvas.window);
    }
    // At zoom 2 the glyph is twice as tall and its baseline twice as far down, so the text is
    // scaled by the transform rather than drawn at the unscaled size.
    EXPECT_NEAR(atTwo.bottom - atTwo.top, 2. * (atOne.bottom - atOne.top), 2.);
    EXPECT_NEAR(atTwo.bottom, 2. * atOne.bottom, 2.);
}

} // namespace
} // namespace CoreTest
