// The Linux platform window of a CFrame: an X11 child window of the host's window.
//
// Each open frame has an X connection of its own. Its descriptor and the frame's redraw timer
// are registered on the host's run loop (from the X11::FrameConfig, which is mandatory); the
// frame never runs a thread. Several frames can be open at once, in one process and on one run
// loop, without sharing anything: a host whose run loop refuses a second handler for one
// descriptor (Ardour's) sees one descriptor per frame. Closing unregisters everything that was
// registered and destroys the window and the connection.
//
// Drawing: invalidated rectangles collect in a dirty list; a 16 ms run-loop timer (started by
// the first invalidation and kept while the frame is open) draws each of them into an
// off-screen back buffer and copies them to the window. The back buffer is shared by the frames
// of the thread (CairoBackBuffer): nothing in it outlives one redraw. Expose
// events add dirty rectangles; a size change makes the whole window dirty. A timer tick with
// nothing dirty draws nothing.
//
// Input: X buttons 1/2/3 are left/middle/right (in presses and in the pointer state of motion
// events alike), 4/5 vertical and 6/7 horizontal wheel steps; Control, Shift and Mod1 or Mod5
// (Alt) are the modifiers. A second press of the same button within 250 ms and 5 pixels of the
// first, after a release near it, is a double click. Every press grabs the pointer until its
// release so drags go on outside the window. The keyboard stays with the host: the window takes
// the X input focus only while the frame asks for it (text being typed, a menu open) and then
// gives it back to the window that had it. The window carries the XEmbed info property and is mapped as soon
// as it is made.
#pragma once

#include "vstgui/lib/SharedPointer.h"
#include "vstgui/lib/platform/IPlatformFrame.h"
#include "vstgui/lib/platform/IPlatformFrameCallback.h"
#include "vstgui/lib/platform/linux/IEventHandler.h"
#include "vstgui/lib/platform/linux/IRunLoop.h"
#include "vstgui/lib/platform/linux/ITimerHandler.h"

#include <cstdint>
#include <memory>
#include <vector>

struct xcb_connection_t;
struct xcb_visualtype_t;
typedef struct _XCBKeySymbols xcb_key_symbols_t;
typedef struct _cairo_surface cairo_surface_t;

namespace VSTGUI
{

class IPlatformFrameConfig;
class CairoBackBuffer;

class X11Frame : public IPlatformFrame, public X11::IEventHandler, public X11::ITimerHandler
{
public:
    static constexpr uint64 kRedrawIntervalMs = 16;
    static constexpr uint32_t kDoubleClickTimeMs = 250;
    static constexpr int kDoubleClickDistance = 5;

    // Null unless `parent` is a window id, `config` an X11::FrameConfig with a run loop, and the
    // display can be opened.
    static SharedPointer<IPlatformFrame> create(IPlatformFrameCallback* callback, const CRect& size,
                                                void* parent, PlatformType type,
                                                IPlatformFrameConfig* config);

    ~X11Frame() override;

    bool getSize(CRect& size) const override;
    bool setSize(const CRect& newSize) override;
    bool invalidRect(const CRect& rect) override;
    bool getCurrentMousePosition(CPoint& mousePosition) const override;
    bool getCurrentMouseButtons(CButtonState& buttons) const override;
    void* getPlatformRepresentation() const override;
    PlatformType getPlatformType() const override { return PlatformType::kX11EmbedWindowID; }
    void onFrameClosed() override;
    void takeKeyboard(bool take) override;

    // Run-loop callbacks: the connection is readable; the redraw timer.
    void onEvent() override;
    void onTimer() override;

    // The window's id (0 once closed) and the rectangles waiting to be drawn.
    uint32_t getWindow() const { return window; }
    const std::vector<CRect>& getDirtyRects() const { return dirty; }
    // Rectangles drawn by the last timer tick that drew anything, and how many ticks drew.
    const std::vector<CRect>& getLastDrawnRects() const { return lastDrawn; }
    uint64 getRedrawCount() const { return redrawCount; }

private:
    X11Frame(IPlatformFrameCallback* callback, const CRect& size, uint32_t parent,
             const SharedPointer<X11::IRunLoop>& runLoop);
    bool openWindow(uint32_t parent);
    void makeSurfaces();
    void releaseSurfaces();
    void handleEvent(const void* event);
    void handleQueuedEvents();
    void onButtonPress(const void* event);
    void onButtonRelease(const void* event);
    void onKey(const void* event, bool down);
    void redraw();
    uint32_t intern(const char* name) const;

    IPlatformFrameCallback* callback;
    CRect size;
    SharedPointer<X11::IRunLoop> runLoop;
    xcb_connection_t* connection{nullptr};
    xcb_visualtype_t* visual{nullptr};
    xcb_key_symbols_t* keySymbols{nullptr};
    uint32_t window{0};
    uint32_t xembedAtom{0};
    cairo_surface_t* windowSurface{nullptr};
    std::unique_ptr<CairoBackBuffer> backBuffer;
    bool exposuresPending{false}; // mapped or resized since the last redraw
    bool eventHandlerRegistered{false};
    bool timerRegistered{false};
    bool timerLoopInstalled{false}; // runLoop is the current timer loop (CurrentTimerLoop)

    std::vector<CRect> dirty;
    std::vector<CRect> lastDrawn;
    uint64 redrawCount{0};

    // Double-click tracking: the last press and whether a release near it followed.
    struct Press
    {
        uint32_t time{0};
        int x{0};
        int y{0};
        int button{0};
        bool releasedNear{false};
        bool valid{false};
    } lastPress;
    int pressedButtons{0};
    // Where the input focus was when the window took it (a window, PointerRoot or None), and how it
    // reverted then; valid while the window holds the keyboard.
    bool keyboardTaken{false};
    uint32_t previousFocus{0};
    uint8_t previousRevert{0};
};

} // namespace VSTGUI
