/*
 * Embeds a window in the host's X11 window through its own xcb connection and drives it from the
 * host's run loop. The connection's descriptor is watched; its events become mouse, key, focus and
 * exposure calls on the frame callback. A timer, registered on the first invalidation, draws the
 * dirty rectangles into a cairo back buffer and copies only those rectangles to the window
 * surface. onFrameClosed undoes every step; each step checks and clears its own state, so it can
 * run both after a failed open and from the destructor.
 */
#include "vstgui/lib/platform/linux/X11Frame.h"

#include "vstgui/lib/CDrawContext.h"
#include "vstgui/lib/VstKeyCode.h"
#include "vstgui/lib/platform/CurrentTimerLoop.h"
#include "vstgui/lib/platform/PlatformFrameFactory.h"
#include "vstgui/lib/platform/cairo/CairoBackBuffer.h"
#include "vstgui/lib/platform/cairo/CairoGraphicsContext.h"
#include "vstgui/lib/platform/linux/FrameConfig.h"

#include <cairo-xcb.h>
#include <cairo.h>
#include <xcb/xcb.h>
#include <xcb/xcb_keysyms.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace VSTGUI
{
namespace
{

// xcb replies are released with free; a null reply gives an empty Reply that tests false.
template <typename T> using Reply = std::unique_ptr<T, decltype(&std::free)>;

template <typename T> Reply<T> reply(T* pointer)
{
    return Reply<T>(pointer, &std::free);
}

// XEmbed (version 0): the info property's "mapped" flag, and the focus messages.
constexpr uint32_t kXEmbedMapped = 1;
constexpr uint32_t kXEmbedWindowActivate = 1;
constexpr uint32_t kXEmbedWindowDeactivate = 2;
constexpr uint32_t kXEmbedFocusIn = 4;
constexpr uint32_t kXEmbedFocusOut = 5;

// The events the window asks for. Key events only while it holds the keyboard: otherwise a key
// pressed with the pointer over the window would stop here instead of reaching the host's window
// that has the focus.
constexpr uint32_t kWindowEvents =
    XCB_EVENT_MASK_BUTTON_PRESS | XCB_EVENT_MASK_BUTTON_RELEASE | XCB_EVENT_MASK_POINTER_MOTION |
    XCB_EVENT_MASK_ENTER_WINDOW | XCB_EVENT_MASK_LEAVE_WINDOW | XCB_EVENT_MASK_EXPOSURE |
    XCB_EVENT_MASK_PROPERTY_CHANGE | XCB_EVENT_MASK_FOCUS_CHANGE | XCB_EVENT_MASK_STRUCTURE_NOTIFY;
// Added to the window's mask only by takeKeyboard while the frame holds the keyboard.
constexpr uint32_t kKeyEvents = XCB_EVENT_MASK_KEY_PRESS | XCB_EVENT_MASK_KEY_RELEASE;

// Mod1 or Mod5 counts as Alt; Control maps to kControl.
int32 modifiersOf(uint16_t state)
{
    int32 buttons = 0;
    if (state & XCB_MOD_MASK_SHIFT)
        buttons |= kShift;
    if (state & XCB_MOD_MASK_CONTROL)
        buttons |= kControl;
    if (state & (XCB_MOD_MASK_1 | XCB_MOD_MASK_5))
        buttons |= kAlt;
    return buttons;
}

// The buttons held in a pointer state: Button1 left, Button2 middle, Button3 right.
int32 buttonsOf(uint16_t state)
{
    int32 buttons = 0;
    if (state & XCB_BUTTON_MASK_1)
        buttons |= kLButton;
    if (state & XCB_BUTTON_MASK_2)
        buttons |= kMButton;
    if (state & XCB_BUTTON_MASK_3)
        buttons |= kRButton;
    return buttons;
}

// Buttons 1 to 3 map to left, middle and right. Wheel and extra buttons give 0, which callers
// treat as no button.
int32 buttonOf(int detail)
{
    switch (detail)
    {
    case 1:
        return kLButton;
    case 2:
        return kMButton;
    case 3:
        return kRButton;
    default:
        return 0;
    }
}

// For key codes Control becomes MODIFIER_COMMAND, unlike modifiersOf, which maps it to kControl.
uint8 keyModifiersOf(uint16_t state)
{
    uint8 modifiers = 0;
    if (state & XCB_MOD_MASK_SHIFT)
        modifiers |= MODIFIER_SHIFT;
    if (state & XCB_MOD_MASK_CONTROL)
        modifiers |= MODIFIER_COMMAND;
    if (state & (XCB_MOD_MASK_1 | XCB_MOD_MASK_5))
        modifiers |= MODIFIER_ALTERNATE;
    return modifiers;
}

// Listed keysyms map one by one; left and right Shift, Control and Alt each share one code.
uint8 virtualKeyOf(uint32_t keysym)
{
    switch (keysym)
    {
    case 0xff08:
        return VKEY_BACK;
    case 0xff09:
    case 0xfe20:
        return VKEY_TAB;
    case 0xff0b:
        return VKEY_CLEAR;
    case 0xff0d:
        return VKEY_RETURN;
    case 0xff13:
        return VKEY_PAUSE;
    case 0xff1b:
        return VKEY_ESCAPE;
    case 0x0020:
        return VKEY_SPACE;
    case 0xff50:
        return VKEY_HOME;
    case 0xff51:
        return VKEY_LEFT;
    case 0xff52:
        return VKEY_UP;
    case 0xff53:
        return VKEY_RIGHT;
    case 0xff54:
        return VKEY_DOWN;
    case 0xff55:
        return VKEY_PAGEUP;
    case 0xff56:
        return VKEY_PAGEDOWN;
    case 0xff57:
        return VKEY_END;
    case 0xff60:
        return VKEY_SELECT;
    case 0xff61:
        return VKEY_PRINT;
    case 0xff63:
        return VKEY_INSERT;
    case 0xff6a:
        return VKEY_HELP;
    case 0xff7f:
        return VKEY_NUMLOCK;
    case 0xff14:
        return VKEY_SCROLL;
    case 0xff8d:
        return VKEY_ENTER;
    case 0xffaa:
        return VKEY_MULTIPLY;
    case 0xffab:
        return VKEY_ADD;
    case 0xffac:
        return VKEY_SEPARATOR;
    case 0xffad:
        return VKEY_SUBTRACT;
    case 0xffae:
        return VKEY_DECIMAL;
    case 0xffaf:
        return VKEY_DIVIDE;
    case 0xffbd:
        return VKEY_EQUALS;
    case 0xffe1:
    case 0xffe2:
        return VKEY_SHIFT;
    case 0xffe3:
    case 0xffe4:
        return VKEY_CONTROL;
    case 0xffe9:
    case 0xffea:
        return VKEY_ALT;
    case 0xffff:
        return VKEY_DELETE;
    default:
        break;
    }
    // The two ranges map by offset: for example 0xffb3 gives VKEY_NUMPAD0 + 3, and 0xffc0 gives
    // VKEY_F1 + 2.
    if (keysym >= 0xffb0 && keysym <= 0xffb9)
        return static_cast<uint8>(VKEY_NUMPAD0 + (keysym - 0xffb0));
    if (keysym >= 0xffbe && keysym <= 0xffc9)
        return static_cast<uint8>(VKEY_F1 + (keysym - 0xffbe));
    return VKEY_NONE;
}

// The Unicode character of a keysym, 0 for none.
int32 characterOf(uint32_t keysym)
{
    // Keysyms in the printable ASCII and Latin-1 ranges equal their code point. From 0x01000100
    // on, the code point is the keysym minus 0x01000000: for example 0x010020AC gives 0x20AC.
    if ((keysym >= 0x20 && keysym <= 0x7e) || (keysym >= 0xa0 && keysym <= 0xff))
        return static_cast<int32>(keysym);
    if (keysym >= 0x01000100 && keysym <= 0x0110ffff)
        return static_cast<int32>(keysym - 0x01000000);
    return 0;
}

xcb_visualtype_t* findVisual(const xcb_screen_t* screen, xcb_visualid_t id)
{
    // Walks every allowed depth and its visuals until the id matches.
    for (auto depths = xcb_screen_allowed_depths_iterator(screen); depths.rem; xcb_depth_next(&depths))
        for (auto visuals = xcb_depth_visuals_iterator(depths.data); visuals.rem;
             xcb_visualtype_next(&visuals))
            if (visuals.data->visual_id == id)
                return visuals.data;
    return nullptr;
}

} // namespace

SharedPointer<IPlatformFrame> X11Frame::create(IPlatformFrameCallback* callback, const CRect& size,
                                               void* parent, PlatformType, IPlatformFrameConfig* config)
{
    const auto* x11Config = dynamic_cast<const X11::FrameConfig*>(config);
    // A frame needs a callback, a parent, and an X11 FrameConfig that carries a run loop.
    if (!callback || !parent || !x11Config || !x11Config->runLoop)
        return nullptr;
    // The parent pointer carries the X11 window id as an integer, the same encoding
    // getPlatformRepresentation hands out.
    const auto parentWindow = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(parent));
    auto frame = owned(new X11Frame(callback, size, parentWindow, x11Config->runLoop));
    // window is 0 after any failed open, because onFrameClosed resets it.
    if (!frame->window)
        return nullptr;
    // The toolkit's timers run on the host's loop while the window is open.
    CurrentTimerLoop::init(x11Config->runLoop);
    // Set only after init succeeds, so onFrameClosed calls exit only for a loop that was
    // installed.
    frame->timerLoopInstalled = true;
    return frame;
}

