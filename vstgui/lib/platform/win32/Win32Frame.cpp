/*
 * Implements the Windows child window of a frame and turns its window messages into calls on the
 * frame callback. A window class shared by the module is registered with the first frame and
 * unregistered with the last, and the window procedure finds the Win32Frame through the pointer
 * stored in the window's user data at WM_NCCREATE. handleMessage dispatches paint, mouse, wheel,
 * key, focus and DPI messages; paint reads the update region and draws each of its rectangles
 * through a Direct2D DC render target. The frame is closed either by onFrameClosed or, when the
 * host destroys the parent first, at WM_NCDESTROY; each path clears the window pointer and
 * releases the class for that window.
 */
#include "vstgui/lib/platform/win32/Win32Frame.h"

#include "vstgui/lib/CDrawContext.h"
#include "vstgui/lib/VstKeyCode.h"
#include "vstgui/lib/platform/direct2d/Direct2DFactories.h"
#include "vstgui/lib/platform/direct2d/Direct2DGraphicsContext.h"
#include "vstgui/lib/platform/direct2d/Direct2DRenderTarget.h"

#include <windows.h>
#include <windowsx.h>

#include <d2d1.h>

#include <algorithm>
#include <cmath>
#include <cwchar>
#include <string>

namespace VSTGUI
{
namespace
{

// Sent to a child window after its parent's DPI has changed; handleMessage rereads the window's
// DPI on it.
constexpr UINT kDpiChangedAfterParent = 0x02E3; // WM_DPICHANGED_AFTERPARENT
// An update region of more rectangles than this is drawn as its bounding box.
constexpr DWORD kMaxPaintRects = 16;

// The class of the frames' windows, registered while any frame of this module is open; its name
// carries the module's address so that two modules in one host never share it.
struct WindowClass
{
    // Filled on the first registration and kept for unregistering, which needs the same name.
    std::wstring name;
    // Number of frames holding the class: it is registered when this goes from 0 to 1 and
    // unregistered when it goes from 1 to 0.
    int frames{0};
};

WindowClass& windowClass()
{
    static WindowClass instance;
    return instance;
}

// Finds the module that contains this code from the address of windowClass, without changing the
// module's reference count; the class is registered and unregistered under this handle.
HINSTANCE thisModule()
{
    HMODULE module = nullptr;
    GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                       reinterpret_cast<LPCWSTR>(&windowClass), &module);
    return module;
}

LRESULT CALLBACK frameProcedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    // WM_NCCREATE carries CreateWindowExW's last argument, the Win32Frame; storing it in the user
    // data lets the later messages find the frame. Messages that come before it is stored, or
    // after it is cleared, go straight to DefWindowProcW.
    if (message == WM_NCCREATE)
    {
        const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    }
    auto* frame = reinterpret_cast<Win32Frame*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    if (frame)
    {
        const SharedPointer<Win32Frame> keep(frame); // a callback may close the frame
        const intptr_t result = frame->handleMessage(message, wParam, lParam);
        // -1 is handleMessage's answer for a message it did not handle, which is then passed to
        // the default procedure.
        if (result != -1)
            return result;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

bool acquireWindowClass()
{
    WindowClass& registered = windowClass();
    // Only the first frame registers; later ones just raise the count. The count is raised before
    // registering and lowered again if that fails, so a failed call leaves it as it was.
    if (registered.frames++ > 0)
        return true;
    wchar_t name[64];
    // The module handle printed as a pointer makes a name that differs between modules loaded in
    // one process; 64 wide characters hold the prefix and the pointer's digits.
    std::swprintf(name, 64, L"ToolkitFrame%p", static_cast<void*>(thisModule()));
    registered.name = name;
    WNDCLASSEXW description{};
    description.cbSize = sizeof(description);
    description.style = CS_DBLCLKS;
    description.lpfnWndProc = frameProcedure;
    description.hInstance = thisModule();
    description.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
    description.lpszClassName = registered.name.c_str();
    // A class of the same name that already exists is accepted; only other failures undo the
    // count.
    if (!RegisterClassExW(&description) && GetLastError() != ERROR_CLASS_ALREADY_EXISTS)
    {
        --registered.frames;
        return false;
    }
    return true;
}

void releaseWindowClass()
{
    WindowClass& registered = windowClass();
    // The count check stops an extra release from going below zero; unregistering happens only
    // when the last frame gives the class back.
    if (registered.frames > 0 && --registered.frames == 0)
        UnregisterClassW(registered.name.c_str(), thisModule());
}

unsigned windowDpi(HWND hwnd)
{
    using GetDpiForWindowFunc = UINT(WINAPI*)(HWND);
    // GetDpiForWindow is looked up once at run time; where user32 does not export it the pointer
    // is null and 96 is used, as when the call answers 0.
    static const auto getDpiForWindow = reinterpret_cast<GetDpiForWindowFunc>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"user32.dll"), "GetDpiForWindow")));
    const UINT dpi = getDpiForWindow ? getDpiForWindow(hwnd) : 0;
    return dpi ? dpi : 96;
}

