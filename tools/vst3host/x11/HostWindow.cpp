/*
 * Creates and serves an X11 top-level window, on an xcb connection of its own, for a plug-in
 * editor to embed in. The constructor connects, creates and titles the window, registers
 * WM_DELETE_WINDOW and size hints, maps the window and drains the first events. processEvents()
 * then turns close messages, destruction and ConfigureNotify events into m_closeRequested and size
 * updates. resize() records each size it requests in m_sizesAsked, so the matching ConfigureNotify
 * events are consumed instead of being reported through onUserResize. capture(), descendantCount()
 * and children() first make a synchronous round trip so that they see the server's current state.
 */
#include "HostWindow.h"

#include "HostError.h"

#include "pluginterfaces/gui/IPlugView.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <xcb/xcb.h>

namespace vst3host
{

namespace
{

// xcb replies, errors and events are malloc'd and must be released with free; Reply owns them so
// that every return and throw path frees them.
template <class T> using Reply = std::unique_ptr<T, decltype(&std::free)>;

template <class T> Reply<T> reply(T* pointer)
{
    return Reply<T>(pointer, &std::free);
}

// WM_SIZE_HINTS flags (ICCCM 4.1.2.3).
constexpr std::uint32_t kMinSizeHint = 16;
constexpr std::uint32_t kMaxSizeHint = 32;

} // namespace

// Sizes below 1 become 1, because X refuses zero-sized windows.
HostWindow::HostWindow(const std::string& display, int width, int height, const std::string& title)
    : m_width(std::max(width, 1)), m_height(std::max(height, 1))
{
    int screenNumber = 0;
    // An empty display name passes null, so xcb uses $DISPLAY; screenNumber receives the screen
    // that the name selects.
    m_connection = xcb_connect(display.empty() ? nullptr : display.c_str(), &screenNumber);
    if (xcb_connection_has_error(m_connection) != 0)
    {
        // A failed connection object still has to be released, and no destructor runs for a
        // constructor that throws.
        xcb_disconnect(m_connection);
        const char* name = display.empty() ? std::getenv("DISPLAY") : display.c_str();
        throw HostError(std::string("cannot open the X display '") + (name != nullptr ? name : "") + "'");
    }
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(m_connection));
    for (int i = 0; i < screenNumber && screens.rem > 0; ++i)
        xcb_screen_next(&screens);
    const xcb_screen_t* screen = screens.data;

    m_window = xcb_generate_id(m_connection);
    // Black background, and an event mask whose structure bit delivers ConfigureNotify and
    // DestroyNotify for this window.
    const std::uint32_t values[] = {screen->black_pixel,
                                    XCB_EVENT_MASK_STRUCTURE_NOTIFY | XCB_EVENT_MASK_PROPERTY_CHANGE};
    // The checked request together with xcb_request_check waits for the server's answer, so a
    // refused window is reported here and not as a later asynchronous error; the connection is
    // closed before throwing for the same reason as above.
    const auto created = xcb_request_check(
        m_connection,
        xcb_create_window_checked(m_connection, XCB_COPY_FROM_PARENT, m_window, screen->root, 0, 0,
                                  static_cast<std::uint16_t>(m_width), static_cast<std::uint16_t>(m_height),
                                  0, XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual,
                                  XCB_CW_BACK_PIXEL | XCB_CW_EVENT_MASK, values));
    if (created != nullptr)
    {
        std::free(created);
        xcb_disconnect(m_connection);
        throw HostError("the X server refused a " + std::to_string(m_width) + " x " +
                        std::to_string(m_height) + " window");
    }

    const std::uint32_t protocols = intern("WM_PROTOCOLS");
    m_deleteAtom = intern("WM_DELETE_WINDOW");
    // Listing WM_DELETE_WINDOW in WM_PROTOCOLS makes the window manager send a ClientMessage for
    // the close button, which processEvents() turns into closeRequested(), instead of it
    // destroying the client.
    xcb_change_property(m_connection, XCB_PROP_MODE_REPLACE, m_window, protocols, XCB_ATOM_ATOM, 32, 1,
                        &m_deleteAtom);
    // The title goes out twice: WM_NAME as STRING and _NET_WM_NAME as UTF8_STRING, for window
    // managers that read either one.
    xcb_change_property(m_connection, XCB_PROP_MODE_REPLACE, m_window, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8,
                        static_cast<std::uint32_t>(title.size()), title.data());
    xcb_change_property(m_connection, XCB_PROP_MODE_REPLACE, m_window, intern("_NET_WM_NAME"),
                        intern("UTF8_STRING"), 8, static_cast<std::uint32_t>(title.size()), title.data());
    setSizeHints();
    xcb_map_window(m_connection, m_window);
    // The synchronous pass makes sure the map and property requests have reached the server, and
    // reads the events they caused, before the constructor returns.
    processEvents(true);
}