X11Frame::X11Frame(IPlatformFrameCallback* frameCallback, const CRect& frameSize, uint32_t parent,
                   const SharedPointer<X11::IRunLoop>& loop)
    : callback(frameCallback), size(frameSize), runLoop(loop)
{
    // A failed open tears down whatever was made so far.
    if (!openWindow(parent))
        onFrameClosed();
}

X11Frame::~X11Frame()
{
    onFrameClosed();
}

uint32_t X11Frame::intern(const char* name) const
{
    // A blocking round trip; 0 when the server gives no reply.
    auto answer = reply(xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr));
    return answer ? answer->atom : 0;
}

bool X11Frame::openWindow(uint32_t parent)
{
    int screenNumber = 0;
    // A connection separate from the host's, to the display named by the environment.
    connection = xcb_connect(nullptr, &screenNumber);
    if (xcb_connection_has_error(connection))
        return false;
    auto screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
    // Steps to the screen the connection reported as its default.
    for (int i = 0; i < screenNumber && screens.rem; ++i)
        xcb_screen_next(&screens);
    const xcb_screen_t* screen = screens.data;
    visual = findVisual(screen, screen->root_visual);
    if (!visual)
        return false;

    // X window sizes are 16-bit and must not be zero, so they are rounded up and clamped: width
    // 0.4 becomes 1, and 40000 becomes 32767.
    const auto width = static_cast<uint16_t>(std::clamp(std::ceil(size.getWidth()), 1., 32767.));
    const auto height = static_cast<uint16_t>(std::clamp(std::ceil(size.getHeight()), 1., 32767.));
    window = xcb_generate_id(connection);
    // With no background pixmap, the server does not clear exposed areas; redraw paints them.
    const uint32_t values[] = {XCB_BACK_PIXMAP_NONE, kWindowEvents};
    // A checked request, so a bad parent id fails here rather than as a later asynchronous error.
    auto* error = xcb_request_check(
        connection, xcb_create_window_checked(connection, XCB_COPY_FROM_PARENT, window, parent, 0, 0, width,
                                              height, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual,
                                              XCB_CW_BACK_PIXMAP | XCB_CW_EVENT_MASK, values));
    if (error)
    {
        std::free(error);
        window = 0;
        return false;
    }
    xembedAtom = intern("_XEMBED");
    // XEmbed info: protocol version 0, with the mapped flag set.
    const uint32_t xembedInfo[] = {0, kXEmbedMapped};
    const uint32_t infoAtom = intern("_XEMBED_INFO");
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, infoAtom, infoAtom, 32, 2, xembedInfo);
    xcb_map_window(connection, window);
    xcb_flush(connection);

    keySymbols = xcb_key_symbols_alloc(connection);
    makeSurfaces();
    // The connection's descriptor is watched for readability, and onEvent drains it.
    eventHandlerRegistered = runLoop->registerEventHandler(xcb_get_file_descriptor(connection), this);
    if (!eventHandlerRegistered)
        return false;
    return true;
}

