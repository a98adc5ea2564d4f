/*
 * Connects to an X display over XCB, polls the root's children for a window whose WM_NAME equals a
 * title, then reads that window's size, grabs its pixels and asks it to close with a
 * WM_DELETE_WINDOW client message. Every request goes over the one connection opened in the
 * constructor and closed in the destructor, and the other methods act on the window the
 * constructor found.
 */
#include "ProgramWindow.h"

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <thread>

namespace
{
// XCB hands back each reply in memory the caller must release with free; this wrapper frees it on
// every return path.
template <class T> std::unique_ptr<T, decltype(&std::free)> owned(T* p)
{
    return {p, &std::free};
}
} // namespace

ProgramWindow::ProgramWindow(const std::string& display, const std::string& title,
                             std::chrono::milliseconds timeout)
{
    m_connection = xcb_connect(display.c_str(), nullptr);
    if (xcb_connection_has_error(m_connection) != 0)
        throw std::runtime_error("cannot open display " + display);
    // Only the first screen's root is used, and find looks only at its direct children.
    m_root = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data->root;
    const auto end = std::chrono::steady_clock::now() + timeout;
    // Polls every 50 ms, so a 10 s timeout gives about 200 tries.
    while (std::chrono::steady_clock::now() < end)
    {
        if (auto window = find(title))
        {
            m_window = *window;
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    // A throwing constructor never reaches the destructor, so the connection is closed here.
    xcb_disconnect(m_connection);
    throw std::runtime_error("no window titled '" + title + "' appeared");
}

ProgramWindow::~ProgramWindow()
{
    xcb_disconnect(m_connection);
}

std::optional<std::uint32_t> ProgramWindow::find(const std::string& title) const
{
    auto tree = owned(xcb_query_tree_reply(m_connection, xcb_query_tree(m_connection, m_root), nullptr));
    if (!tree)
        return std::nullopt;
    const xcb_window_t* children = xcb_query_tree_children(tree.get());
    for (int i = 0; i < xcb_query_tree_children_length(tree.get()); ++i)
    {
        // Reads at most 256 32-bit units (1024 bytes) of the title, so a longer title is cut short
        // and never matches; a child whose reply fails is skipped.
        auto name =
            owned(xcb_get_property_reply(m_connection,
                                         xcb_get_property(m_connection, 0, children[i], XCB_ATOM_WM_NAME,
                                                          XCB_GET_PROPERTY_TYPE_ANY, 0, 256),
                                         nullptr));
        if (!name)
            continue;
        const auto length = xcb_get_property_value_length(name.get());
        if (std::string(static_cast<const char*>(xcb_get_property_value(name.get())), length) == title)
            return children[i];
    }
    return std::nullopt;
}

std::optional<std::pair<int, int>> ProgramWindow::size() const
{
    auto geometry =
        owned(xcb_get_geometry_reply(m_connection, xcb_get_geometry(m_connection, m_window), nullptr));
    if (!geometry)
        return std::nullopt;
    return std::make_pair(int(geometry->width), int(geometry->height));
}

vst3host::WindowImage ProgramWindow::capture() const
{
    vst3host::WindowImage image;
    const auto wh = size();
    if (!wh)
        return image;
    auto pixels = owned(xcb_get_image_reply(
        m_connection,
        xcb_get_image(m_connection, XCB_IMAGE_FORMAT_Z_PIXMAP, m_window, 0, 0, wh->first, wh->second, ~0u),
        nullptr));
    const std::size_t count = std::size_t(wh->first) * std::size_t(wh->second);
    // Four bytes per pixel are required: 800 by 600 must give 1,920,000 bytes; any other length or
    // a failed reply leaves the image empty.
    if (!pixels || std::size_t(xcb_get_image_data_length(pixels.get())) != count * 4)
        return image;
    image.width = wh->first;
    image.height = wh->second;
    image.pixels.resize(count);
    std::memcpy(image.pixels.data(), xcb_get_image_data(pixels.get()), count * 4);
    // Keeps only the low three bytes of each pixel.
    for (auto& pixel : image.pixels)
        pixel &= 0x00ffffffu;
    return image;
}

std::uint32_t ProgramWindow::atom(const char* name) const
{
    auto reply = owned(xcb_intern_atom_reply(
        m_connection, xcb_intern_atom(m_connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name),
        nullptr));
    // 0 stands for no atom when the request fails.
    return reply ? reply->atom : 0;
}

void ProgramWindow::requestClose() const
{
    xcb_client_message_event_t event{};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = m_window;
    event.type = atom("WM_PROTOCOLS");
    event.data.data32[0] = atom("WM_DELETE_WINDOW");
    event.data.data32[1] = XCB_CURRENT_TIME;
    // With an empty event mask the event goes only to the client that created the window; the
    // flush sends it now rather than leaving it queued.
    xcb_send_event(m_connection, 0, m_window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&event));
    xcb_flush(m_connection);
}
