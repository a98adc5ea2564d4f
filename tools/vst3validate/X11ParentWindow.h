#pragma once

#include <memory>

namespace vst3validate
{

/** A top-level X11 window to embed editors in, on a display connection of its own. */
class X11ParentWindow
{
public:
    /** Null when no X server can be reached ($DISPLAY unset or refused). */
    static std::unique_ptr<X11ParentWindow> open(int width, int height);
    ~X11ParentWindow();

    X11ParentWindow(const X11ParentWindow&) = delete;
    X11ParentWindow& operator=(const X11ParentWindow&) = delete;

    unsigned long window() const { return m_window; }
    /** Handles (and drops) every pending event of the host's own connection. */
    void pump();
    void resize(int width, int height);

private:
    X11ParentWindow() = default;

    void* m_display = nullptr;
    unsigned long m_window = 0;
};

} // namespace vst3validate