ID2D1RenderTarget* makeDcTarget()
{
    ID2D1Factory* factory = Direct2DFactories::d2d();
    if (!factory)
        return nullptr;
    // Made at 96 DPI so that one Direct2D unit is one pixel of the device context. Returned as a
    // plain render target pointer, or null on failure; paint casts it back to ID2D1DCRenderTarget
    // to bind it.
    const D2D1_RENDER_TARGET_PROPERTIES properties = D2D1::RenderTargetProperties(
        D2D1_RENDER_TARGET_TYPE_DEFAULT,
        D2D1::PixelFormat(DXGI_FORMAT_B8G8R8A8_UNORM, D2D1_ALPHA_MODE_IGNORE), 96.f, 96.f);
    ID2D1DCRenderTarget* target = nullptr;
    if (FAILED(factory->CreateDCRenderTarget(&properties, &target)))
        return nullptr;
    return target;
}

// Maps Windows virtual keys to the toolkit's VKEY codes; any key not listed here or in the two
// ranges below, letters and digits among them, answers VKEY_NONE.
uint8 virtualKeyOf(WPARAM key)
{
    switch (key)
    {
    case VK_BACK:
        return VKEY_BACK;
    case VK_TAB:
        return VKEY_TAB;
    case VK_CLEAR:
        return VKEY_CLEAR;
    case VK_RETURN:
        return VKEY_RETURN;
    case VK_PAUSE:
        return VKEY_PAUSE;
    case VK_ESCAPE:
        return VKEY_ESCAPE;
    case VK_SPACE:
        return VKEY_SPACE;
    case VK_PRIOR:
        return VKEY_PAGEUP;
    case VK_NEXT:
        return VKEY_PAGEDOWN;
    case VK_END:
        return VKEY_END;
    case VK_HOME:
        return VKEY_HOME;
    case VK_LEFT:
        return VKEY_LEFT;
    case VK_UP:
        return VKEY_UP;
    case VK_RIGHT:
        return VKEY_RIGHT;
    case VK_DOWN:
        return VKEY_DOWN;
    case VK_SELECT:
        return VKEY_SELECT;
    case VK_PRINT:
        return VKEY_PRINT;
    case VK_SNAPSHOT:
        return VKEY_SNAPSHOT;
    case VK_INSERT:
        return VKEY_INSERT;
    case VK_DELETE:
        return VKEY_DELETE;
    case VK_HELP:
        return VKEY_HELP;
    case VK_MULTIPLY:
        return VKEY_MULTIPLY;
    case VK_ADD:
        return VKEY_ADD;
    case VK_SEPARATOR:
        return VKEY_SEPARATOR;
    case VK_SUBTRACT:
        return VKEY_SUBTRACT;
    case VK_DECIMAL:
        return VKEY_DECIMAL;
    case VK_DIVIDE:
        return VKEY_DIVIDE;
    case VK_NUMLOCK:
        return VKEY_NUMLOCK;
    case VK_SCROLL:
        return VKEY_SCROLL;
    case VK_SHIFT:
        return VKEY_SHIFT;
    case VK_CONTROL:
        return VKEY_CONTROL;
    case VK_MENU:
        return VKEY_ALT;
    default:
        break;
    }
    // The numpad and function keys are mapped by their offset from the first key of each range;
    // e.g. VK_F5, four after VK_F1, gives VKEY_F1 + 4.
    if (key >= VK_NUMPAD0 && key <= VK_NUMPAD9)
        return static_cast<uint8>(VKEY_NUMPAD0 + (key - VK_NUMPAD0));
    if (key >= VK_F1 && key <= VK_F12)
        return static_cast<uint8>(VKEY_F1 + (key - VK_F1));
    return VKEY_NONE;
}

