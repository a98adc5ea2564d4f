#pragma once

#include <cstdint>
#include <string>

struct xcb_connection_t;
struct _XCBKeySymbols;

namespace vst3host
{

/** Mouse and keyboard input sent through the X server (XTest), as if a user moved the real
    pointer and pressed real keys: the events reach whichever client the server routes them to,
    with grabs, focus and window stacking applied. Every call returns after the server has taken
    the input (a round trip), so the events are waiting in the receivers' queues. Throws HostError
    when the display cannot be opened or lacks the XTest extension. */
class X11Input
{
public:
    /** `display` empty: $DISPLAY. */
    explicit X11Input(const std::string& display);
    ~X11Input();

    X11Input(const X11Input&) = delete;
    X11Input& operator=(const X11Input&) = delete;

    /** Moves the pointer to (x, y) inside `window`. */
    void moveTo(std::uint32_t window, int x, int y);
    /** X button numbers: 1 left, 2 middle, 3 right, 4/5 wheel up/down. */
    void press(int button);
    void release(int button);
    /** Move, press, release. */
    void click(std::uint32_t window, int x, int y, int button = 1);
    /** Press at `from`, move in `steps` steps to `to`, release there. */
    void drag(std::uint32_t window, int fromX, int fromY, int toX, int toY, int steps = 8, int button = 1);

    /** Keys by X keysym (e.g. 0xffe3 Control_L, 0xff0d Return, 'a'). */
    void pressKey(std::uint32_t keysym);
    void releaseKey(std::uint32_t keysym);
    void tapKey(std::uint32_t keysym);

private:
    void fake(std::uint8_t type, std::uint8_t detail, std::int16_t x = 0, std::int16_t y = 0);
    std::uint8_t keycode(std::uint32_t keysym);

    xcb_connection_t* m_connection = nullptr;
    std::uint32_t m_root = 0;
    _XCBKeySymbols* m_keySymbols = nullptr;
};

} // namespace vst3host
