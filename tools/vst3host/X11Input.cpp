/*
 * Injects pointer and key events into an X server through the XTest extension over one xcb
 * connection. The constructor opens the connection, checks for XTest and finds the root window of
 * the chosen screen. Every public action ends in fake(), which sends one fake event and then makes
 * a blocking round trip. Window-relative positions are translated to root coordinates first, and
 * keysyms are mapped to keycodes with the key symbol table allocated at construction.
 */
#include "X11Input.h"

#include "HostError.h"

#include <cstdlib>
#include <memory>
#include <xcb/xcb.h>
#include <xcb/xcb_keysyms.h>
#include <xcb/xtest.h>

namespace vst3host
{

X11Input::X11Input(const std::string& display)
{
    int screenNumber = 0;
    // An empty name passes null, so xcb reads $DISPLAY; screenNumber receives the screen the name
    // selects.
    m_connection = xcb_connect(display.empty() ? nullptr : display.c_str(), &screenNumber);
    if (xcb_connection_has_error(m_connection) != 0)
    {
        // The failed connection object must still be released before throwing.
        xcb_disconnect(m_connection);
        throw HostError("cannot open the X display '" + display + "' for input");
    }
    const xcb_query_extension_reply_t* xtest = xcb_get_extension_data(m_connection, &xcb_test_id);
    if (xtest == nullptr || xtest->present == 0)
    {
        xcb_disconnect(m_connection);
        throw HostError("the X server has no XTest extension, so no input can be sent");
    }
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(m_connection));
    // Walks the screen list to the display's screen number, stopping early if the list is shorter.
    for (int i = 0; i < screenNumber && screens.rem > 0; ++i)
        xcb_screen_next(&screens);
    m_root = screens.data->root;
    m_keySymbols = xcb_key_symbols_alloc(m_connection);
}

X11Input::~X11Input()
{
    xcb_key_symbols_free(m_keySymbols);
    xcb_disconnect(m_connection);
}

void X11Input::fake(std::uint8_t type, std::uint8_t detail, std::int16_t x, std::int16_t y)
{
    // Motion events are relative to the root window, so x and y are root coordinates; button and
    // key events carry no position.
    xcb_test_fake_input(m_connection, type, detail, XCB_CURRENT_TIME,
                        type == XCB_MOTION_NOTIFY ? m_root : XCB_NONE, x, y, 0);
    // Any request with a reply forces a round trip: once the input-focus reply arrives, the server
    // has handled the fake event sent before it. The reply itself is only freed.
    std::free(xcb_get_input_focus_reply(m_connection, xcb_get_input_focus(m_connection), nullptr));
}

void X11Input::moveTo(std::uint32_t window, int x, int y)
{
    // The reply is allocated by xcb and freed by this pointer; a null reply means the translation
    // failed, reported as a missing window.
    std::unique_ptr<xcb_translate_coordinates_reply_t, decltype(&std::free)> onRoot(
        xcb_translate_coordinates_reply(m_connection,
                                        xcb_translate_coordinates(m_connection, window, m_root,
                                                                  static_cast<std::int16_t>(x),
                                                                  static_cast<std::int16_t>(y)),
                                        nullptr),
        &std::free);
    if (!onRoot)
        throw HostError("cannot move the pointer into window " + std::to_string(window) + ": no such window");
    fake(XCB_MOTION_NOTIFY, 0, onRoot->dst_x, onRoot->dst_y);
}

void X11Input::press(int button)
{
    fake(XCB_BUTTON_PRESS, static_cast<std::uint8_t>(button));
}

void X11Input::release(int button)
{
    fake(XCB_BUTTON_RELEASE, static_cast<std::uint8_t>(button));
}

void X11Input::click(std::uint32_t window, int x, int y, int button)
{
    moveTo(window, x, y);
    press(button);
    release(button);
}

void X11Input::drag(std::uint32_t window, int fromX, int fromY, int toX, int toY, int steps, int button)
{
    moveTo(window, fromX, fromY);
    press(button);
    for (int i = 1; i <= steps; ++i)
        moveTo(window, fromX + (toX - fromX) * i / steps, fromY + (toY - fromY) * i / steps);
    release(button);
}

std::uint8_t X11Input::keycode(std::uint32_t keysym)
{
    std::unique_ptr<xcb_keycode_t, decltype(&std::free)> codes(
        xcb_key_symbols_get_keycode(m_keySymbols, keysym), &std::free);
    // The returned list ends with XCB_NO_SYMBOL, so an empty list starts with it; only the first
    // keycode is used.
    if (!codes || codes.get()[0] == XCB_NO_SYMBOL)
        throw HostError("the keyboard has no key for keysym " + std::to_string(keysym));
    return codes.get()[0];
}

void X11Input::pressKey(std::uint32_t keysym)
{
    fake(XCB_KEY_PRESS, keycode(keysym));
}

void X11Input::releaseKey(std::uint32_t keysym)
{
    fake(XCB_KEY_RELEASE, keycode(keysym));
}

void X11Input::tapKey(std::uint32_t keysym)
{
    // The keycode is looked up once, so the press and the release use the same key.
    const std::uint8_t code = keycode(keysym);
    fake(XCB_KEY_PRESS, code);
    fake(XCB_KEY_RELEASE, code);
}

} // namespace vst3host
