// One table of drawing cases for every back end of the toolkit: primitives, pictures and text,
// each drawn through CDrawContext on an offscreen frame of the platform the program is built for
// (cairo on Linux, Direct2D on Windows). The Linux test compares the pictures the Windows program
// writes with its own, case by case, under the rule each case names.
#pragma once

#include "vstgui/lib/CDrawContext.h"
#include "vstgui/lib/platform/IPlatformBitmap.h"

#include <functional>
#include <string>
#include <vector>

namespace drawcases
{

using namespace VSTGUI;

// How a case's two pictures must agree (see comparePictures).
enum class Rule
{
    kShape,   // shapes: Wine's Direct2D does not antialias, so edges may differ by one pixel
    kPicture, // pictures: the same pixels up to resampling
    kText,    // text: the same place and about the same ink; glyph rasterisers differ
};

struct DrawCase
{
    std::string name; // also the file name of its picture
    Rule rule;
    int width, height; // view units
    double zoom;       // device pixels per view unit
    std::function<void(CDrawContext*)> draw;
};

const std::vector<DrawCase>& allCases();

// Texts whose width each back end measures (size, style, text); the widths must agree.
struct MeasuredText
{
    double size;
    int32 style;
    std::string text;
};
const std::vector<MeasuredText>& measuredTexts();

// Draws the case on an offscreen frame; the picture of the frame's pixels.
PlatformBitmapPtr render(const DrawCase& drawCase);

// Pixel colours of a picture as straight RGBA bytes, row by row.
struct Pixels
{
    int width{0}, height{0};
    std::vector<CColor> colors;
    const CColor& at(int x, int y) const { return colors[static_cast<size_t>(y) * width + x]; }
};
Pixels readPixels(IPlatformBitmap& bitmap);

struct Agreement
{
    bool passed{false};
    double withinTolerance{0.}; // share of pixels whose channels all differ by <= kLevels
    std::string detail;         // what failed, or the case's figures
};
constexpr int kLevels = 16;
// Compares `actual` (the other back end) with `reference` (cairo) under `rule`; writes a
// difference picture into `diffPng` when it is not empty.
Agreement comparePictures(Rule rule, const Pixels& reference, const Pixels& actual);
// A picture of the differences: grey where within tolerance, red where not.
PlatformBitmapPtr differencePicture(const Pixels& reference, const Pixels& actual);

} // namespace drawcases