// GetKeyState is negative while the key is down, as of the message being handled; Control is
// reported as MODIFIER_COMMAND.
uint8 keyModifiers()
{
    uint8 modifiers = 0;
    if (GetKeyState(VK_SHIFT) < 0)
        modifiers |= MODIFIER_SHIFT;
    if (GetKeyState(VK_CONTROL) < 0)
        modifiers |= MODIFIER_COMMAND;
    if (GetKeyState(VK_MENU) < 0)
        modifiers |= MODIFIER_ALTERNATE;
    return modifiers;
}

} // namespace

// Answers null without a callback or a live parent window, and when the constructor could not make
// the window, which it reports by leaving window null.
SharedPointer<IPlatformFrame> Win32Frame::create(IPlatformFrameCallback* callback, const CRect& size,
                                                 void* parent, PlatformType, IPlatformFrameConfig*)
{
    if (!callback || !parent || !IsWindow(static_cast<HWND>(parent)))
        return nullptr;
    auto frame = owned(new Win32Frame(callback, size, parent));
    if (!frame->window)
        return nullptr;
    return frame;
}

// On a failure the constructor returns early with window null, giving back any class reference it
// took, so create can simply drop the object.
Win32Frame::Win32Frame(IPlatformFrameCallback* frameCallback, const CRect& frameSize, void* parent)
    : callback(frameCallback), size(frameSize)
{
    if (!acquireWindowClass())
        return;
    // Sizes are rounded up to whole pixels and kept between 1 and 32767; e.g. a size of 800.4 by 0
    // gives a window of 801 by 1.
    const int width = static_cast<int>(std::clamp(std::ceil(size.getWidth()), 1., 32767.));
    const int height = static_cast<int>(std::clamp(std::ceil(size.getHeight()), 1., 32767.));
    // this is passed as the creation parameter, which frameProcedure stores at WM_NCCREATE, so
    // messages sent during CreateWindowExW already reach this frame.
    HWND hwnd = CreateWindowExW(0, windowClass().name.c_str(), L"", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS,
                                0, 0, width, height, static_cast<HWND>(parent), nullptr, thisModule(), this);
    if (!hwnd)
    {
        releaseWindowClass();
        return;
    }
    window = hwnd;
    dpi = windowDpi(hwnd);
    // makeDcTarget is handed over as the function that makes the Direct2D target.
    renderTarget = makeOwned<Direct2DRenderTarget>(&makeDcTarget);
}

Win32Frame::~Win32Frame()
{
    onFrameClosed();
}

void Win32Frame::onFrameClosed()
{
    // The keyboard is given back first, while the window still exists, because takeKeyboard does
    // nothing without it.
    if (keyboardTaken)
        takeKeyboard(false);
    // With callback null, handleMessage answers -1 for every message except WM_NCDESTROY.
    callback = nullptr;
    renderTarget = nullptr;
    if (window)
    {
        HWND hwnd = static_cast<HWND>(window);
        window = nullptr;
        // The user data is cleared before DestroyWindow, so the destroy messages, WM_NCDESTROY
        // among them, go to the default procedure and the class is released here, once for this
        // window.
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
        if (GetCapture() == hwnd)
            ReleaseCapture();
        DestroyWindow(hwnd);
        // Released only after the window is gone, because a class cannot be unregistered while a
        // window of it exists.
        releaseWindowClass();
    }
}

