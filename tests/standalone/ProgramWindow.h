#pragma once

#include "WindowImage.h"

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

struct xcb_connection_t;

// Another program's top-level window on an X display, found by its title: its size, its
// pixels, and the window manager's close request (WM_DELETE_WINDOW), as a user's click on the
// title bar's close button sends it.
class ProgramWindow
{
public:
    /** Waits up to `timeout` for a top-level window titled `title`; throws when none comes. */
    ProgramWindow(const std::string& display, const std::string& title, std::chrono::milliseconds timeout);
    ~ProgramWindow();

    ProgramWindow(const ProgramWindow&) = delete;
    ProgramWindow& operator=(const ProgramWindow&) = delete;

    std::uint32_t id() const { return m_window; }
    /** The current size; nothing once the window is gone. */
    std::optional<std::pair<int, int>> size() const;
    vst3host::WindowImage capture() const;
    void requestClose() const;

private:
    std::optional<std::uint32_t> find(const std::string& title) const;
    std::uint32_t atom(const char* name) const;

    xcb_connection_t* m_connection = nullptr;
    std::uint32_t m_root = 0;
    std::uint32_t m_window = 0;
};
