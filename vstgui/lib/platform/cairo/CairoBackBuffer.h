// A frame's hold on the off-screen image it draws into before its pixels go to the window.
//
// A frame draws its dirty rectangles into the image and copies those rectangles out within one
// redraw, so nothing in the image has to last from one redraw to the next. The frames of one
// thread therefore share one image: a second editor costs no second window-sized picture. The
// image is as large as the largest frame sharing it (its width and its height), made when a
// redraw first needs it, remade when that size changes, and freed when the last frame lets go.
// Its pixels are not cleared when it is made: a frame clears each rectangle before drawing it.
//
// A redraw begun while another is under way on the same thread (a view running a nested loop
// while drawing) gets an image of its own for that redraw.
#pragma once

#include <cstddef>

typedef struct _cairo_surface cairo_surface_t;

namespace VSTGUI
{

class CairoBackBuffer
{
public:
    // Joins the calling thread's shared image (which is made when first drawn into).
    CairoBackBuffer();
    ~CairoBackBuffer();
    CairoBackBuffer(const CairoBackBuffer&) = delete;
    CairoBackBuffer& operator=(const CairoBackBuffer&) = delete;

    // The frame's size in device pixels (none at first): the shared image covers the largest.
    void setSize(int width, int height);

    // An ARGB32 image surface of at least this frame's size to draw one redraw into, its pixels
    // undefined; valid until end(). Null when the size is empty or the memory cannot be had.
    cairo_surface_t* begin();
    void end();

    // Bytes of pixel memory the calling thread's shared image holds now.
    static std::size_t getSharedBytes();

private:
    struct Shared;
    Shared* shared;
    int width{0};
    int height{0};
    bool holding{false};           // between begin() and end() with the shared image
    cairo_surface_t* own{nullptr}; // the image of a redraw inside another
};

} // namespace VSTGUI
