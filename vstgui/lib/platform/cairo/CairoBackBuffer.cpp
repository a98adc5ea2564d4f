/*
 * Each thread keeps one Shared record, reached through a thread_local pointer, listing the back
 * buffers made on that thread and the image they share. begin sizes that image to the largest
 * width and the largest height among its users, remaking it only when either changes, and marks it
 * busy until end. A begin while the image is busy gets a private image, which end destroys. The
 * last user destroyed deletes the record.
 */
#include "vstgui/lib/platform/cairo/CairoBackBuffer.h"

#include "vstgui/lib/platform/cairo/UnclearedImage.h"

#include <cairo.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace VSTGUI
{

// The image shared by the frames of one thread, and who shares it.
struct CairoBackBuffer::Shared
{
    std::vector<const CairoBackBuffer*> users;
    cairo_surface_t* surface{nullptr};
    int width{0};
    int height{0};
    // Set while one user is between begin() and end() with the shared image.
    bool busy{false};

    ~Shared() { drop(); }
    void drop()
    {
        if (surface)
            cairo_surface_destroy(surface);
        surface = nullptr;
        width = height = 0;
    }
};

namespace
{

// A plain pointer, so that a thread ending leaves nothing to destroy (the last user frees it).
thread_local void* threadShared = nullptr;

} // namespace

CairoBackBuffer::CairoBackBuffer()
{
    if (!threadShared)
        threadShared = new Shared;
    shared = static_cast<Shared*>(threadShared);
    shared->users.push_back(this);
}

CairoBackBuffer::~CairoBackBuffer()
{
    // Releases the busy mark or the private image before leaving the list.
    end();
    std::erase(shared->users, this);
    if (shared->users.empty())
    {
        // Cleared only when the record is this thread's, since the destructor may run on another
        // thread.
        if (threadShared == shared)
            threadShared = nullptr;
        delete shared;
    }
}

void CairoBackBuffer::setSize(int w, int h)
{
    width = std::max(0, w);
    height = std::max(0, h);
}

cairo_surface_t* CairoBackBuffer::begin()
{
    // A second begin() without end() returns null.
    if (own || holding || width == 0 || height == 0)
        return nullptr;
    if (shared->busy)
    {
        own = makeUnclearedImage(width, height);
        return own;
    }
    int needWidth = 0, needHeight = 0;
    for (const CairoBackBuffer* user : shared->users)
    {
        needWidth = std::max(needWidth, user->width);
        needHeight = std::max(needHeight, user->height);
    }
    // A smaller needed size also remakes the image, which stays exactly the largest size. For
    // example, users of 800x600 and 1024x400 need 1024x600.
    if (!shared->surface || shared->width != needWidth || shared->height != needHeight)
    {
        shared->drop();
        shared->surface = makeUnclearedImage(needWidth, needHeight);
        // drop() has set the size to zero, so the next begin() tries again.
        if (!shared->surface)
            return nullptr;
        shared->width = needWidth;
        shared->height = needHeight;
    }
    shared->busy = holding = true;
    return shared->surface;
}

void CairoBackBuffer::end()
{
    if (own)
    {
        cairo_surface_destroy(own);
        own = nullptr;
    }
    else if (holding)
    {
        shared->busy = holding = false;
    }
}

std::size_t CairoBackBuffer::getSharedBytes()
{
    const auto* current = static_cast<const Shared*>(threadShared);
    if (!current || !current->surface)
        return 0;
    return static_cast<std::size_t>(cairo_image_surface_get_stride(current->surface)) *
           static_cast<std::size_t>(current->height);
}

} // namespace VSTGUI