bool Win32Frame::getSize(CRect& frameSize) const
{
    frameSize = size;
    return true;
}

bool Win32Frame::setSize(const CRect& newSize)
{
    // The size is stored even without a window, so getSize reports it, but false tells the caller
    // that nothing was resized.
    size = newSize;
    if (!window)
        return false;
    const int width = static_cast<int>(std::clamp(std::ceil(size.getWidth()), 1., 32767.));
    const int height = static_cast<int>(std::clamp(std::ceil(size.getHeight()), 1., 32767.));
    SetWindowPos(static_cast<HWND>(window), nullptr, 0, 0, width, height,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    // The whole client area is invalidated without erasing, so the next WM_PAINT redraws
    // everything at the new size.
    InvalidateRect(static_cast<HWND>(window), nullptr, FALSE);
    return true;
}

bool Win32Frame::invalidRect(const CRect& rect)
{
    if (!window)
        return false;
    CRect r = rect;
    // Clipped to the client area, whose size is the frame size rounded up; a rectangle entirely
    // outside becomes empty and is not sent. The edges are then widened outward to whole pixels,
    // e.g. (10.5, 3.2, 20.1, 8.9) becomes (10, 3, 21, 9).
    r.bound(CRect(0., 0., std::ceil(size.getWidth()), std::ceil(size.getHeight())));
    if (r.isEmpty())
        return false;
    const RECT dirty{static_cast<LONG>(std::floor(r.left)), static_cast<LONG>(std::floor(r.top)),
                     static_cast<LONG>(std::ceil(r.right)), static_cast<LONG>(std::ceil(r.bottom))};
    return InvalidateRect(static_cast<HWND>(window), &dirty, FALSE) != 0;
}

// The cursor is read in screen coordinates and converted to the window's client coordinates, which
// are frame pixels.
bool Win32Frame::getCurrentMousePosition(CPoint& mousePosition) const
{
    POINT point;
    if (!window || !GetCursorPos(&point) || !ScreenToClient(static_cast<HWND>(window), &point))
        return false;
    mousePosition = CPoint(point.x, point.y);
    return true;
}

// The same three keys as keyModifiers, as CButtonState bits for mouse events.
int32 Win32Frame::modifiers() const
{
    int32 state = 0;
    if (GetKeyState(VK_SHIFT) < 0)
        state |= kShift;
    if (GetKeyState(VK_CONTROL) < 0)
        state |= kControl;
    if (GetKeyState(VK_MENU) < 0)
        state |= kAlt;
    return state;
}

bool Win32Frame::getCurrentMouseButtons(CButtonState& buttons) const
{
    if (!window)
        return false;
    // With swapped buttons the physical right button is the logical left one, since
    // GetAsyncKeyState reads the physical buttons as they are at the moment of the call.
    const bool swapped = GetSystemMetrics(SM_SWAPBUTTON) != 0;
    int32 state = modifiers();
    if (GetAsyncKeyState(swapped ? VK_RBUTTON : VK_LBUTTON) < 0)
        state |= kLButton;
    if (GetAsyncKeyState(VK_MBUTTON) < 0)
        state |= kMButton;
    if (GetAsyncKeyState(swapped ? VK_LBUTTON : VK_RBUTTON) < 0)
        state |= kRButton;
    buttons = CButtonState(state);
    return true;
}

// Does nothing without a window or when the state would not change, so previousFocus is recorded
// only by the first take.
void Win32Frame::takeKeyboard(bool take)
{
    if (!window || take == keyboardTaken)
        return;
    HWND hwnd = static_cast<HWND>(window);
    if (take)
    {
        HWND focus = GetFocus();
        // The frame's own window is not remembered, as giving the focus back to it would keep it
        // here; null then makes the give-back use the parent.
        previousFocus = focus != hwnd ? focus : nullptr;
        SetFocus(hwnd);
    }
    else if (GetFocus() == hwnd)
    {
        // Back to where it was, unless the focus has moved on since (the user went elsewhere).
        HWND previous = static_cast<HWND>(previousFocus);
        // A previous focus window that has been destroyed since is replaced by the parent.
        SetFocus(previous && IsWindow(previous) ? previous : GetParent(hwnd));
    }
    // The flag is cleared even when the focus had already moved elsewhere and was left there.
    keyboardTaken = take;
}

// Collects the dirty rectangles, binds the DC target to the painting device context, and for each
// rectangle clears it under a clip and lets the callback draw it.
void Win32Frame::paint()
{
    HWND hwnd = static_cast<HWND>(window);
    // The rectangles of the update region, read before BeginPaint validates it.
    std::vector<CRect> rects;
    HRGN region = CreateRectRgn(0, 0, 0, 0);
    // GetUpdateRgn answers the region's type; anything above NULLREGION is a simple or complex
    // region, that is, something to paint.
    if (region && GetUpdateRgn(hwnd, region, FALSE) > NULLREGION)
    {
        // The first call asks for the byte count and the second fills the buffer. More than
        // kMaxPaintRects rectangles leaves rects empty, so the bounding rcPaint below is drawn
        // instead; e.g. 20 small rectangles are drawn as one box.
        const DWORD bytes = GetRegionData(region, 0, nullptr);
        std::vector<unsigned char> buffer(bytes);
        auto* data = reinterpret_cast<RGNDATA*>(buffer.data());
        if (bytes && GetRegionData(region, bytes, data) && data->rdh.nCount <= kMaxPaintRects)
        {
            const auto* list = reinterpret_cast<const RECT*>(data->Buffer);
            for (DWORD i = 0; i < data->rdh.nCount; ++i)
                rects.emplace_back(list[i].left, list[i].top, list[i].right, list[i].bottom);
        }
    }
    if (region)
        DeleteObject(region);

    PAINTSTRUCT paintStruct;
    HDC dc = BeginPaint(hwnd, &paintStruct);
    // This also covers a region that could not be read.
    if (rects.empty() && !IsRectEmpty(&paintStruct.rcPaint))
        rects.emplace_back(paintStruct.rcPaint.left, paintStruct.rcPaint.top, paintStruct.rcPaint.right,
                           paintStruct.rcPaint.bottom);
    RECT client;
    GetClientRect(hwnd, &client);
    auto* target = static_cast<ID2D1DCRenderTarget*>(renderTarget ? renderTarget->get() : nullptr);
    // Bound to the whole client rectangle, so target coordinates are client pixels. When any of
    // these is missing nothing is drawn, but EndPaint below still validates the update region, so
    // no further WM_PAINT is sent for it.
    if (dc && callback && target && !rects.empty() && SUCCEEDED(target->BindDC(dc, &client)))
    {
        if (ID2D1RenderTarget* drawing = renderTarget->beginDraw())
        {
            {
                // The inner block destroys the draw context before endDraw runs; the scale factor
                // 1 keeps context units equal to device pixels.
                auto context = makeOwned<CDrawContext>(
                    makeOwned<Direct2DGraphicsContext>(drawing, renderTarget->getDeviceId()),
                    CRect(0., 0., client.right - client.left, client.bottom - client.top), 1.);
                for (const CRect& rect : rects)
                {
                    // The clear happens inside a saved state, so its clip is undone before the
                    // callback draws the same rectangle.
                    context->saveGlobalState();
                    context->setClipRect(rect);
                    context->clearRect(rect);
                    context->restoreGlobalState();
                    // Checked again for each rectangle, because a draw callback may close the
                    // frame, which clears callback.
                    if (callback)
                        callback->platformDrawRect(context, rect);
                }
            }
            if (renderTarget->endDraw() == Direct2DRenderTarget::EndResult::kTargetLost)
                InvalidateRect(hwnd, nullptr, FALSE); // everything again, on a new target
            // lastDrawn takes this paint's list, and redrawCount counts only the paints that began
            // drawing.
            lastDrawn = std::move(rects);
            ++redrawCount;
        }
    }
    EndPaint(hwnd, &paintStruct);
}

// Turns one of the nine button messages into a button bit plus modifiers; any other message
// returns without a callback.
void Win32Frame::onButton(unsigned message, uintptr_t, intptr_t lParam)
{
    int32 button = 0;
    bool down = true;
    bool doubleClick = false;
    switch (message)
    {
    case WM_LBUTTONDBLCLK:
        doubleClick = true;
        [[fallthrough]];
    case WM_LBUTTONDOWN:
        button = kLButton;
        break;
    case WM_MBUTTONDBLCLK:
        doubleClick = true;
        [[fallthrough]];
    case WM_MBUTTONDOWN:
        button = kMButton;
        break;
    case WM_RBUTTONDBLCLK:
        doubleClick = true;
        [[fallthrough]];
    case WM_RBUTTONDOWN:
        button = kRButton;
        break;
    case WM_LBUTTONUP:
        button = kLButton;
        down = false;
        break;
    case WM_MBUTTONUP:
        button = kMButton;
        down = false;
        break;
    case WM_RBUTTONUP:
        button = kRButton;
        down = false;
        break;
    default:
        return;
    }
    HWND hwnd = static_cast<HWND>(window);
    // GET_X_LPARAM and GET_Y_LPARAM keep the sign, so positions left of or above the window during
    // a capture come out negative.
    CPoint where(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
    int32 state = button | modifiers();
    if (down)
    {
        if (doubleClick)
            state |= kDoubleClick;
        // Drags go on outside the window until the last button is released.
        if (GetCapture() != hwnd)
            SetCapture(hwnd);
        callback->platformOnMouseDown(where, CButtonState(state));
        return;
    }
    // An up message carries only the released button; the capture stays while another button is
    // still physically down, so e.g. releasing left while right is held keeps the moves coming
    // here.
    const bool anyHeld = GetAsyncKeyState(VK_LBUTTON) < 0 || GetAsyncKeyState(VK_MBUTTON) < 0 ||
                         GetAsyncKeyState(VK_RBUTTON) < 0;
    if (!anyHeld && GetCapture() == hwnd)
        ReleaseCapture();
    callback->platformOnMouseUp(where, CButtonState(state));
}

void Win32Frame::onWheel(bool vertical, uintptr_t wParam, intptr_t lParam)
{
    POINT point{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}; // screen coordinates
    ScreenToClient(static_cast<HWND>(window), &point);
    // One notch of WHEEL_DELTA (120) gives 1.0; a finer wheel sending 30 gives 0.25, and the sign
    // gives the direction.
    const float distance =
        static_cast<float>(GET_WHEEL_DELTA_WPARAM(wParam)) / static_cast<float>(WHEEL_DELTA);
    CButtonState buttons;
    getCurrentMouseButtons(buttons);
    callback->platformOnMouseWheel(CPoint(point.x, point.y), vertical ? kMouseWheelAxisY : kMouseWheelAxisX,
                                   distance, buttons);
}

bool Win32Frame::onKey(unsigned message, uintptr_t wParam, intptr_t)
{
    VstKeyCode code;
    code.modifier = keyModifiers();
    switch (message)
    {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
    case WM_KEYUP:
    case WM_SYSKEYUP:
    {
        code.virt = virtualKeyOf(wParam);
        if (!code.virt)
            return false; // a character: its WM_CHAR follows
        const bool down = message == WM_KEYDOWN || message == WM_SYSKEYDOWN;
        if (down)
        {
            // The key is handled as a virtual key: drop the character TranslateMessage made of it.
            MSG character;
            PeekMessageW(&character, static_cast<HWND>(window), WM_CHAR, WM_CHAR, PM_REMOVE);
        }
        // The callback's answer decides whether the message counts as handled or goes on to
        // DefWindowProcW.
        return down ? callback->platformOnKeyDown(code) : callback->platformOnKeyUp(code);
    }
    case WM_CHAR:
        // Control characters below 0x20 and 0x7f (DEL) are not handed on as characters; e.g.
        // Ctrl+A, which arrives as 0x01, goes on to the default procedure.
        if (wParam < 0x20 || wParam == 0x7f)
            return false;
        code.character = static_cast<int32>(wParam);
        return callback->platformOnKeyDown(code);
    default:
        return false;
    }
}

// Answers -1 for a message not handled, which frameProcedure passes to DefWindowProcW; any other
// value is the message's result.
intptr_t Win32Frame::handleMessage(unsigned message, uintptr_t wParam, intptr_t lParam)
{
    if (message == WM_NCDESTROY && window)
    {
        // The host destroyed its window, and ours with it, before closing the editor.
        SetWindowLongPtrW(static_cast<HWND>(window), GWLP_USERDATA, 0);
        window = nullptr;
        renderTarget = nullptr;
        releaseWindowClass();
        return -1;
    }
    // After onFrameClosed has cleared the callback, every message goes to the default procedure.
    if (!callback)
        return -1;
    switch (message)
    {
    case WM_PAINT:
        paint();
        return 0;
    case WM_ERASEBKGND:
        return 1; // WM_PAINT covers every pixel
    case WM_LBUTTONDOWN:
    case WM_MBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_MBUTTONDBLCLK:
    case WM_RBUTTONDBLCLK:
    case WM_LBUTTONUP:
    case WM_MBUTTONUP:
    case WM_RBUTTONUP:
        onButton(message, wParam, lParam);
        return 0;
    case WM_MOUSEMOVE:
    {
        // TrackMouseEvent asks for one WM_MOUSELEAVE; trackingLeave keeps it from being asked
        // again on every move until that message resets the flag.
        if (!trackingLeave)
        {
            TRACKMOUSEEVENT track{sizeof(TRACKMOUSEEVENT), TME_LEAVE, static_cast<HWND>(window), 0};
            trackingLeave = TrackMouseEvent(&track) != 0;
        }
        CPoint where(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
        CButtonState buttons;
        getCurrentMouseButtons(buttons);
        callback->platformOnMouseMoved(where, buttons);
        return 0;
    }
    case WM_MOUSELEAVE:
    {
        trackingLeave = false;
        CPoint where;
        getCurrentMousePosition(where);
        CButtonState buttons;
        getCurrentMouseButtons(buttons);
        callback->platformOnMouseExited(where, buttons);
        return 0;
    }
    case WM_MOUSEWHEEL:
    case WM_MOUSEHWHEEL:
        onWheel(message == WM_MOUSEWHEEL, wParam, lParam);
        return 0;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
    case WM_KEYUP:
    case WM_SYSKEYUP:
    case WM_CHAR:
        // Keys that are not handled go on to DefWindowProcW.
        return onKey(message, wParam, lParam) ? 0 : -1;
    case WM_GETDLGCODE:
        // Asks dialog-style parents to send every key and character, Tab and Enter included, to
        // this window instead of using them for navigation.
        return DLGC_WANTALLKEYS | DLGC_WANTCHARS;
    // Gaining and losing the keyboard focus are reported as the frame's activation.
    case WM_SETFOCUS:
        callback->platformOnActivate(true);
        return 0;
    case WM_KILLFOCUS:
        callback->platformOnActivate(false);
        return 0;
    case kDpiChangedAfterParent:
        dpi = windowDpi(static_cast<HWND>(window));
        return 0;
    default:
        return -1;
    }
}

} // namespace VSTGUI
