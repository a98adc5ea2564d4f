/*
 * Builds a fixed list of drawing cases, renders each one in an offscreen frame, and judges a
 * rendering against a reference. makeCases fills the list and allCases keeps it. Each case is a
 * 100 x 100 picture with a rule (shape, picture or text) and a zoom, drawn by a lambda inside a
 * FunctionView. render returns the frame's image and readPixels copies it into Pixels.
 * comparePictures measures the share of matching pixels, the ink mass and how far the ink box
 * moved, with limits set by the rule, and differencePicture shows in red the pixels that fail the
 * same per-pixel test.
 */
#include "DrawCases.h"

#include "vstgui/lib/CBitmap.h"
#include "vstgui/lib/CFontDesc.h"
#include "vstgui/lib/CGradient.h"
#include "vstgui/lib/CView.h"
#include "vstgui/lib/platform/offscreen/OffscreenFrame.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>

namespace drawcases
{
namespace
{

// Hands drawing to a stored callable, so each case can be a lambda with no view class of its own.
// It clears the dirty flag after drawing.
class FunctionView : public CView
{
public:
    FunctionView(const CRect& size, std::function<void(CDrawContext*)> f) : CView(size), func(std::move(f)) {}
    void draw(CDrawContext* context) override
    {
        func(context);
        setDirty(false);
    }

private:
    std::function<void(CDrawContext*)> func;
};

// A picture of w × h pixels: colour ramps, a transparent corner and a one-pixel checker stripe,
// so that a shift, a mirror or a wrong filter shows.
std::vector<unsigned char> testPicture(int w, int h, int frames = 1)
{
    // All frames are stacked vertically in one image, so frame f fills rows f*h to f*h + h - 1.
    auto image = IPlatformBitmap::createBlank(static_cast<uint32>(w), static_cast<uint32>(h * frames));
    for (int f = 0; f < frames; ++f)
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
            {
                // Red rises with x, green with y and blue with the frame. The max(1, …) keeps a
                // width, height or frame count of 1 from dividing by zero; with frames = 1 every
                // frame gets blue 0.
                CColor c(static_cast<uint8>(255 * x / std::max(1, w - 1)),
                         static_cast<uint8>(255 * y / std::max(1, h - 1)),
                         static_cast<uint8>(f * 255 / std::max(1, frames - 1)), 255);
                // The checks run in order, so the transparent top-left quarter-corner wins over
                // the stripe and the half-alpha corner. For 40 x 30 the corner is x < 10 and y <
                // 7, the stripe is rows 15 and 16, and the half-alpha corner is x >= 30 and y >=
                // 22.
                if (x < w / 4 && y < h / 4)
                    c.alpha = 0;
                else if (y >= h / 2 && y < h / 2 + 2)
                    c = ((x + y) & 1) ? CColor(255, 255, 255, 255) : CColor(0, 0, 0, 255);
                else if (x >= 3 * w / 4 && y >= 3 * h / 4)
                    c.alpha = 128;
                image->setPixel(static_cast<uint32>(x), static_cast<uint32>(y + f * h), c);
            }
    return image->encodePNG();
}

// The pictures live as long as the program, as an editor's do: their copies on a render target
// are made once (and again only for a new target).
SharedPointer<CBitmap> picture()
{
    // Function statics: the PNG bytes and the bitmap are built on the first call and the same
    // bitmap is returned after that, so a render target copies it only once.
    static const auto png = testPicture(40, 30);
    static const auto bitmap = makeOwned<CBitmap>(png.data(), png.size());
    return bitmap;
}

// A picture with a "#2x" version for sharper drawing at zooms above 1.
SharedPointer<CBitmap> pictureWithDouble()
{
    // The 80 x 60 image is the same pattern at twice the size. It is added with scale 2 so zooms
    // above 1 can pick it.
    static const auto png1 = testPicture(40, 30);
    static const auto png2 = testPicture(80, 60);
    static const auto bitmap = []
    {
        auto b = makeOwned<CBitmap>(png1.data(), png1.size());
        b->addBitmap(IPlatformBitmap::createFromPNG(png2.data(), png2.size(), 2.));
        return b;
    }();
    return bitmap;
}

SharedPointer<CBitmap> spriteSheet()
{
    // Three frames of 30 x 20 in one 30 x 60 sheet: frame 0 has blue 0, frame 1 blue 127 and frame
    // 2 blue 255.
    static const auto png = testPicture(30, 20, 3);
    static const auto bitmap = makeOwned<CBitmap>(png.data(), png.size());
    return bitmap;
}

// A new font description on each call. Every text case uses this one family, and it matches the
// family measured by the Direct2D program.
SharedPointer<CFontDesc> font(CCoord size, int32 style = 0)
{
    return makeOwned<CFontDesc>("DejaVu Sans", size, style);
}

const CColor red(220, 30, 30, 255), blue(30, 60, 220, 255), green(20, 160, 60, 255), black(0, 0, 0, 255);

// Every case gets a 100 x 100 logical size. The zoom scales the pixel size, so a zoom of 1.5 gives
// 150 x 150 pixels.
std::vector<DrawCase> makeCases()
{
    std::vector<DrawCase> cases;
    auto add = [&](std::string name, Rule rule, double zoom, std::function<void(CDrawContext*)> draw) {
        cases.push_back({std::move(name), rule, 100, 100, zoom, std::move(draw)});
    };

    // ---- primitives ----
    add("rect_filled", Rule::kShape, 1.,
        [](CDrawContext* c)
        {
            c->setFillColor(red);
            c->drawRect(CRect(10, 10, 60, 40), kDrawFilled);
            c->setFillColor(CColor(30, 60, 220, 128));
            c->drawRect(CRect(40, 30, 90, 90), kDrawFilled);
        });
    add("rect_stroked_widths", Rule::kShape, 1.,
        [](CDrawContext* c)
        {
            c->setDrawMode(kAntiAliasing);
            c->setFrameColor(blue);
            c->drawRect(CRect(10, 10, 40, 40), kDrawStroked);
            // Line width, colours and styles stay in effect on the context, so the
            // filled-and-stroked rectangle below is also framed 3 wide.
            c->setLineWidth(3);
            c->drawRect(CRect(50, 10, 90, 40), kDrawStroked);
            c->setFillColor(green);
            c->drawRect(CRect(20, 55, 80, 90), kDrawFilledAndStroked);
        });
    add("lines", Rule::kShape, 1.,
        [](CDrawContext* c)
        {
            c->setDrawMode(kAntiAliasing);
            c->setFrameColor(green);
            c->drawLine(CPoint(10, 10), CPoint(90, 10));
            c->drawLine(CPoint(10, 20), CPoint(10, 90));
            c->setLineWidth(3);
            c->setFrameColor(red);
            c->drawLine(CPoint(20, 30), CPoint(90, 30));
            c->setFrameColor(blue);
            c->drawLines({{CPoint(25, 40), CPoint(85, 90)}, {CPoint(85, 40), CPoint(25, 90)}});
        });
    add("dashed_lines", Rule::kShape, 1.,
        [](CDrawContext* c)
        {
            c->setFrameColor(black);
            c->setLineWidth(2);
            // A dash pattern of 3 on and 2 off, in line widths, starting at phase 0. The rectangle
            // below uses 2 on, 3 off and phase 1.
            c->setLineStyle(CLineStyle(CLineStyle::kLineCapButt, CLineStyle::kLineJoinMiter, 0., {3., 2.}));
            c->drawLine(CPoint(10, 20), CPoint(90, 20));
            // Wine's Direct2D ignores caps and joins (it draws butt caps and miters): the dashes
            // are checked with those.
            c->setLineStyle(CLineStyle(CLineStyle::kLineCapButt, CLineStyle::kLineJoinMiter, 1., {2., 3.}));
            c->drawRect(CRect(15, 40, 85, 85), kDrawStroked);
        });
    add("ellipse_and_round_rect", Rule::kShape, 1.,
        [](CDrawContext* c)
        {
            c->setDrawMode(kAntiAliasing);
            c->setFillColor(red);
            c->drawEllipse(CRect(5, 5, 55, 45), kDrawFilled);
            auto path = owned(c->createGraphicsPath());
            path->addRoundRect(CRect(40, 40, 95, 95), 12);
            c->setFillColor(blue);
            c->drawGraphicsPath(path, CGraphicsPath::kFilled);
            c->setFrameColor(green);
            c->setLineWidth(2);
            c->drawEllipse(CRect(10, 55, 45, 95), kDrawStroked);
        });
    add("arcs", Rule::kShape, 1.,
        [](CDrawContext* c)
        {
            c->setDrawMode(kAntiAliasing);
            auto pie = owned(c->createGraphicsPath());
            pie->beginSubpath(CPoint(50, 50));
            // A quarter pie: the subpath starts at the centre, the arc runs from 0 to 90 degrees
            // clockwise, and closing the subpath returns to the centre.
            pie->addArc(CRect(10, 10, 90, 90), 0, 90, true);
            pie->closeSubpath();
            c->setFillColor(green);
            c->drawGraphicsPath(pie, CGraphicsPath::kFilled);
            // A knob's value arc: from 135 degrees the long way round to 45.
            auto arc = owned(c->createGraphicsPath());
            arc->addArc(CRect(20, 20, 80, 80), 135, 45, true);
            c->setFrameColor(red);
            c->setLineWidth(4);
            c->drawGraphicsPath(arc, CGraphicsPath::kStroked);
            auto back = owned(c->createGraphicsPath());
            // Counterclockwise from 90 to 270 degrees: the other half of a circle, which shows
            // whether the direction flag is obeyed.
            back->addArc(CRect(35, 35, 65, 65), 90, 270, false);
            c->setFrameColor(blue);
            c->setLineWidth(2);
            c->drawGraphicsPath(back, CGraphicsPath::kStroked);
        });
    add("polygon_and_even_odd", Rule::kShape, 1.,
        [](CDrawContext* c)
        {
            c->setDrawMode(kAntiAliasing);
            c->setFillColor(green);
            c->setFrameColor(black);
            c->drawPolygon({CPoint(10, 10), CPoint(50, 15), CPoint(30, 45)}, kDrawFilledAndStroked);
            auto path = owned(c->createGraphicsPath());
            path->addRect(CRect(50, 50, 95, 95));
            path->addRect(CRect(60, 60, 85, 85));
            c->setFillColor(red);
            // Even-odd filling leaves the inner rectangle as a hole, so only a 10 px red ring from
            // 50 to 95 shows.
            c->drawGraphicsPath(path, CGraphicsPath::kFilledEvenOdd);
            c->setFrameColor(blue);
            c->drawPolygon({CPoint(10, 60), CPoint(40, 90), CPoint(40, 60)}, kDrawStroked);
        });
    add("gradient", Rule::kShape, 1.,
        [](CDrawContext* c)
        {
            auto path = owned(c->createGraphicsPath());
            path->addRect(CRect(0, 0, 100, 50));
            // The gradient runs horizontally across the full width of the top half, from red at x
            // = 0 to blue at x = 100.
            c->fillLinearGradient(path, *owned(CGradient::create(0., 1., red, blue)), CPoint(0, 0),
                                  CPoint(100, 0));
            auto round = owned(c->createGraphicsPath());
            round->addRoundRect(CRect(10, 55, 90, 95), 8);
            // Opaque stops: Wine's Direct2D takes the colours of translucent stops as premultiplied.
            auto stops = owned(CGradient::create(0., 1., CColor(255, 255, 255, 255), CColor(0, 0, 0, 255)));
            stops->addColorStop(0.5, green);
            c->fillLinearGradient(round, *stops, CPoint(0, 55), CPoint(0, 95));
        });
    add("clip_transform_alpha", Rule::kShape, 1.,
        [](CDrawContext* c)
        {
            // Everything below is clipped to the top-left 70 x 70.
            c->setClipRect(CRect(0, 0, 70, 70));
            {
                // The translation lasts only until the closing brace. The blue square lands at
                // 40..90, but the clip cuts it to 40..70, and the red square after the brace is
                // not moved.
                CDrawContext::Transform t(*c, CGraphicsTransform().translate(40, 40));
                c->setFillColor(blue);
                c->drawRect(CRect(0, 0, 50, 50), kDrawFilled);
            }
            // Global alpha halves the red fill, so the blue shows through where they overlap.
            c->setGlobalAlpha(0.5f);
            c->setFillColor(red);
            c->drawRect(CRect(5, 5, 50, 50), kDrawFilled);
        });
    add("rotated_path_zoomed", Rule::kShape, 1.5,
        [](CDrawContext* c)
        {
            c->setDrawMode(kAntiAliasing);
            auto path = owned(c->createGraphicsPath());
            path->addRect(CRect(-20, -8, 20, 8));
            CGraphicsTransform t;
            // The rectangle is rotated about its own centre first and then moved to (50, 50); in
            // the reverse order it would be rotated about the origin.
            t.rotate(30).translate(50, 50);
            c->setFillColor(green);
            c->drawGraphicsPath(path, CGraphicsPath::kFilled, &t);
            c->setFrameColor(black);
            // Half-pixel coordinates put a 1 px stroke on whole pixels at zoom 1; at zoom 1.5 they
            // do not, which is part of what this case shows.
            c->drawRect(CRect(5.5, 5.5, 30.5, 20.5), kDrawStroked);
        });
    add("clear_rect", Rule::kShape, 1.,
        [](CDrawContext* c)
        {
            c->setFillColor(green);
            c->drawRect(CRect(0, 0, 100, 100), kDrawFilled);
            // Clearing leaves a transparent hole in the green, so the alpha channel of the result
            // is tested too.
            c->clearRect(CRect(20, 20, 60, 50));
        });

    // ---- pictures ----
    add("picture_one_to_one", Rule::kPicture, 1.,
        [](CDrawContext* c)
        {
            auto p = picture();
            p->draw(c, CRect(5, 5, 45, 35));
            // The second copy is drawn at alpha 0.5.
            p->draw(c, CRect(50, 5, 90, 35), CPoint(0, 0), 0.5f);
            // Part of the picture: 20 × 15 from (10, 10).
            p->draw(c, CRect(10, 50, 30, 65), CPoint(10, 10));
        });
    add("picture_zoom_150", Rule::kPicture, 1.5,
        [](CDrawContext* c)
        {
            auto p = picture();
            // At 1.5 the 40 x 30 source fills 60 x 45 pixels, so the filter used for scaling
            // shows.
            p->draw(c, CRect(5, 5, 45, 35));
            p->draw(c, CRect(50, 50, 90, 80));
        });
    add("picture_double_at_zoom_1", Rule::kPicture, 1.,
        [](CDrawContext* c) { pictureWithDouble()->draw(c, CRect(10, 10, 50, 40)); });
    // At zoom 2 the 80 x 60 "#2x" image can be used pixel for pixel. At zoom 1 the 40 x 30 one is
    // used.
    add("picture_double_at_zoom_2", Rule::kPicture, 2.,
        [](CDrawContext* c) { pictureWithDouble()->draw(c, CRect(10, 10, 50, 40)); });
    add("picture_sprite_frames_zoom_125", Rule::kPicture, 1.25,
        [](CDrawContext* c)
        {
            auto sheet = spriteSheet();
            // Frame n is taken from source offset (0, 20n) and drawn 30 x 20 at x = 5 + 30n. At
            // zoom 1.25 each frame becomes 37.5 x 25 pixels, so a neighbouring frame's rows must
            // not bleed in.
            for (int frame = 0; frame < 3; ++frame)
                sheet->draw(c, CRect(5 + 30 * frame, 10, 35 + 30 * frame, 30), CPoint(0, 20 * frame));
        });

    // ---- text ----
    add("text_sizes", Rule::kText, 1.,
        [](CDrawContext* c)
        {
            c->setFontColor(black);
            c->setFont(font(12));
            c->drawString("Drive 12 dB", CRect(0, 0, 100, 25), kLeftText);
            c->setFont(font(14, kBoldFace));
            c->drawString("Tone 7.5", CRect(0, 25, 100, 50), kCenterText);
            c->setFont(font(18));
            c->drawString("Gain", CRect(0, 50, 100, 75), kRightText);
            c->setFont(font(10));
            c->drawString("-12.0 Hz", CRect(0, 75, 100, 100), kCenterText);
        });
    add("text_zoom_200", Rule::kText, 2.,
        [](CDrawContext* c)
        {
            c->setFontColor(blue);
            c->setFont(font(12));
            c->drawString("Level 0.0", CRect(0, 10, 100, 40), kCenterText);
            c->setFont(font(12, kBoldFace));
            c->drawString("Bright", CRect(0, 50, 100, 80), kCenterText);
        });
    return cases;
}

// The box is half-open: right and bottom lie one past the last ink pixel. A box still at INT_MAX
// or INT_MIN means no pixel was above the ink threshold.
struct Ink
{
    int left = INT_MAX, top = INT_MAX, right = INT_MIN, bottom = INT_MIN;
    double mass = 0.;
};

// Rows from fromRow to toRow - 1, clamped to the picture, so the defaults cover every row.
Ink findInk(const Pixels& p, int fromRow = 0, int toRow = INT_MAX)
{
    Ink ink;
    for (int y = std::max(fromRow, 0); y < std::min(toRow, p.height); ++y)
        for (int x = 0; x < p.width; ++x)
        {
            const CColor& c = p.at(x, y);
            // Mass adds every pixel's opacity, even faint antialiasing, but only pixels with alpha
            // above 128 widen the box.
            ink.mass += c.alpha / 255.;
            if (c.alpha > 128)
            {
                ink.left = std::min(ink.left, x);
                ink.right = std::max(ink.right, x + 1);
                ink.top = std::min(ink.top, y);
                ink.bottom = std::max(ink.bottom, y + 1);
            }
        }
    return ink;
}

// Colours are compared premultiplied, so hue differences in barely visible pixels count for
// little. For example, red (255,0,0) and black at alpha 10 give 10 and 0, only 10 levels apart.
bool within(const CColor& a, const CColor& b, int levels)
{
    // Colours of (nearly) transparent pixels do not count.
    if (a.alpha <= levels && b.alpha <= levels)
        return true;
    // Integer division truncates: 255 at alpha 128 gives 128.
    auto pre = [](uint8 v, uint8 alpha) { return v * alpha / 255; };
    return std::abs(pre(a.red, a.alpha) - pre(b.red, b.alpha)) <= levels &&
           std::abs(pre(a.green, a.alpha) - pre(b.green, b.alpha)) <= levels &&
           std::abs(pre(a.blue, a.alpha) - pre(b.blue, b.alpha)) <= levels &&
           std::abs(a.alpha - b.alpha) <= levels;
}

// The lines of text: bands of rows with ink in either picture, separated by rows without.
std::vector<std::pair<int, int>> textLines(const Pixels& a, const Pixels& b)
{
    // Each pair is a half-open row range [first, second) of one text line.
    std::vector<std::pair<int, int>> lines;
    bool inLine = false;
    // The loop runs one row past the end: that row never counts as ink, so a line reaching the
    // bottom still gets its end set.
    for (int y = 0; y <= a.height; ++y)
    {
        bool ink = false;
        for (int x = 0; y < a.height && x < a.width && !ink; ++x)
            ink = a.at(x, y).alpha > 32 || b.at(x, y).alpha > 32;
        if (ink && !inLine)
            lines.push_back({y, y});
        if (!ink && inLine)
            lines.back().second = y;
        inLine = ink;
    }
    return lines;
}

// Whether the reference pixel lies on an edge: its 3 x 3 neighbourhood holds colours more than
// kLevels apart.
bool onEdge(const Pixels& p, int x, int y)
{
    // Per channel, the smallest and largest premultiplied value in the neighbourhood. The
    // neighbourhood is clamped at the borders, so a corner pixel sees only 4 pixels.
    int low[4] = {255, 255, 255, 255}, high[4] = {0, 0, 0, 0};
    for (int j = std::max(0, y - 1); j <= std::min(p.height - 1, y + 1); ++j)
        for (int i = std::max(0, x - 1); i <= std::min(p.width - 1, x + 1); ++i)
        {
            const CColor& c = p.at(i, j);
            const int v[4] = {c.red * c.alpha / 255, c.green * c.alpha / 255, c.blue * c.alpha / 255,
                              c.alpha};
            for (int k = 0; k < 4; ++k)
            {
                low[k] = std::min(low[k], v[k]);
                high[k] = std::max(high[k], v[k]);
            }
        }
    for (int k = 0; k < 4; ++k)
        if (high[k] - low[k] > kLevels)
            return true;
    return false;
}

// Two decimals for the report, so 0.9954 becomes "1.00" and 99.5 stays "99.50".
std::string figure(double v)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", v);
    return text;
}

} // namespace

