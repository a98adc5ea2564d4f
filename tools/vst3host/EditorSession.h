#pragma once

#include "HostWindow.h"
#include "PlugFrame.h"
#include "PluginView.h"

#include <chrono>
#include <functional>
#include <memory>
#include <string>

namespace vst3host
{

/** A plug-in editor open in a top-level window of the platform (x11/, windows/).

    Opening, in the order hosts use: isPlatformTypeSupported (X11: "X11EmbedWindowID" as Ardour
    does; Windows: "HWND"; HostError when the view refuses it), setFrame, getSize and canResize, a
    window of that size (1 x 1 while the editor reports none), attached(window) (HostError unless
    kResultOk), getSize again (the window follows it; HostError when the editor still has no
    size). While open, resizeView requests resize the window before the view's onSize runs; on
    X11, when the view can resize, a size the user gives the window goes through
    checkSizeConstraint to onSize. The session's loop (runFor, runUntil) serves the window's
    events, and on X11 the plug-in's descriptors and timers from the frame's run loop (Windows
    plug-ins run theirs on the thread's message queue). Closing: removed(), setFrame(null),
    release, then the window. */
class EditorSession
{
public:
    using Clock = PlugFrame::Clock;

    /** `display` empty: $DISPLAY (X11 only). */
    EditorSession(std::unique_ptr<PluginView> view, const std::string& display, const std::string& title);
    ~EditorSession();

    EditorSession(const EditorSession&) = delete;
    EditorSession& operator=(const EditorSession&) = delete;

    PluginView& view() const { return *m_view; }
    PlugFrame& frame() const { return m_view->frame(); }
    HostWindow& window() const { return *m_window; }

    /** The time from the first call on the view to attached's return. */
    Clock::duration openingTime() const { return m_openingTime; }

    /** Runs the loop for `duration`, or until the window is closed. False once it is closed. */
    bool runFor(Clock::duration duration);
    /** Runs the loop until `done()` holds (checked after every pass) or `timeout` passed, or the
        window is closed. Returns whether `done()` held. */
    bool runUntil(const std::function<bool()>& done, Clock::duration timeout);

    /** The window manager or a user closed the window. */
    bool closed() const { return m_window->closeRequested(); }

    /** Detaches the view and closes the window; the destructor does it otherwise. */
    void close();

private:
    void followUserResize(int width, int height);

    std::unique_ptr<PluginView> m_view;
    std::unique_ptr<HostWindow> m_window;
    Clock::duration m_openingTime{};
    bool m_resizable = false;
};

} // namespace vst3host
