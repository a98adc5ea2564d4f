/*
 * Creates and drives a top-level Win32 window that holds a plug-in editor. The window procedure
 * finds its HostWindow through GWLP_USERDATA, which the constructor sets and the destructor and
 * WM_DESTROY clear, and turns close and destroy messages into markClosed. processEvents drains the
 * thread's message queue, and wait sleeps until input arrives or a time limit passes. capture,
 * children and descendantCount pump messages first, then read the window tree or its pixels
 * through GDI.
 */
#include "HostWindow.h"

#include "HostError.h"

#include "pluginterfaces/gui/IPlugView.h"

#include <windows.h>

#include <algorithm>
#include <cstring>

namespace vst3host
{

namespace
{

constexpr wchar_t kWindowClass[] = L"vst3host editor window";
constexpr DWORD kStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN;
constexpr DWORD kExtendedStyle = 0;

LRESULT CALLBACK windowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    // The pointer is zero before the constructor stores it and after teardown, so each use checks
    // it.
    auto* owner = reinterpret_cast<HostWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    switch (message)
    {
    // Returning 0 without calling DefWindowProc keeps the window open; it is only destroyed by
    // ~HostWindow.
    case WM_CLOSE:
        if (owner)
            owner->markClosed();
        return 0;
    case WM_DESTROY:
        if (owner)
            owner->markClosed();
        // Clears the back pointer so no later message reaches the owner.
        SetWindowLongPtrW(window, GWLP_USERDATA, 0);
        return 0;
    case WM_ERASEBKGND:
    {
        RECT client;
        GetClientRect(window, &client);
        // Paints the client area black; the nonzero return says the background is erased.
        FillRect(reinterpret_cast<HDC>(wParam), &client, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
        return 1;
    }
    default:
        return DefWindowProcW(window, message, wParam, lParam);
    }
}

void registerClass()
{
    // The static initializer runs once per process, so registration happens once, and a class that
    // already exists also counts as success. A failure is remembered and thrown again on every
    // later call.
    static const bool registered = []
    {
        WNDCLASSEXW windowClass{};
        windowClass.cbSize = sizeof(windowClass);
        windowClass.lpfnWndProc = windowProcedure;
        windowClass.hInstance = GetModuleHandleW(nullptr);
        windowClass.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
        windowClass.lpszClassName = kWindowClass;
        return RegisterClassExW(&windowClass) != 0 || GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
    }();
    if (!registered)
        throw HostError("cannot register the host's window class (error " + std::to_string(GetLastError()) +
                        ")");
}

std::wstring widen(const std::string& text)
{
    // With length -1 the size includes the terminating NUL, so 1 means empty text and 0 means
    // conversion failed; both give an empty string.
    const int size = MultiByteToWideChar(CP_UTF8, 0, text.c_str(), -1, nullptr, 0);
    if (size <= 1)
        return {};
    std::wstring wide(static_cast<std::size_t>(size), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.c_str(), -1, wide.data(), size);
    // Drops the NUL that the second call wrote.
    wide.pop_back();
    return wide;
}

// The outer size of a window whose client area is width x height.
SIZE outerSize(int width, int height)
{
    RECT rect{0, 0, width, height};
    // Grows the rectangle by the frame and caption of kStyle, so the client area comes out at
    // exactly width x height; the same style must be used when creating the window.
    AdjustWindowRectEx(&rect, kStyle, FALSE, kExtendedStyle);
    return SIZE{rect.right - rect.left, rect.bottom - rect.top};
}

int countBelow(HWND window)
{
    int count = 0;
    for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        count += 1 + countBelow(child);
    return count;
}

} // namespace

HostWindow::HostWindow(const std::string&, int width, int height, const std::string& title)
    : m_width(std::clamp(width, 1, 32767)), m_height(std::clamp(height, 1, 32767))
{
    registerClass();
    const SIZE outer = outerSize(m_width, m_height);
    HWND window = CreateWindowExW(kExtendedStyle, kWindowClass, widen(title).c_str(), kStyle, 0, 0, outer.cx,
                                  outer.cy, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    if (!window)
        throw HostError("cannot make a " + std::to_string(m_width) + " x " + std::to_string(m_height) +
                        " window (error " + std::to_string(GetLastError()) + ")");
    m_window = window;
    // The back pointer is stored only after creation, so messages sent during CreateWindowExW see
    // no owner.
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    ShowWindow(window, SW_SHOWNORMAL);
    UpdateWindow(window);
    // Handles the messages that showing the window queued, before returning.
    processEvents();
}

const char* HostWindow::platformType()
{
    return Steinberg::kPlatformTypeHWND;
}

void HostWindow::waitForEvents(PlugFrame&, PlugFrame::Clock::duration timeout)
{
    // Rounds up, so a timeout of half a millisecond still waits 1 ms instead of 0.
    wait(std::chrono::ceil<std::chrono::milliseconds>(timeout));
}

HostWindow::~HostWindow()
{
    // The window may already be gone. The back pointer is cleared before DestroyWindow so
    // WM_DESTROY does not call back into this object during its destruction.
    if (m_window && IsWindow(static_cast<HWND>(m_window)))
    {
        SetWindowLongPtrW(static_cast<HWND>(m_window), GWLP_USERDATA, 0);
        DestroyWindow(static_cast<HWND>(m_window));
    }
    // Drains the messages left by the destruction.
    processEvents();
}

void HostWindow::resize(int width, int height)
{
    width = std::clamp(width, 1, 32767);
    height = std::clamp(height, 1, 32767);
    // If the size is unchanged after clamping, SetWindowPos is not called.
    if (width == m_width && height == m_height)
        return;
    m_width = width;
    m_height = height;
    const SIZE outer = outerSize(width, height);
    // Only the outer size changes; position, z-order and activation stay as they are.
    SetWindowPos(static_cast<HWND>(m_window), nullptr, 0, 0, outer.cx, outer.cy,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void HostWindow::processEvents(bool)
{
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE))
    {
        // WM_QUIT is taken as a close request and ends the loop; any later messages stay queued.
        if (message.message == WM_QUIT)
        {
            m_closeRequested = true;
            break;
        }
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

void HostWindow::wait(std::chrono::milliseconds timeout)
{
    // The wait is limited to 0..60000 ms. MWMO_INPUTAVAILABLE returns at once if input is already
    // queued, even input seen before; no message is handled here.
    const auto milliseconds = static_cast<DWORD>(std::clamp<long long>(timeout.count(), 0, 60000));
    MsgWaitForMultipleObjectsEx(0, nullptr, milliseconds, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
}

WindowImage HostWindow::capture()
{
    processEvents();
    auto* window = static_cast<HWND>(m_window);
    if (!IsWindow(window))
        throw HostError("the editor window is gone");
    // Paint whatever is still invalid, in this window and the editor's, before reading.
    RedrawWindow(window, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    // Pixels are read from the topmost child when there is one, otherwise from the host window
    // itself; the size still comes from the host's client area.
    HWND source = GetWindow(window, GW_CHILD);
    if (!source)
        source = window;

    RECT client;
    GetClientRect(window, &client);
    WindowImage image;
    image.width = client.right - client.left;
    image.height = client.bottom - client.top;
    if (image.width <= 0 || image.height <= 0)
        throw HostError("the editor window has no client area");

    HDC windowDc = GetDC(source);
    HDC memoryDc = CreateCompatibleDC(windowDc);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = image.width;
    info.bmiHeader.biHeight = -image.height; // top row first
    info.bmiHeader.biPlanes = 1;
    // 32 bits per pixel with BI_RGB gives one 4-byte word per pixel and no row padding, which the
    // single memcpy below relies on.
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(windowDc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    bool copied = false;
    if (bitmap && bits)
    {
        HGDIOBJ previous = SelectObject(memoryDc, bitmap);
        // Copies from the source's device context, starting at its origin, into the DIB section.
        copied = BitBlt(memoryDc, 0, 0, image.width, image.height, windowDc, 0, 0, SRCCOPY) != 0;
        // Makes sure GDI has finished writing the bits before they are read.
        GdiFlush();
        // The bitmap is selected out again before DeleteObject, since a selected bitmap cannot be
        // deleted.
        SelectObject(memoryDc, previous);
        if (copied)
        {
            const std::size_t count =
                static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height);
            image.pixels.resize(count);
            std::memcpy(image.pixels.data(), bits, count * 4); // BGRA in memory: 0xAARRGGBB words
            for (auto& pixel : image.pixels)
                pixel &= 0x00ffffffu;
        }
    }
    // GDI objects are released on both the success and the failure path, before any throw.
    if (bitmap)
        DeleteObject(bitmap);
    DeleteDC(memoryDc);
    ReleaseDC(source, windowDc);
    if (!copied)
        throw HostError("cannot read the editor window's pixels (BitBlt failed)");
    return image;
}

int HostWindow::descendantCount()
{
    processEvents();
    // Counts every descendant, not just the direct children.
    return countBelow(static_cast<HWND>(m_window));
}

std::vector<void*> HostWindow::children()
{
    processEvents();
    std::vector<void*> list;
    // Lists direct children only, in z order, as raw HWND values.
    for (HWND child = GetWindow(static_cast<HWND>(m_window), GW_CHILD); child;
         child = GetWindow(child, GW_HWNDNEXT))
        list.push_back(child);
    return list;
}

void HostWindow::clientToScreen(int& x, int& y) const
{
    POINT point{x, y};
    // Converts the point from the host window's client coordinates to screen coordinates in place.
    ClientToScreen(static_cast<HWND>(m_window), &point);
    x = point.x;
    y = point.y;
}

} // namespace vst3host