// Built on the first call. The lambdas capture nothing, so the same list serves every later call.
const std::vector<DrawCase>& allCases()
{
    static const std::vector<DrawCase> cases = makeCases();
    return cases;
}

// The first five entries match the strings and styles drawn in the text cases. The sixth, wide M
// and narrow i at 24 px, is only measured.
const std::vector<MeasuredText>& measuredTexts()
{
    static const std::vector<MeasuredText> texts = {
        {12., 0, "Drive 12 dB"}, {14., kBoldFace, "Tone 7.5"}, {18., 0, "Gain"},
        {10., 0, "-12.0 Hz"},    {12., kBoldFace, "Bright"},   {24., 0, "MMMM iiii"},
    };
    return texts;
}

// A fresh frame for each case with its own zoom. It is made transparent before the view is added,
// and one renderAll draws it. Without a platform it returns nullptr, which callers treat as no
// picture.
PlatformBitmapPtr render(const DrawCase& drawCase)
{
    OffscreenFrame window(CRect(0, 0, drawCase.width, drawCase.height), drawCase.zoom);
    window.frame()->setTransparency(true);
    window.frame()->addView(new FunctionView(CRect(0, 0, drawCase.width, drawCase.height), drawCase.draw));
    window.renderAll();
    return window.platform() ? window.platform()->getImage() : nullptr;
}

