/*
 * Watches and acts on other programs' windows over a private XCB connection. The constructor opens
 * the display, remembers the first screen's root window and a mask for telling clients apart, and
 * subscribes to changes among the root's children, which is what waitForChange waits on. describe
 * is the shared step behind topLevels, descendants, findTopLevel and capture: it turns a window id
 * into a Window using three server round trips plus a title query. Every reply goes through reply,
 * so it is freed on every path.
 */
#include "X11Screen.h"

#include "HostError.h"

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <poll.h>

namespace ardourgui
{

namespace
{

// XCB replies are allocated with malloc and owned by the caller, so std::free is the deleter.
template <class T> using Reply = std::unique_ptr<T, decltype(&std::free)>;

template <class T> Reply<T> reply(T* pointer)
{
    return Reply<T>(pointer, &std::free);
}

} // namespace

X11Screen::X11Screen(const std::string& display)
{
    // An empty name passes nullptr, which makes XCB use the DISPLAY variable. xcb_connect returns
    // a connection object even on failure, and that object must still be disconnected.
    m_connection = xcb_connect(display.empty() ? nullptr : display.c_str(), nullptr);
    if (xcb_connection_has_error(m_connection))
    {
        xcb_disconnect(m_connection);
        m_connection = nullptr;
        throw vst3host::HostError("cannot open X display " + display);
    }
    const xcb_setup_t* setup = xcb_get_setup(m_connection);
    m_root = xcb_setup_roots_iterator(setup).data->root;
    // A resource id is its client's base plus low bits taken from resource_id_mask, so clearing
    // those bits leaves the base. Example with mask 0x001fffff: ids 0x04200001 and 0x0420abcd both
    // give 0x04200000, so sameClient returns true.
    m_clientMask = ~setup->resource_id_mask;
    const std::uint32_t events = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    // SubstructureNotify on the root makes the server send an event whenever a top-level window is
    // created, mapped, unmapped, moved or destroyed.
    xcb_change_window_attributes(m_connection, m_root, XCB_CW_EVENT_MASK, &events);
    xcb_flush(m_connection);
}

X11Screen::~X11Screen()
{
    xcb_disconnect(m_connection);
}

std::vector<X11Screen::Window> X11Screen::topLevels()
{
    std::vector<Window> windows;
    auto tree = reply(xcb_query_tree_reply(m_connection, xcb_query_tree(m_connection, m_root), nullptr));
    // A failed query, for example on a window that has gone, gives an empty list rather than an
    // error.
    if (!tree)
        return windows;
    const xcb_window_t* children = xcb_query_tree_children(tree.get());
    for (int i = 0; i < xcb_query_tree_children_length(tree.get()); ++i)
        windows.push_back(describe(children[i]));
    return windows;
}

std::vector<X11Screen::Window> X11Screen::descendants(std::uint32_t id)
{
    std::vector<Window> windows;
    auto tree = reply(xcb_query_tree_reply(m_connection, xcb_query_tree(m_connection, id), nullptr));
    if (!tree)
        return windows;
    const xcb_window_t* children = xcb_query_tree_children(tree.get());
    const int count = xcb_query_tree_children_length(tree.get());
    std::vector<xcb_window_t> ids(children, children + count);
    // Each child is followed at once by its whole subtree, giving a depth-first pre-order. Every
    // window costs four requests, so deep trees take many round trips.
    for (const auto child : ids)
    {
        windows.push_back(describe(child));
        const auto below = descendants(child);
        windows.insert(windows.end(), below.begin(), below.end());
    }
    return windows;
}

std::optional<X11Screen::Window> X11Screen::findTopLevel(const std::string& part)
{
    for (const auto& window : topLevels())
        if (window.viewable && window.title.find(part) != std::string::npos)
            return window;
    return std::nullopt;
}

bool X11Screen::exists(std::uint32_t id)
{
    return reply(xcb_get_geometry_reply(m_connection, xcb_get_geometry(m_connection, id), nullptr)) !=
           nullptr;
}

bool X11Screen::sameClient(std::uint32_t a, std::uint32_t b) const
{
    return (a & m_clientMask) == (b & m_clientMask);
}

std::optional<vst3host::WindowImage> X11Screen::capture(std::uint32_t id)
{
    const Window window = describe(id);
    // Unmapped, vanished and zero-sized windows are refused before any image request is made.
    if (!window.viewable || window.width <= 0 || window.height <= 0)
        return std::nullopt;
    xcb_generic_error_t* error = nullptr;
    auto pixels = reply(xcb_get_image_reply(m_connection,
                                            xcb_get_image(m_connection, XCB_IMAGE_FORMAT_Z_PIXMAP, id, 0, 0,
                                                          static_cast<std::uint16_t>(window.width),
                                                          static_cast<std::uint16_t>(window.height), ~0u),
                                            &error));
    std::free(error);
    const std::size_t count =
        static_cast<std::size_t>(window.width) * static_cast<std::size_t>(window.height);
    // Only images of depth 24 or more with four bytes per pixel pass, checked through the data
    // length. A 100 by 50 window must give exactly 20000 bytes, matching the memcpy below.
    if (!pixels || pixels->depth < 24 ||
        static_cast<std::size_t>(xcb_get_image_data_length(pixels.get())) != count * 4)
        return std::nullopt;
    vst3host::WindowImage image;
    image.width = window.width;
    image.height = window.height;
    image.pixels.resize(count);
    std::memcpy(image.pixels.data(), xcb_get_image_data(pixels.get()), count * 4);
    // The top byte is cleared so that two captures compare by colour alone.
    for (auto& pixel : image.pixels)
        pixel &= 0x00ffffffu;
    return image;
}

void X11Screen::requestClose(std::uint32_t id)
{
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = id;
    message.type = atom("WM_PROTOCOLS");
    message.data.data32[0] = atom("WM_DELETE_WINDOW");
    message.data.data32[1] = XCB_CURRENT_TIME;
    // With an empty event mask, the event goes to the client that created the window.
    xcb_send_event(m_connection, 0, id, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&message));
    // The input focus round trip blocks until the server has handled every earlier request, so the
    // message has been delivered to the server when this returns.
    std::free(xcb_get_input_focus_reply(m_connection, xcb_get_input_focus(m_connection), nullptr));
}

