#pragma once

#include "PlugFrame.h"
#include "WindowImage.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace vst3host
{

/** The host's top-level Win32 window that a plug-in editor is embedded in, made on the calling
    thread (whose message queue then serves it and the editor's own windows).

    It is placed at (0, 0) of the screen, not resizable by the user, and its client area has the
    size asked for. Its close button (WM_CLOSE) only marks it as closed; the owner destroys it.
    processEvents() dispatches every message waiting for this thread, wait() sleeps until one
    arrives. Throws HostError when the window cannot be made. */
class HostWindow
{
public:
    /** `display` is the X11 display elsewhere; Windows has one desktop and ignores it. */
    HostWindow(const std::string& display, int width, int height, const std::string& title);
    ~HostWindow();

    HostWindow(const HostWindow&) = delete;
    HostWindow& operator=(const HostWindow&) = delete;

    /** The window's HWND. */
    void* id() const { return m_window; }
    /** The window as the plug-in's attached() gets it, and the platform type it names. */
    std::uintptr_t handle() const { return reinterpret_cast<std::uintptr_t>(m_window); }
    static const char* platformType();
    static const char* platformName() { return "an HWND window"; }
    int width() const { return m_width; }
    int height() const { return m_height; }

    /** Sets the size of the client area. */
    void resize(int width, int height);

    /** Dispatches every message waiting for this thread (all its windows). */
    void processEvents(bool sync = false);
    /** Waits until a message arrives for this thread or `timeout` passed. */
    void wait(std::chrono::milliseconds timeout);
    /** The same: Windows plug-ins run their timers on the thread's message queue, not the frame's. */
    void waitForEvents(PlugFrame& frame, PlugFrame::Clock::duration timeout);
    /** The window has no sizing border: users cannot resize it, whatever the view answers, and
        onUserResize is never called. */
    void setResizable(bool) {}
    std::function<void(int width, int height)> onUserResize;
    /** The close button was pressed or the window was destroyed. */
    bool closeRequested() const { return m_closeRequested; }

    /** The pixels of the client area: the embedded editor's window read back from its own device
        context (BitBlt; what the editor drew there), or the window's own when nothing is
        embedded. */
    WindowImage capture();
    /** How many windows are below this one (children, grandchildren, ...). */
    int descendantCount();
    /** The windows directly inside this one (an embedded editor's window), top of the z-order first. */
    std::vector<void*> children();

    /** Where the client area's point (x, y) is on the screen. */
    void clientToScreen(int& x, int& y) const;

    /** Called by the window procedure: the close button, or the window went. */
    void markClosed() { m_closeRequested = true; }

private:
    void* m_window = nullptr;
    int m_width;
    int m_height;
    bool m_closeRequested = false;
};

} // namespace vst3host
