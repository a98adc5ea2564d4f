#pragma once

#include "PlugFrame.h"
#include "WindowImage.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <utility>
#include <vector>

struct xcb_connection_t;

namespace vst3host
{

/** The host's top-level window that a plug-in editor is embedded in, on a connection of its own.

    It is mapped at (0, 0) when made and answers the window manager's close button
    (WM_DELETE_WINDOW). processEvents() reads what the server sent; the owner polls fd() in its
    loop. Sizes the host sets itself (resize()) are told apart from sizes a user gives it through
    the window manager, which reach `onUserResize`. Throws HostError when the display cannot be
    opened or the server fails a request. */
class HostWindow
{
public:
    /** `display` empty: $DISPLAY. */
    HostWindow(const std::string& display, int width, int height, const std::string& title);
    ~HostWindow();

    HostWindow(const HostWindow&) = delete;
    HostWindow& operator=(const HostWindow&) = delete;

    std::uint32_t id() const { return m_window; }
    /** The window as the plug-in's attached() gets it, and the platform type it names. */
    std::uintptr_t handle() const { return m_window; }
    static const char* platformType();
    static const char* platformName() { return "an X11 window"; }
    int fd() const;
    int width() const { return m_width; }
    int height() const { return m_height; }

    /** Sets the window's size; a fixed-size window also gets matching minimum and maximum size
        hints so window managers keep it there. */
    void resize(int width, int height);
    /** Whether a user may resize the window (size hints). */
    void setResizable(bool resizable);

    /** Reads every pending event. Round trip first when `sync` so that requests made just before
        have been answered. */
    void processEvents(bool sync = false);
    /** Serves the plug-in's descriptors and timers from the frame's run loop until this window's
        connection has something to read or `timeout` passed. */
    void waitForEvents(PlugFrame& frame, PlugFrame::Clock::duration timeout);
    /** The window manager asked to close it, it was destroyed, or the connection broke. */
    bool closeRequested() const { return m_closeRequested; }

    /** The window's current pixels with everything inside it; the window must be on screen. */
    WindowImage capture();
    /** How many windows the server has below this one (children, grandchildren, ...). */
    int descendantCount();
    /** The windows directly inside this one (an embedded editor's window), bottom to top. */
    std::vector<std::uint32_t> children();

    /** Gives this window the keyboard focus, as a window manager does for the window a user
        clicked; the window that has the focus now (0 none, 1 PointerRoot). */
    void takeInputFocus();
    std::uint32_t inputFocus();

    std::function<void(int width, int height)> onUserResize;

private:
    std::uint32_t intern(const char* name);
    void setSizeHints();
    int countBelow(std::uint32_t window);

    xcb_connection_t* m_connection = nullptr;
    std::uint32_t m_window = 0;
    std::uint32_t m_deleteAtom = 0;
    int m_width;
    int m_height;
    bool m_resizable = false;
    bool m_closeRequested = false;
    std::deque<std::pair<int, int>> m_sizesAsked; // set by resize(), not yet confirmed by the server
};

} // namespace vst3host