void X11Screen::focus(std::uint32_t id)
{
    xcb_set_input_focus(m_connection, XCB_INPUT_FOCUS_POINTER_ROOT, id, XCB_CURRENT_TIME);
    std::free(xcb_get_input_focus_reply(m_connection, xcb_get_input_focus(m_connection), nullptr));
}

std::uint32_t X11Screen::inputFocus()
{
    auto focus = reply(xcb_get_input_focus_reply(m_connection, xcb_get_input_focus(m_connection), nullptr));
    // A failed reply gives 0, the same value as no focus.
    return focus ? focus->focus : 0;
}

void X11Screen::waitForChange(std::chrono::milliseconds timeout)
{
    // Events already queued count as a change and return at once without waiting. Otherwise poll
    // sleeps until the connection's socket has data or the timeout passes. Whatever arrived is
    // then discarded, because callers query the windows again.
    bool any = false;
    while (xcb_generic_event_t* event = xcb_poll_for_event(m_connection))
    {
        any = true;
        std::free(event);
    }
    if (any)
        return;
    pollfd watch{xcb_get_file_descriptor(m_connection), POLLIN, 0};
    poll(&watch, 1, static_cast<int>(timeout.count()));
    while (xcb_generic_event_t* event = xcb_poll_for_event(m_connection))
        std::free(event);
}

X11Screen::Window X11Screen::describe(std::uint32_t id)
{
    Window window;
    window.id = id;
    auto attributes = reply(
        xcb_get_window_attributes_reply(m_connection, xcb_get_window_attributes(m_connection, id), nullptr));
    auto geometry = reply(xcb_get_geometry_reply(m_connection, xcb_get_geometry(m_connection, id), nullptr));
    auto onRoot = reply(xcb_translate_coordinates_reply(
        m_connection, xcb_translate_coordinates(m_connection, id, m_root, 0, 0), nullptr));
    // A window that vanishes between the calls keeps every field but id at its default, so it
    // reads as not viewable with zero size.
    if (!attributes || !geometry || !onRoot)
        return window;
    window.viewable = attributes->map_state == XCB_MAP_STATE_VIEWABLE;
    window.width = geometry->width;
    window.height = geometry->height;
    // The window's origin is translated to root coordinates, so nested windows get their place on
    // the screen rather than within their parent.
    window.x = onRoot->dst_x;
    window.y = onRoot->dst_y;
    window.title = title(id);
    return window;
}

std::string X11Screen::title(std::uint32_t id)
{
    // Reads WM_NAME only, up to 1024 four-byte units. A title that is not 8-bit text gives an
    // empty string.
    auto property = reply(xcb_get_property_reply(
        m_connection,
        xcb_get_property(m_connection, 0, id, XCB_ATOM_WM_NAME, XCB_GET_PROPERTY_TYPE_ANY, 0, 1024),
        nullptr));
    if (!property || property->format != 8)
        return {};
    return std::string(static_cast<const char*>(xcb_get_property_value(property.get())),
                       static_cast<std::size_t>(xcb_get_property_value_length(property.get())));
}

std::uint32_t X11Screen::atom(const char* name)
{
    // Passing 0 for only_if_exists makes the server create the atom if it does not have it yet. A
    // failed reply gives XCB_ATOM_NONE.
    auto answer = reply(xcb_intern_atom_reply(
        m_connection, xcb_intern_atom(m_connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name),
        nullptr));
    return answer ? answer->atom : static_cast<std::uint32_t>(XCB_ATOM_NONE);
}

} // namespace ardourgui
