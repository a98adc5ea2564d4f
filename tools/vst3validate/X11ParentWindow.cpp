/*
 * Owns one top-level X11 window, on a display connection of its own, for editors to embed into.
 * open tries to connect several times, then creates, names and maps the window and syncs with the
 * server. It returns null only when no connection was made. The destructor destroys the window and
 * closes the connection. pump and resize both end with the server caught up: pump syncs and then
 * drops every queued event, and resize syncs after resizing.
 */
#include "X11ParentWindow.h"

#include <X11/Xlib.h>

#include <algorithm>
#include <chrono>
#include <thread>

namespace vst3validate
{

std::unique_ptr<X11ParentWindow> X11ParentWindow::open(int width, int height)
{
    // A server still busy tearing down the windows of a previous check may turn a connection away
    // for a moment: a few tries before concluding there is none.
    Display* display = nullptr;
    // Ten tries with a 50 ms pause before each retry wait about 450 ms in all before giving up.
    for (int attempt = 0; attempt < 10 && display == nullptr; ++attempt)
    {
        if (attempt > 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        display = XOpenDisplay(nullptr);
    }
    if (display == nullptr)
        return nullptr;
    std::unique_ptr<X11ParentWindow> parent(new X11ParentWindow);
    parent->m_display = display;
    const int screen = DefaultScreen(display);
    // Sizes are raised to at least 1 because X refuses zero-sized windows; open(0, 300) makes a
    // 1×300 window.
    parent->m_window = XCreateSimpleWindow(display, RootWindow(display, screen), 0, 0,
                                           static_cast<unsigned>(std::max(width, 1)),
                                           static_cast<unsigned>(std::max(height, 1)), 0,
                                           BlackPixel(display, screen), WhitePixel(display, screen));
    XStoreName(display, parent->m_window, "vst3tool validate");
    XMapWindow(display, parent->m_window);
    // Sync so the window is created and mapped on the server before its id is given to an editor.
    XSync(display, False);
    return parent;
}

X11ParentWindow::~X11ParentWindow()
{
    auto* display = static_cast<Display*>(m_display);
    if (display == nullptr)
        return;
    if (m_window != 0)
        XDestroyWindow(display, m_window);
    XCloseDisplay(display);
}

void X11ParentWindow::pump()
{
    auto* display = static_cast<Display*>(m_display);
    // Sync first so events caused by requests already sent are queued and get drained by the loop.
    XSync(display, False);
    while (XPending(display) > 0)
    {
        XEvent event;
        XNextEvent(display, &event);
    }
}

void X11ParentWindow::resize(int width, int height)
{
    auto* display = static_cast<Display*>(m_display);
    XResizeWindow(display, m_window, static_cast<unsigned>(std::max(width, 1)),
                  static_cast<unsigned>(std::max(height, 1)));
    XSync(display, False);
}

} // namespace vst3validate