const char* HostWindow::platformType()
{
    return Steinberg::kPlatformTypeX11EmbedWindowID;
}

void HostWindow::waitForEvents(PlugFrame& frame, PlugFrame::Clock::duration timeout)
{
    // The connection's descriptor is the only host descriptor handed to the frame's loop, so the
    // wait ends as soon as X has something to read.
    const std::array<int, 1> hostFds{fd()};
    frame.waitAndRun(timeout, hostFds);
}

HostWindow::~HostWindow()
{
    // The flush actually sends the destroy request before the connection closes.
    xcb_destroy_window(m_connection, m_window);
    xcb_flush(m_connection);
    xcb_disconnect(m_connection);
}

int HostWindow::fd() const
{
    return xcb_get_file_descriptor(m_connection);
}

std::uint32_t HostWindow::intern(const char* name)
{
    // only_if_exists is 0, so the server creates the atom when it does not exist yet; a failed
    // reply yields XCB_ATOM_NONE.
    auto answer = reply(xcb_intern_atom_reply(
        m_connection, xcb_intern_atom(m_connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name),
        nullptr));
    return answer ? answer->atom : static_cast<std::uint32_t>(XCB_ATOM_NONE);
}

void HostWindow::setSizeHints()
{
    // WM_SIZE_HINTS is 18 32-bit words: word 0 holds the flags, words 5 and 6 the minimum width
    // and height, and words 7 and 8 the maximum. All zeros (resizable) set no flags and so no
    // limits; a fixed 400 x 300 window gets min = max = 400 x 300.
    std::uint32_t hints[18] = {};
    if (!m_resizable)
    {
        hints[0] = kMinSizeHint | kMaxSizeHint;
        hints[5] = hints[7] = static_cast<std::uint32_t>(m_width);
        hints[6] = hints[8] = static_cast<std::uint32_t>(m_height);
    }
    xcb_change_property(m_connection, XCB_PROP_MODE_REPLACE, m_window, XCB_ATOM_WM_NORMAL_HINTS,
                        XCB_ATOM_WM_SIZE_HINTS, 32, 18, hints);
}

void HostWindow::resize(int width, int height)
{
    // X geometry fields are 16 bits wide, so both sizes are kept within 1..32767 before they are
    // stored or sent.
    width = std::clamp(width, 1, 32767);
    height = std::clamp(height, 1, 32767);
    // An unchanged size returns before anything is queued, so no entry is left waiting in
    // m_sizesAsked for a size that is already current.
    if (width == m_width && height == m_height)
        return;
    m_width = width;
    m_height = height;
    m_sizesAsked.emplace_back(width, height);
    // The hints are updated first because, for a fixed-size window, the old min/max would still
    // pin the window to its previous size.
    setSizeHints();
    const std::uint32_t size[] = {static_cast<std::uint32_t>(width), static_cast<std::uint32_t>(height)};
    xcb_configure_window(m_connection, m_window, XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT, size);
    // The flush sends the hints and the configure request now, instead of leaving them in xcb's
    // buffer until the next round trip.
    xcb_flush(m_connection);
}

void HostWindow::setResizable(bool resizable)
{
    m_resizable = resizable;
    setSizeHints();
    // Sends the new hints at once, so the window manager applies them before the next event wait.
    xcb_flush(m_connection);
}

void HostWindow::processEvents(bool sync)
{
    if (sync)
        std::free(xcb_get_input_focus_reply(m_connection, xcb_get_input_focus(m_connection), nullptr));
    while (xcb_generic_event_t* event = xcb_poll_for_event(m_connection))
    {
        // Takes ownership so that each event is freed, whichever case handles it.
        const auto owned = reply(event);
        // The top bit marks events sent through SendEvent, which is how window managers deliver
        // WM_DELETE_WINDOW; masking it lets those match like server-generated events.
        switch (event->response_type & 0x7f)
        {
        case XCB_CLIENT_MESSAGE:
        {
            const auto* message = reinterpret_cast<const xcb_client_message_event_t*>(event);
            // Only a 32-bit-format message for this window whose first word is WM_DELETE_WINDOW
            // counts as the close button.
            if (message->window == m_window && message->format == 32 &&
                message->data.data32[0] == m_deleteAtom)
                m_closeRequested = true;
            break;
        }
        case XCB_DESTROY_NOTIFY:
            if (reinterpret_cast<const xcb_destroy_notify_event_t*>(event)->window == m_window)
                m_closeRequested = true;
            break;
        case XCB_CONFIGURE_NOTIFY:
        {
            const auto* configure = reinterpret_cast<const xcb_configure_notify_event_t*>(event);
            if (configure->window != m_window)
                break;
            const std::pair<int, int> size{configure->width, configure->height};
            // Example: resize(400, 300) then resize(500, 300) queue both sizes. A notify for 400 x
            // 300 removes the first entry, and one for 500 x 300 removes everything up to and
            // including the second. Sizes skipped by the server are dropped along with the one it
            // reports.
            const auto asked = std::find(m_sizesAsked.begin(), m_sizesAsked.end(), size);
            if (asked != m_sizesAsked.end())
            {
                m_sizesAsked.erase(m_sizesAsked.begin(), asked + 1);
                break;
            }
            // Example: with the queue empty and the window at 500 x 300, a notify for 600 x 400
            // comes from the user through the window manager, so the stored size is updated and
            // onUserResize runs.
            if (!m_sizesAsked.empty() || size == std::pair<int, int>{m_width, m_height})
                break; // an older size on its way, or nothing new
            m_width = size.first;
            m_height = size.second;
            if (onUserResize)
                onUserResize(m_width, m_height);
            break;
        }
        default:
            break;
        }
    }
    // A broken connection delivers no more events, so it also counts as a request to close.
    if (xcb_connection_has_error(m_connection) != 0)
        m_closeRequested = true;
}

