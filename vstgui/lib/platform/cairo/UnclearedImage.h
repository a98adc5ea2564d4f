// An ARGB32 image whose pixel memory is taken as it comes, not cleared, so its pages are first
// touched by the drawing that fills them; null when it cannot be had. The memory goes with the
// image.
#pragma once

typedef struct _cairo_surface cairo_surface_t;

namespace VSTGUI
{

cairo_surface_t* makeUnclearedImage(int width, int height);

} // namespace VSTGUI
