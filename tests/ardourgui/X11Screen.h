#pragma once

#include "WindowImage.h"

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct xcb_connection_t;

namespace ardourgui
{

/** Another program's windows seen from outside, through a connection of our own to the X
    server: the top-level windows with their titles, the windows below one, their pixels, and the
    close request a window manager would send. It watches the root window's children, so waiting
    wakes as soon as a top-level window comes or goes. */
class X11Screen
{
public:
    struct Window
    {
        std::uint32_t id = 0;
        std::string title;
        int x = 0; // on the root window
        int y = 0;
        int width = 0;
        int height = 0;
        bool viewable = false;
    };

    /** Throws vst3host::HostError when the display cannot be opened. */
    explicit X11Screen(const std::string& display);
    ~X11Screen();

    X11Screen(const X11Screen&) = delete;
    X11Screen& operator=(const X11Screen&) = delete;

    /** The root window's children, bottom to top. */
    std::vector<Window> topLevels();

    /** Every window below `id`, depth first, with its place on the root window. */
    std::vector<Window> descendants(std::uint32_t id);

    /** The viewable top-level window whose title contains `part`, if any. */
    std::optional<Window> findTopLevel(const std::string& part);

    bool exists(std::uint32_t id);

    /** Whether two windows were created by the same client (connection). */
    bool sameClient(std::uint32_t a, std::uint32_t b) const;

    /** The window's pixels as the screen shows them; nothing when it is not viewable. */
    std::optional<vst3host::WindowImage> capture(std::uint32_t id);

    /** The WM_DELETE_WINDOW message a window manager sends when the user closes a window. */
    void requestClose(std::uint32_t id);

    /** Gives `id` the keyboard focus, as a window manager does for the window a user clicked. */
    void focus(std::uint32_t id);
    /** The window that has the keyboard focus (0 none, 1 PointerRoot). */
    std::uint32_t inputFocus();

    /** Waits up to `timeout` for a change among the top-level windows (or any event on our
        connection) and returns early when one comes. */
    void waitForChange(std::chrono::milliseconds timeout);

private:
    Window describe(std::uint32_t id);
    std::string title(std::uint32_t id);
    std::uint32_t atom(const char* name);

    xcb_connection_t* m_connection = nullptr;
    std::uint32_t m_root = 0;
    std::uint32_t m_clientMask = 0;
};

} // namespace ardourgui