WindowImage HostWindow::capture()
{
    // The round trip makes sure earlier resizes have taken effect before the geometry is read.
    processEvents(true);
    auto geometry =
        reply(xcb_get_geometry_reply(m_connection, xcb_get_geometry(m_connection, m_window), nullptr));
    if (!geometry)
        throw HostError("the editor window is gone");
    WindowImage image;
    image.width = geometry->width;
    image.height = geometry->height;
    xcb_generic_error_t* error = nullptr;
    // Z_PIXMAP with every plane (~0u) asks for the window's packed pixels, including the children
    // drawn inside it. The X protocol fails GetImage when the window is not fully visible on the
    // screen, which gives the null reply below.
    auto pixels = reply(xcb_get_image_reply(m_connection,
                                            xcb_get_image(m_connection, XCB_IMAGE_FORMAT_Z_PIXMAP, m_window,
                                                          0, 0, geometry->width, geometry->height, ~0u),
                                            &error));
    // Owning the error frees it; only the null reply is used to detect the failure.
    const auto ownedError = reply(error);
    if (!pixels)
        throw HostError("cannot read the editor window's pixels (is it fully on screen?)");
    const std::size_t count = static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height);
    // Each pixel must fill exactly 4 bytes to match WindowImage's one 32-bit value per pixel; for
    // example, a 200 x 100 window must return exactly 80000 bytes.
    if (pixels->depth < 24 || static_cast<std::size_t>(xcb_get_image_data_length(pixels.get())) != count * 4)
        throw HostError("cannot read the editor window's pixels: the display is not 24-bit true colour");
    image.pixels.resize(count);
    std::memcpy(image.pixels.data(), xcb_get_image_data(pixels.get()), count * 4);
    // Keeps only the low 24 colour bits of each pixel, so two images compare by colour alone.
    for (auto& pixel : image.pixels)
        pixel &= 0x00ffffffu;
    return image;
}

int HostWindow::descendantCount()
{
    processEvents(true);
    // The round trip lets a just-attached editor's windows exist on the server before counting;
    // the count leaves out this window itself.
    return countBelow(m_window);
}

int HostWindow::countBelow(std::uint32_t window)
{
    // Each level adds its direct children plus everything below each of them; for example, one
    // editor window holding two children gives 3. A failed query, such as for a window already
    // gone, counts as no children.
    auto tree = reply(xcb_query_tree_reply(m_connection, xcb_query_tree(m_connection, window), nullptr));
    if (!tree)
        return 0;
    const xcb_window_t* children = xcb_query_tree_children(tree.get());
    const int count = xcb_query_tree_children_length(tree.get());
    int total = count;
    for (int i = 0; i < count; ++i)
        total += countBelow(children[i]);
    return total;
}

std::vector<std::uint32_t> HostWindow::children()
{
    processEvents(true);
    auto tree = reply(xcb_query_tree_reply(m_connection, xcb_query_tree(m_connection, m_window), nullptr));
    if (!tree)
        return {};
    const xcb_window_t* first = xcb_query_tree_children(tree.get());
    // Copies the window IDs in the order the server lists them.
    return std::vector<std::uint32_t>(first, first + xcb_query_tree_children_length(tree.get()));
}

void HostWindow::takeInputFocus()
{
    // With PointerRoot as the revert mode, the focus returns to PointerRoot if this window becomes
    // unviewable; the round trip makes sure the focus change has taken effect before returning.
    xcb_set_input_focus(m_connection, XCB_INPUT_FOCUS_POINTER_ROOT, m_window, XCB_CURRENT_TIME);
    processEvents(true);
}

std::uint32_t HostWindow::inputFocus()
{
    auto focus = reply(xcb_get_input_focus_reply(m_connection, xcb_get_input_focus(m_connection), nullptr));
    // Also 0 when the reply fails.
    return focus ? focus->focus : 0;
}

} // namespace vst3host
