#pragma once

#include "Raster.h"

#include <cairo.h>

#include <string>

namespace artwork
{

struct Rgb
{
    double r, g, b;
};

// Straight-alpha colour helpers.
void setColour(cairo_t* cr, Rgb c, double alpha = 1.0);
Rgb mixColour(Rgb a, Rgb b, double t);

// Appends a rounded rectangle to the current path.
void roundedRect(cairo_t* cr, double x, double y, double w, double h, double radius);

// Paints a soft drop shadow of the current path (which is consumed) onto the raster: the path is
// filled with black at `alpha`, shifted by (dx, dy) and blurred by `radius` view units.
void dropShadow(Raster& target, double dx, double dy, double radius, double alpha);

// A domed cross-head screw of the given radius, its slot turned by `slotAngle` radians.
void screw(cairo_t* cr, double cx, double cy, double radius, double slotAngle);

enum class Align
{
    left,
    centre,
    right
};

struct TextStyle
{
    std::string family = "DejaVu Sans";
    bool bold = false;
    bool italic = false;
    double size = 12.0;         // pixel size in view units
    double letterSpacing = 0.0; // extra space between letters in view units
};

// Appends the text as a path; (x, y) is the left, centre or right end of its baseline.
// Returns the advance width of the text.
double textPath(cairo_t* cr, const std::string& text, const TextStyle& style, double x, double y,
                Align align);

// Text with an engraved look on a light surface: a light edge below, a dark fill.
void engravedText(cairo_t* cr, const std::string& text, const TextStyle& style, double x, double y,
                  Align align, Rgb ink);

} // namespace artwork