// Pixels are read row by row with x running fastest; reserve makes one allocation of width ×
// height entries.
Pixels readPixels(IPlatformBitmap& bitmap)
{
    Pixels p;
    p.width = static_cast<int>(bitmap.getPixelSize().x);
    p.height = static_cast<int>(bitmap.getPixelSize().y);
    p.colors.reserve(static_cast<size_t>(p.width) * p.height);
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x)
            p.colors.push_back(bitmap.getPixel(static_cast<uint32>(x), static_cast<uint32>(y)));
    return p;
}

// On a size mismatch or an empty reference it returns with only the detail set, before any measure
// is taken.
Agreement comparePictures(Rule rule, const Pixels& reference, const Pixels& actual)
{
    Agreement result;
    if (reference.width != actual.width || reference.height != actual.height || reference.colors.empty())
    {
        result.detail = "sizes differ: " + std::to_string(reference.width) + "x" +
                        std::to_string(reference.height) + " and " + std::to_string(actual.width) + "x" +
                        std::to_string(actual.height);
        return result;
    }
    // offEdge counts failing pixels whose reference neighbourhood is flat. Differences there
    // cannot come from antialiasing, so the shape rule allows none.
    size_t good = 0, offEdge = 0;
    for (int y = 0; y < reference.height; ++y)
        for (int x = 0; x < reference.width; ++x)
        {
            if (within(reference.at(x, y), actual.at(x, y), kLevels))
                ++good;
            else if (!onEdge(reference, x, y))
                ++offEdge;
        }
    // The share is taken over all pixels, so 9,950 good pixels of 10,000 gives 0.995.
    result.withinTolerance = static_cast<double>(good) / static_cast<double>(reference.colors.size());
    const Ink a = findInk(reference), b = findInk(actual);
    // With no reference ink the ratio is 1 if the actual picture has none either, and 99 if it has
    // some, which fails every tolerance.
    const double massRatio = a.mass > 0. ? b.mass / a.mass : (b.mass > 0. ? 99. : 1.);
    // The largest move of any side of the ink box, in pixels.
    int boxShift = std::max({std::abs(a.left - b.left), std::abs(a.top - b.top), std::abs(a.right - b.right),
                             std::abs(a.bottom - b.bottom)});
    int lineTopShift = 0;
    if (rule == Rule::kText)
    {
        // Each line of text on its own: where it starts and ends along the baseline, and the
        // baseline itself (the bottom of its ink), within 2 px: Wine's DirectWrite does not kern
        // (the "To" of a 14 px bold "Tone" is 2 px wider there). The top of the ink may differ
        // by 3 px: Wine fits glyph heights to the pixel grid, FreeType (here unhinted) does not,
        // which makes capitals up to 3 px taller at 24 px.
        boxShift = 0;
        // For text, the box check is replaced by a check per line. The tops are kept in a separate
        // measure so they can be allowed to differ more.
        for (const auto& [from, to] : textLines(reference, actual))
        {
            const Ink la = findInk(reference, from, to), lb = findInk(actual, from, to);
            boxShift = std::max({boxShift, std::abs(la.left - lb.left), std::abs(la.right - lb.right),
                                 std::abs(la.bottom - lb.bottom)});
            lineTopShift = std::max(lineTopShift, std::abs(la.top - lb.top));
        }
    }
    // Limits per rule. Shapes need 90 % of pixels within tolerance and ink mass within 5 %,
    // pictures 99.5 % and 2 %, text 85 % and 15 %.
    double minShare = 0.;
    double massTolerance = 0.;
    switch (rule)
    {
    case Rule::kShape:
        // Only edges may differ (Wine does not antialias): see offEdge.
        minShare = 0.9;
        massTolerance = 0.05;
        break;
    case Rule::kPicture:
        minShare = 0.995;
        massTolerance = 0.02;
        break;
    case Rule::kText:
        minShare = 0.85;
        massTolerance = 0.15;
        break;
    }
    // All conditions must hold. lineTopShift stays 0 outside text, so the 3 px limit only affects
    // text.
    result.passed = result.withinTolerance >= minShare && std::abs(massRatio - 1.) <= massTolerance &&
                    boxShift <= (rule == Rule::kText ? 2 : 1) && lineTopShift <= 3 &&
                    (rule != Rule::kShape || offEdge == 0);
    // The detail gives each measure next to its limit, and it names the reference as cairo's.
    result.detail =
        "within " + std::to_string(kLevels) + " levels: " + figure(100. * result.withinTolerance) +
        " % (needs " + figure(100. * minShare) + "), ink " + figure(100. * massRatio) +
        " % of cairo's (needs 100 +- " + figure(100. * massTolerance) + "), ink box moved " +
        std::to_string(boxShift) + " px (needs <= " + (rule == Rule::kText ? "2" : "1") + ")" +
        (rule == Rule::kText ? ", line tops moved " + std::to_string(lineTopShift) + " px (needs <= 3)"
                             : "") +
        (rule == Rule::kShape ? ", " + std::to_string(offEdge) + " differing pixels off the edges (needs 0)"
                              : "");
    return result;
}

// Only the overlap of the two sizes is compared. The image is at least 1 x 1, so an empty input
// still gives a picture.
PlatformBitmapPtr differencePicture(const Pixels& reference, const Pixels& actual)
{
    // Pixels outside the overlap are written by nothing here.
    const int w = std::min(reference.width, actual.width), h = std::min(reference.height, actual.height);
    auto image = IPlatformBitmap::createBlank(static_cast<uint32>(std::max(w, 1)),
                                              static_cast<uint32>(std::max(h, 1)));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
        {
            const CColor& a = reference.at(x, y);
            const CColor& b = actual.at(x, y);
            const bool ok = within(a, b, kLevels);
            // Matching pixels are grey, darker where either picture is more opaque. Two opaque
            // pixels give 255 - 127 = 128, and two transparent ones give white.
            const uint8 grey = static_cast<uint8>(255 - (a.alpha + b.alpha) / 4);
            image->setPixel(static_cast<uint32>(x), static_cast<uint32>(y),
                            ok ? CColor(grey, grey, grey, 255) : CColor(255, 0, 0, 255));
        }
    return image;
}

} // namespace drawcases