void X11Frame::makeSurfaces()
{
    // The same rounding up to at least 1 by 1 as the window itself.
    const int width = std::max(1, static_cast<int>(std::ceil(size.getWidth())));
    const int height = std::max(1, static_cast<int>(std::ceil(size.getHeight())));
    // On resize, the existing window surface is resized rather than made again.
    if (windowSurface)
        cairo_xcb_surface_set_size(windowSurface, width, height);
    else
        windowSurface = cairo_xcb_surface_create(connection, window, visual, width, height);
    if (!backBuffer)
        backBuffer = std::make_unique<CairoBackBuffer>();
    backBuffer->setSize(width, height);
    // Mapping or resizing brings exposures, and the next timer tick waits for them.
    exposuresPending = true;
}

void X11Frame::releaseSurfaces()
{
    if (windowSurface)
        cairo_surface_destroy(windowSurface);
    windowSurface = nullptr;
    backBuffer.reset();
}

void X11Frame::takeKeyboard(bool take)
{
    if (!connection || !window || take == keyboardTaken)
        return;
    // The whole mask is replaced, so key events come and go together.
    const uint32_t events[] = {take ? kWindowEvents | kKeyEvents : kWindowEvents};
    xcb_change_window_attributes(connection, window, XCB_CW_EVENT_MASK, events);
    if (take)
    {
        auto focus = reply(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
        // If the focus was already on this window, there is nothing to give back later.
        previousFocus = focus && focus->focus != window ? focus->focus : XCB_NONE;
        previousRevert = focus ? focus->revert_to : uint8_t{XCB_INPUT_FOCUS_PARENT};
        xcb_set_input_focus(connection, XCB_INPUT_FOCUS_PARENT, window, XCB_CURRENT_TIME);
    }
    else
    {
        // Back to where it was, unless the focus has moved on since (the user went elsewhere).
        auto focus = reply(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
        if (focus && focus->focus == window)
            xcb_set_input_focus(connection, previousRevert, previousFocus, XCB_CURRENT_TIME);
    }
    keyboardTaken = take;
    xcb_flush(connection);
}

void X11Frame::onFrameClosed()
{
    if (keyboardTaken)
        takeKeyboard(false);
    callback = nullptr;
    if (runLoop)
    {
        if (eventHandlerRegistered)
            runLoop->unregisterEventHandler(this);
        if (timerRegistered)
            runLoop->unregisterTimer(this);
        // Both registrations are cleared so a second close skips them.
        eventHandlerRegistered = timerRegistered = false;
        if (timerLoopInstalled)
            CurrentTimerLoop::exit(runLoop);
        timerLoopInstalled = false;
        runLoop = nullptr;
    }
    // cairo keeps per-connection data until its device is finished; a later connection at the
    // same address would otherwise meet that stale data.
    cairo_device_t* device =
        windowSurface ? cairo_device_reference(cairo_surface_get_device(windowSurface)) : nullptr;
    releaseSurfaces();
    if (device)
    {
        cairo_device_finish(device);
        cairo_device_destroy(device);
    }
    if (keySymbols)
        xcb_key_symbols_free(keySymbols);
    keySymbols = nullptr;
    if (connection)
    {
        if (window)
        {
            xcb_destroy_window(connection, window);
            // Wait for the server, so the window is gone when the frame has closed.
            std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
        }
        xcb_disconnect(connection);
    }
    connection = nullptr;
    window = 0;
    // Nothing pending is drawn after close.
    dirty.clear();
}

void* X11Frame::getPlatformRepresentation() const
{
    // The window id as a pointer; 0 once closed.
    return reinterpret_cast<void*>(static_cast<uintptr_t>(window));
}

bool X11Frame::getSize(CRect& frameSize) const
{
    frameSize = size;
    return true;
}

bool X11Frame::setSize(const CRect& newSize)
{
    // The size is kept even when closed, so getSize still reports it.
    size = newSize;
    if (!connection)
        return false;
    const uint32_t values[] = {static_cast<uint32_t>(std::max(1., std::ceil(size.getWidth()))),
                               static_cast<uint32_t>(std::max(1., std::ceil(size.getHeight())))};
    xcb_configure_window(connection, window, XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT, values);
    makeSurfaces();
    // After a resize, all older rectangles give way to one covering the whole window.
    dirty.clear();
    return invalidRect(CRect(0., 0., values[0], values[1]));
}

bool X11Frame::invalidRect(const CRect& rect)
{
    if (!connection)
        return false;
    CRect r = rect;
    // Clipped to the window rounded up: in a 100×50 frame, (-5,-5,10,10) becomes (0,0,10,10).
    // Empty results start no timer.
    r.bound(CRect(0., 0., std::ceil(size.getWidth()), std::ceil(size.getHeight())));
    if (r.isEmpty())
        return false;
    // A new rectangle inside an existing one adds nothing; otherwise the ones it covers are
    // removed and it is added. Example: {(0,0,10,10)} plus (0,0,20,20) gives {(0,0,20,20)}, and a
    // later (5,5,8,8) is dropped. Overlapping rectangles that do not nest are both kept.
    if (std::none_of(dirty.begin(), dirty.end(), [&](const CRect& d) { return d.rectInside(r); }))
    {
        std::erase_if(dirty, [&](const CRect& d) { return r.rectInside(d); });
        dirty.push_back(r);
    }
    if (!timerRegistered)
        timerRegistered = runLoop->registerTimer(kRedrawIntervalMs, this);
    return true;
}

bool X11Frame::getCurrentMousePosition(CPoint& mousePosition) const
{
    if (!connection)
        return false;
    // A round trip to the server; coordinates are relative to this window.
    auto pointer = reply(xcb_query_pointer_reply(connection, xcb_query_pointer(connection, window), nullptr));
    if (!pointer)
        return false;
    mousePosition = CPoint(pointer->win_x, pointer->win_y);
    return true;
}

bool X11Frame::getCurrentMouseButtons(CButtonState& buttons) const
{
    if (!connection)
        return false;
    auto pointer = reply(xcb_query_pointer_reply(connection, xcb_query_pointer(connection, window), nullptr));
    if (!pointer)
        return false;
    // The pointer mask carries both button and modifier bits.
    buttons = CButtonState(buttonsOf(pointer->mask) | modifiersOf(pointer->mask));
    return true;
}

void X11Frame::onTimer()
{
    // Event handlers and drawing may release the frame; this reference keeps it alive to the end.
    const SharedPointer<X11Frame> keep(this);
    if (!dirty.empty())
    {
        // The exposures of a window just mapped or resized join this redraw instead of asking for
        // another one after it: one round trip, and they have all arrived.
        if (exposuresPending && connection)
            std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
        exposuresPending = false;
        // Events are read before drawing so that exposures add their rectangles to this redraw. An
        // event that closes the frame clears dirty, which skips the redraw.
        onEvent();
        if (!dirty.empty())
            redraw();
    }
    // Replies awaited while drawing (cairo's, or a view asking for the pointer) read the socket
    // and can leave events queued inside the connection, where the readable descriptor no longer
    // announces them: handle them here.
    if (connection && xcb_connection_has_error(connection) == 0)
        handleQueuedEvents();
}

void X11Frame::handleQueuedEvents()
{
    const SharedPointer<X11Frame> keep(this);
    while (connection)
    {
        // Takes only events already read into the connection's queue, without reading the socket.
        xcb_generic_event_t* event = xcb_poll_for_queued_event(connection);
        if (!event)
            break;
        handleEvent(event);
        std::free(event);
    }
}

void X11Frame::redraw()
{
    if (!callback || !backBuffer)
        return;
    // Invalidations made while drawing go into the fresh list and wait for the next tick.
    lastDrawn = std::move(dirty);
    dirty.clear();
    const SharedPointer<X11Frame> keep(this);
    // The back buffer may be shared with other frames: only the rectangles drawn now are ours.
    cairo_surface_t* image = cairo_surface_reference(backBuffer->begin()); // kept if closed while drawing
    if (!image)
        return;
    cairo_t* cr = cairo_create(image);
    {
        // Covers the whole window at scale 1. The block ends the context before its cairo_t is
        // destroyed.
        auto context = makeOwned<CDrawContext>(
            makeOwned<CairoGraphicsContext>(cr),
            CRect(0., 0., std::ceil(size.getWidth()), std::ceil(size.getHeight())), 1.);
        for (const CRect& rect : lastDrawn)
        {
            context->saveGlobalState();
            context->setClipRect(rect);
            // The clear is limited to its rectangle by the clip, and that state is restored before
            // the callback draws.
            context->clearRect(rect);
            context->restoreGlobalState();
            // Checked on each pass, since a draw may close the frame.
            if (callback)
                callback->platformDrawRect(context, rect);
        }
    }
    cairo_destroy(cr);
    cairo_surface_flush(image);
    if (windowSurface) // not closed while drawing
    {
        cairo_t* out = cairo_create(windowSurface);
        // SOURCE replaces the window's pixels with the buffer's, in one fill over all the drawn
        // rectangles.
        cairo_set_operator(out, CAIRO_OPERATOR_SOURCE);
        cairo_set_source_surface(out, image, 0., 0.);
        for (const CRect& rect : lastDrawn)
            cairo_rectangle(out, rect.left, rect.top, rect.getWidth(), rect.getHeight());
        cairo_fill(out);
        cairo_destroy(out);
        cairo_surface_flush(windowSurface);
        xcb_flush(connection);
        ++redrawCount;
    }
    cairo_surface_destroy(image);
    // The back buffer is gone if the frame closed while drawing.
    if (backBuffer)
        backBuffer->end();
}

void X11Frame::onEvent()
{
    const SharedPointer<X11Frame> keep(this);
    while (connection)
    {
        // Reads whatever the socket has without blocking, then returns queued events one at a
        // time.
        xcb_generic_event_t* event = xcb_poll_for_event(connection);
        if (!event)
            break;
        handleEvent(event);
        std::free(event);
    }
    if (connection && xcb_connection_has_error(connection) && eventHandlerRegistered)
    {
        // The server is gone: stop watching a descriptor that will stay readable.
        runLoop->unregisterEventHandler(this);
        eventHandlerRegistered = false;
    }
}

void X11Frame::handleEvent(const void* data)
{
    if (!callback)
        return;
    const auto* event = static_cast<const xcb_generic_event_t*>(data);
    // The top bit of response_type only marks an event sent by another client, so it is masked off
    // and embedder-sent messages match too.
    switch (event->response_type & 0x7f)
    {
    case XCB_EXPOSE:
    {
        const auto* expose = static_cast<const xcb_expose_event_t*>(data);
        // Exposures are not drawn at once; they join the dirty list for the timer.
        invalidRect(CRect(expose->x, expose->y, expose->x + expose->width, expose->y + expose->height));
        break;
    }
    case XCB_BUTTON_PRESS:
        onButtonPress(data);
        break;
    case XCB_BUTTON_RELEASE:
        onButtonRelease(data);
        break;
    case XCB_MOTION_NOTIFY:
    {
        const auto* motion = static_cast<const xcb_motion_notify_event_t*>(data);
        CPoint where(motion->event_x, motion->event_y);
        callback->platformOnMouseMoved(where,
                                       CButtonState(buttonsOf(motion->state) | modifiersOf(motion->state)));
        break;
    }
    case XCB_LEAVE_NOTIFY:
    {
        const auto* leave = static_cast<const xcb_leave_notify_event_t*>(data);
        if (leave->mode != XCB_NOTIFY_MODE_NORMAL)
            break; // grabs come and go during drags
        CPoint where(leave->event_x, leave->event_y);
        callback->platformOnMouseExited(where,
                                        CButtonState(buttonsOf(leave->state) | modifiersOf(leave->state)));
        break;
    }
    case XCB_KEY_PRESS:
        onKey(data, true);
        break;
    case XCB_KEY_RELEASE:
        onKey(data, false);
        break;
    case XCB_FOCUS_IN:
    case XCB_FOCUS_OUT:
    {
        const auto* focus = static_cast<const xcb_focus_in_event_t*>(data);
        // Focus events with pointer detail are skipped.
        if (focus->detail != XCB_NOTIFY_DETAIL_POINTER)
            callback->platformOnActivate((event->response_type & 0x7f) == XCB_FOCUS_IN);
        break;
    }
    case XCB_CLIENT_MESSAGE:
    {
        const auto* message = static_cast<const xcb_client_message_event_t*>(data);
        // Only 32-bit _XEMBED messages are handled, with the message code taken from the second
        // word.
        if (message->type != xembedAtom || message->format != 32)
            break;
        switch (message->data.data32[1])
        {
        case kXEmbedFocusIn:
            callback->platformOnActivate(true);
            break;
        case kXEmbedFocusOut:
            callback->platformOnActivate(false);
            break;
        case kXEmbedWindowActivate:
            callback->platformOnWindowActivate(true);
            break;
        case kXEmbedWindowDeactivate:
            callback->platformOnWindowActivate(false);
            break;
        default:
            break;
        }
        break;
    }
    case XCB_MAPPING_NOTIFY:
    {
        // The keysyms call takes a non-const event.
        auto* mapping = static_cast<xcb_mapping_notify_event_t*>(const_cast<void*>(data));
        if (keySymbols)
            xcb_refresh_keyboard_mapping(keySymbols, mapping);
        break;
    }
    default:
        break;
    }
}

void X11Frame::onButtonPress(const void* data)
{
    const auto* press = static_cast<const xcb_button_press_event_t*>(data);
    const int32 modifiers = modifiersOf(press->state);
    CPoint where(press->event_x, press->event_y);
    // Buttons 4 and 5 scroll vertically, 6 and 7 horizontally; 4 and 7 give +1, and 5 and 6 give
    // -1.
    if (press->detail >= 4 && press->detail <= 7)
    {
        const bool vertical = press->detail <= 5;
        const float distance = (press->detail == 4 || press->detail == 7) ? 1.f : -1.f;
        callback->platformOnMouseWheel(where, vertical ? kMouseWheelAxisY : kMouseWheelAxisX, distance,
                                       CButtonState(buttonsOf(press->state) | modifiers));
        return;
    }
    const int32 button = buttonOf(press->detail);
    if (!button)
        return;

    int32 buttons = button | modifiers;
    // A double click needs the same button, a previous press released near its own spot, and this
    // press close to that one in both time and distance. Example: a press at (10,10) at t=1000, a
    // release at (11,10), then a press at (12,11) at t=1200 is a double click when 200 is within
    // kDoubleClickTimeMs and 2 is within kDoubleClickDistance.
    const bool doubleClick = lastPress.valid && lastPress.button == press->detail && lastPress.releasedNear &&
                             press->time - lastPress.time <= kDoubleClickTimeMs &&
                             std::abs(press->event_x - lastPress.x) <= kDoubleClickDistance &&
                             std::abs(press->event_y - lastPress.y) <= kDoubleClickDistance;
    if (doubleClick)
    {
        buttons |= kDoubleClick;
        // Clearing the record makes a third press count as a fresh single click.
        lastPress.valid = false; // a third press starts over
    }
    else
    {
        // Records the time, x, y and button; not yet released near; valid.
        lastPress = {press->time, press->event_x, press->event_y, press->detail, false, true};
    }

    // Drags go on outside the window until the release.
    pressedButtons |= button;
    xcb_grab_pointer(connection, 0, window,
                     XCB_EVENT_MASK_BUTTON_PRESS | XCB_EVENT_MASK_BUTTON_RELEASE |
                         XCB_EVENT_MASK_POINTER_MOTION,
                     XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC, XCB_NONE, XCB_NONE, press->time);
    callback->platformOnMouseDown(where, CButtonState(buttons));
    // The callback may close the frame, which leaves no connection to flush.
    if (connection)
        xcb_flush(connection);
}

void X11Frame::onButtonRelease(const void* data)
{
    const auto* release = static_cast<const xcb_button_release_event_t*>(data);
    const int32 button = buttonOf(release->detail);
    if (!button)
        return;
    // Releasing near the press location arms the next press for a double click.
    if (lastPress.valid && lastPress.button == release->detail &&
        std::abs(release->event_x - lastPress.x) <= kDoubleClickDistance &&
        std::abs(release->event_y - lastPress.y) <= kDoubleClickDistance)
        lastPress.releasedNear = true;
    pressedButtons &= ~button;
    // The pointer is ungrabbed only when no button is still held.
    if (!pressedButtons)
        xcb_ungrab_pointer(connection, release->time);
    xcb_flush(connection);
    CPoint where(release->event_x, release->event_y);
    callback->platformOnMouseUp(where, CButtonState(button | modifiersOf(release->state)));
}

void X11Frame::onKey(const void* data, bool down)
{
    const auto* key = static_cast<const xcb_key_press_event_t*>(data);
    if (!keySymbols)
        return;
    const bool shifted = (key->state & XCB_MOD_MASK_SHIFT) != 0;
    // Uses the shifted column when Shift is held, falling back to column 0 when that column has no
    // symbol.
    uint32_t keysym = xcb_key_symbols_get_keysym(keySymbols, key->detail, shifted ? 1 : 0);
    if (keysym == XCB_NO_SYMBOL)
        keysym = xcb_key_symbols_get_keysym(keySymbols, key->detail, 0);
    VstKeyCode code;
    code.virt = virtualKeyOf(keysym);
    // A character is looked up only for keys without a virtual code; keys with neither are not
    // passed on.
    if (!code.virt)
        code.character = characterOf(keysym);
    code.modifier = keyModifiersOf(key->state);
    if (!code.virt && !code.character)
        return;
    if (down)
        callback->platformOnKeyDown(code);
    else
        callback->platformOnKeyUp(code);
}

} // namespace VSTGUI
