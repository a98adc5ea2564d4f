// The Windows editor checked the way a Windows host and a user meet it, in one process (Wine
// starts slowly and the first Direct2D frame takes seconds): run under Wine by
// tests/windows/windows_editor_test.sh.
//
//   editor_checks.exe BUNDLE BUNDLE_WITHOUT_DESCRIPTION OUT_FOLDER
//
// Input goes through the window system (SendInput: Wine turns it into hardware input of its
// X11 driver, as a mouse would), never into our code. Prints one line per result and "N passed,
// M failed" at the end; exit code 0 only when nothing failed.
#include "EditorSession.h"
#include "HostError.h"
#include "Module.h"
#include "PluginInstance.h"
#include "PluginView.h"
#include "PngFileWriter.h"

#include <windows.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace vst3host;
using namespace std::chrono_literals;
using Steinberg::Vst::ParamID;

namespace
{

constexpr ParamID kTrimId = 9; // the "Input" knob
constexpr ParamID kGuitarTypeId = 7;
constexpr ParamID kInputChannelId = 8;
constexpr ParamID kViewId = 39;
constexpr ParamID kPowerId = 50;
constexpr ParamID kScaleId = 131077;

int passed = 0;
int failed = 0;
std::string outFolder;

// A picture of what a check saw, for a look: OUT_FOLDER/editor-checks-NAME.png.
void keep(const WindowImage& image, const std::string& name)
{
    vst3tool::PngFileWriter writer(outFolder + "\\editor-checks-" + name + ".png");
    writer.commit(image);
}

void check(bool ok, const std::string& what)
{
    std::printf("%s: %s\n", ok ? "ok" : "FAILED", what.c_str());
    std::fflush(stdout);
    (ok ? passed : failed)++;
}

double milliseconds(std::chrono::steady_clock::duration duration)
{
    return std::chrono::duration<double, std::milli>(duration).count();
}

// The mouse through the window system, in client coordinates of the host window.
class Mouse
{
public:
    explicit Mouse(EditorSession& editor) : session(editor) {}

    void moveTo(int x, int y)
    {
        session.window().clientToScreen(x, y);
        INPUT input{};
        input.type = INPUT_MOUSE;
        input.mi.dx = static_cast<LONG>(std::lround(x * 65535.0 / (GetSystemMetrics(SM_CXSCREEN) - 1)));
        input.mi.dy = static_cast<LONG>(std::lround(y * 65535.0 / (GetSystemMetrics(SM_CYSCREEN) - 1)));
        input.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
        SendInput(1, &input, sizeof(input));
        session.runFor(30ms);
    }

    void button(bool down)
    {
        INPUT input{};
        input.type = INPUT_MOUSE;
        input.mi.dwFlags = down ? MOUSEEVENTF_LEFTDOWN : MOUSEEVENTF_LEFTUP;
        SendInput(1, &input, sizeof(input));
        session.runFor(40ms);
    }

    void click(int x, int y)
    {
        moveTo(x, y);
        button(true);
        button(false);
        session.runFor(60ms);
    }

    // A key pressed and released (a virtual-key code), wherever the keyboard focus is.
    void key(WORD virtualKey)
    {
        INPUT inputs[2]{};
        for (int i = 0; i < 2; ++i)
        {
            inputs[i].type = INPUT_KEYBOARD;
            inputs[i].ki.wVk = virtualKey;
            inputs[i].ki.dwFlags = i == 1 ? KEYEVENTF_KEYUP : 0;
        }
        SendInput(2, inputs, sizeof(INPUT));
        session.runFor(80ms);
    }

    void drag(int x, int y, int toX, int toY)
    {
        moveTo(x, y);
        button(true);
        for (int step = 1; step <= 5; ++step)
            moveTo(x + (toX - x) * step / 5, y + (toY - y) * step / 5);
        button(false);
        session.runFor(60ms);
    }

private:
    EditorSession& session;
};

std::unique_ptr<EditorSession> openEditor(PluginInstance& instance)
{
    return std::make_unique<EditorSession>(instance.createEditor(), std::string(), "MarrowtoneThree");
}

bool editedTo(PluginInstance& instance, ParamID id, double value)
{
    for (const auto& call : instance.componentHandler().calls(ComponentHandler::CallKind::PerformEdit))
        if (call.id == id && std::fabs(call.value - value) < 1e-6)
            return true;
    return false;
}

int red(std::uint32_t pixel)
{
    return static_cast<int>((pixel >> 16) & 0xff);
}

int green(std::uint32_t pixel)
{
    return static_cast<int>((pixel >> 8) & 0xff);
}

int blue(std::uint32_t pixel)
{
    return static_cast<int>(pixel & 0xff);
}

bool closeTo(std::uint32_t a, std::uint32_t b, int tolerance)
{
    return std::abs(red(a) - red(b)) <= tolerance && std::abs(green(a) - green(b)) <= tolerance &&
           std::abs(blue(a) - blue(b)) <= tolerance;
}

int differingIn(const WindowImage& a, const WindowImage& b, int left, int top, int right, int bottom)
{
    int count = 0;
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x)
            count += !closeTo(a.at(x, y), b.at(x, y), 16);
    return count;
}

double shareNotBlack(const WindowImage& image)
{
    std::size_t count = 0;
    for (const auto pixel : image.pixels)
        count += (pixel & 0xffffff) != 0;
    return image.pixels.empty() ? 0.0 : static_cast<double>(count) / static_cast<double>(image.pixels.size());
}

WindowImage settledCapture(EditorSession& session)
{
    session.runFor(300ms); // page fades, menu fade-in, pending paints
    return session.window().capture();
}

// What a process holds of the window system. GetGuiResources and GetProcessHandleCount answer
// on Windows; Wine answers 0 to both (stubs), so two probes stand beside them: how many more GDI
// objects the process could make (its GDI handle table's free entries: each object held is one
// fewer) and the value of a new kernel handle (the lowest free slot: a leaked handle pushes it up).
struct Counts
{
    DWORD gdi;
    DWORD user;
    DWORD handles;
    int gdiFree;
    std::uintptr_t lowestFreeHandle;
    int windows; // of this thread, children included
};

BOOL CALLBACK countChild(HWND, LPARAM count)
{
    ++*reinterpret_cast<int*>(count);
    return TRUE;
}

BOOL CALLBACK countWindow(HWND window, LPARAM count)
{
    ++*reinterpret_cast<int*>(count);
    EnumChildWindows(window, countChild, count);
    return TRUE;
}

int gdiFreeEntries()
{
    std::vector<HBRUSH> made;
    while (made.size() < 200000)
    {
        HBRUSH brush = CreateSolidBrush(RGB(1, 2, 3));
        if (!brush)
            break;
        made.push_back(brush);
    }
    for (HBRUSH brush : made)
        DeleteObject(brush);
    return static_cast<int>(made.size());
}

std::uintptr_t lowestFreeHandle()
{
    HANDLE event = CreateEventW(nullptr, FALSE, FALSE, nullptr);
    const auto value = reinterpret_cast<std::uintptr_t>(event);
    CloseHandle(event);
    return value;
}

Counts countsNow()
{
    Counts counts{};
    counts.gdi = GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS);
    counts.user = GetGuiResources(GetCurrentProcess(), GR_USEROBJECTS);
    GetProcessHandleCount(GetCurrentProcess(), &counts.handles);
    counts.gdiFree = gdiFreeEntries();
    counts.lowestFreeHandle = lowestFreeHandle();
    EnumThreadWindows(GetCurrentThreadId(), countWindow, reinterpret_cast<LPARAM>(&counts.windows));
    return counts;
}

std::string describe(const Counts& counts)
{
    char text[256];
    std::snprintf(
        text, sizeof text,
        "GetGuiResources GDI %lu, USER %lu; GetProcessHandleCount %lu; free GDI entries %d; lowest free "
        "handle 0x%llx; windows %d",
        counts.gdi, counts.user, counts.handles, counts.gdiFree,
        static_cast<unsigned long long>(counts.lowestFreeHandle), counts.windows);
    return text;
}

// WM_TIMER messages that reach this thread within `time` with no editor open: a timer left running.
int strayTimerMessages(std::chrono::milliseconds time)
{
    int count = 0;
    const auto end = std::chrono::steady_clock::now() + time;
    while (std::chrono::steady_clock::now() < end)
    {
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE))
        {
            count += message.message == WM_TIMER;
            DispatchMessageW(&message);
        }
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    }
    return count;
}

void firstFrameAndInput(const std::shared_ptr<Module>& module)
{
    auto instance = PluginInstance::create(module);
    auto session = openEditor(*instance);
    const auto attachedAt = std::chrono::steady_clock::now();
    // Every pending paint of the new editor window, finished.
    WindowImage first = session->window().capture();
    const double firstFrame = milliseconds(std::chrono::steady_clock::now() - attachedAt);
    std::printf("timing: attached took %.1f ms; first finished frame %.1f ms after attached returned\n",
                milliseconds(session->openingTime()), firstFrame);
    check(first.width == 741 && first.height == 700, "the editor opens at 741 x 700 (" +
                                                         std::to_string(first.width) + " x " +
                                                         std::to_string(first.height) + ")");
    check(shareNotBlack(first) > 0.9, "the first frame is drawn");
    keep(first, "first-frame");

    Mouse mouse(*session);
    mouse.click(366, 480); // the treadle, over the pedal switch
    check(session->runUntil([&] { return editedTo(*instance, kPowerId, 1.0); }, 3s) &&
              instance->controller()->getParamNormalized(kPowerId) > 0.5,
          "a click on the pedal switches the power on and the controller sees it");

    const double trimBefore = instance->controller()->getParamNormalized(kTrimId);
    mouse.drag(278, 153, 278, 103); // the Input knob, 50 pixels up
    check(session->runUntil(
              [&] { return instance->controller()->getParamNormalized(kTrimId) > trimBefore + 0.1; }, 3s),
          "a drag on the Input knob turns its parameter (Trim) up (" + std::to_string(trimBefore) + " -> " +
              std::to_string(instance->controller()->getParamNormalized(kTrimId)) + ")");

    mouse.click(static_cast<int>(220 + 62.5 * 2 + 31.25), 690); // the third page button
    check(session->runUntil([&] { return editedTo(*instance, kViewId, 2.0 / 3.0); }, 3s) &&
              std::fabs(instance->controller()->getParamNormalized(kViewId) - 2.0 / 3.0) < 1e-6,
          "a page button turns to the Options page and stores \"VIEW\"");
    settledCapture(*session);

    mouse.click(370, 220); // the guitar type menu opens
    settledCapture(*session);
    mouse.click(370, 210 + 20 + 20 * 1 + 10); // its last entry
    check(session->runUntil([&] { return editedTo(*instance, kGuitarTypeId, 1.0); }, 3s),
          "a pick in the guitar type menu reaches the controller");

    // An open menu takes the keyboard: Down and Return pick the next entry; closed, it gives the
    // focus back.
    HWND editorWindow = GetWindow(static_cast<HWND>(session->window().id()), GW_CHILD);
    const HWND focusBefore = GetFocus();
    mouse.click(370, 260); // the input channel menu (Stereo) opens
    keep(settledCapture(*session), "menu-open");
    const bool focused = GetFocus() == editorWindow;
    mouse.key(VK_DOWN);
    mouse.key(VK_RETURN);
    check(focused && session->runUntil([&] { return editedTo(*instance, kInputChannelId, 1.0 / 3.0); }, 3s),
          "an open menu has the keyboard focus, and Down, Return pick its next entry");
    settledCapture(*session);
    check(GetFocus() != editorWindow || focusBefore == editorWindow,
          "the editor gives the keyboard focus back once the menu is closed");

    // The host moves a control while the editor is open.
    instance->controller()->setParamNormalized(kViewId, 0.0);
    const WindowImage before = settledCapture(*session);
    // A mark painted into the editor's window from outside, away from the knob: drawing only what
    // changed leaves it there.
    {
        HWND editor = GetWindow(static_cast<HWND>(session->window().id()), GW_CHILD);
        HDC dc = GetDC(editor);
        HBRUSH magenta = CreateSolidBrush(RGB(255, 0, 255));
        const RECT mark{600, 600, 620, 620};
        FillRect(dc, &mark, magenta);
        DeleteObject(magenta);
        ReleaseDC(editor, dc);
    }
    const double trim = instance->controller()->getParamNormalized(kTrimId);
    instance->controller()->setParamNormalized(kTrimId, trim > 0.5 ? 0.05 : 0.95);
    const WindowImage after = settledCapture(*session);
    keep(after, "knob-moved-by-host");
    check(after.at(610, 610) == 0xff00ff,
          "the knob's change redraws the knob only: a mark elsewhere in the window stays");
    const int knob = differingIn(before, after, 230, 105, 326, 201);
    const int elsewhere = differingIn(before, after, 0, 400, 741, 590);
    check(knob > 150 && elsewhere < 100, "the host's setParamNormalized turns the Input knob on screen (" +
                                             std::to_string(knob) + " pixels of the knob changed, " +
                                             std::to_string(elsewhere) + " below it)");

    // The host's edit of the size: the editor asks for the new size, the host's window follows
    // and the editor draws itself whole at that size.
    instance->controller()->setParamNormalized(kScaleId, 1.0);
    session->runUntil([&] { return session->window().width() == 1111; }, 3s);
    const WindowImage giant = settledCapture(*session);
    keep(giant, "giant-after-host-edit");
    check(giant.width == 1111 && giant.height == 1050 && shareNotBlack(giant) > 0.9 &&
              shareNotBlack(giant) > shareNotBlack(after) - 0.02,
          "the host's size edit to Giant makes the window " + std::to_string(giant.width) + " x " +
              std::to_string(giant.height) + ", drawn whole");
    session->close();
}

void twoEditors(const std::shared_ptr<Module>& module)
{
    auto first = PluginInstance::create(module);
    auto second = PluginInstance::create(module);
    auto one = openEditor(*first);
    auto two = openEditor(*second);
    const WindowImage a = settledCapture(*one);
    const WindowImage b = settledCapture(*two);
    const bool sameSize = a.width == b.width && a.height == b.height;
    int differing = sameSize ? differingIn(a, b, 0, 0, a.width, a.height) : -1;
    check(sameSize && shareNotBlack(a) > 0.9 && shareNotBlack(b) > 0.9 &&
              differing < a.width * a.height / 100,
          "two editors open at once both draw the page (" + std::to_string(differing) + " pixels differ)");
    one.reset();
    two.reset();
}

void openCloseCycles(const std::shared_ptr<Module>& module, int cycles)
{
    auto instance = PluginInstance::create(module);
    const Counts start = countsNow();
    std::chrono::steady_clock::duration opening{};
    std::chrono::steady_clock::duration drawing{};
    std::chrono::steady_clock::duration closing{};
    auto cycle = [&]
    {
        const auto begun = std::chrono::steady_clock::now();
        auto session = openEditor(*instance);
        const auto opened = std::chrono::steady_clock::now();
        session->window().capture();
        const auto drawn = std::chrono::steady_clock::now();
        session.reset();
        opening += opened - begun;
        drawing += drawn - opened;
        closing += std::chrono::steady_clock::now() - drawn;
    };
    cycle(); // the first opening makes what the module keeps for good (factories, fonts)
    const Counts afterFirst = countsNow();
    opening = drawing = closing = {};
    for (int i = 0; i < cycles; ++i)
        cycle();
    std::printf("timing: per open/close cycle: opening %.1f ms, first frame %.1f ms, closing %.1f ms\n",
                milliseconds(opening) / cycles, milliseconds(drawing) / cycles,
                milliseconds(closing) / cycles);
    const Counts afterAll = countsNow();
    const int strayTimers = strayTimerMessages(300ms);
    std::printf("objects: before the first editor: %s\n", describe(start).c_str());
    std::printf("objects: after 1 open/close cycle: %s\n", describe(afterFirst).c_str());
    std::printf("objects: after %d more cycles: %s\n", cycles, describe(afterAll).c_str());
    check(afterAll.gdi <= afterFirst.gdi && afterAll.user <= afterFirst.user &&
              afterAll.handles <= afterFirst.handles && afterAll.gdiFree >= afterFirst.gdiFree &&
              afterAll.lowestFreeHandle <= afterFirst.lowestFreeHandle && afterAll.windows == start.windows,
          std::to_string(cycles) + " open/close cycles leave no GDI or USER object, handle or window behind");
    check(strayTimers == 0, "no timer runs once the editors are closed (" + std::to_string(strayTimers) +
                                " WM_TIMER messages in 300 ms)");
}

void descriptionResource(const std::shared_ptr<Module>& module)
{
    (void)module;
    HMODULE library = GetModuleHandleW(L"MarrowtoneThree.vst3");
    bool all = library != nullptr;
    for (const wchar_t* name :
         {L"PluginGUI.uidesc", L"PLUGINGUI.UIDESC", L"plugingui.uidesc", L"pLUGINgui.UIDESC"})
    {
        HRSRC found = library ? FindResourceW(library, name, L"DATA") : nullptr;
        all = all && found && SizeofResource(library, found) > 100000;
    }
    check(all, "the module carries the GUI description as a DATA resource, found with any letter case");
    check(FindResourceW(GetModuleHandleW(nullptr), L"PluginGUI.uidesc", L"DATA") == nullptr,
          "the host program carries none (the editor reads its own module's)");
}

// A host that destroys its window before it removes the view (the editor's window goes with it):
// removed still answers, and a later editor opens and draws as usual.
void hostWindowGoneFirst(const std::shared_ptr<Module>& module)
{
    auto instance = PluginInstance::create(module);
    {
        auto view = instance->createEditor();
        auto window = std::make_unique<HostWindow>(std::string(), 741, 700, "destroyed first");
        const auto attached =
            view->attach(reinterpret_cast<std::uintptr_t>(window->id()), Steinberg::kPlatformTypeHWND);
        window->capture();
        DestroyWindow(static_cast<HWND>(window->id()));
        window->processEvents();
        check(attached == Steinberg::kResultOk && view->close() == Steinberg::kResultOk,
              "a host window destroyed before removed: removed still answers kResultOk");
    }
    auto session = openEditor(*instance);
    check(shareNotBlack(settledCapture(*session)) > 0.9, "and the next editor opens and draws");
}

void withoutDescription(const std::string& bundle)
{
    auto module = Module::find(bundle);
    auto instance = PluginInstance::create(module);
    auto view = instance->createEditor();
    check(view != nullptr, "a module without its GUI description still makes the editor view");
    if (!view)
        return;
    check(view->isPlatformTypeSupported(Steinberg::kPlatformTypeHWND) == Steinberg::kResultOk &&
              view->isPlatformTypeSupported("HWNDx") == Steinberg::kInvalidArgument &&
              view->isPlatformTypeSupported(Steinberg::kPlatformTypeX11EmbedWindowID) ==
                  Steinberg::kInvalidArgument,
          "it accepts \"HWND\" and nothing else");
    HostWindow window({}, 200, 100, "no description");
    const Steinberg::tresult attached =
        view->attach(reinterpret_cast<std::uintptr_t>(window.id()), Steinberg::kPlatformTypeHWND);
    window.processEvents();
    const auto size = view->size();
    check(
        attached == Steinberg::kResultOk && window.descendantCount() == 0 && size && size->getWidth() == 0 &&
            size->getHeight() == 0 && view->frame().resizeRequests().empty(),
        "attached answers kResultOk but opens no editor window, keeps the empty size and asks for no resize");
    check(view->close() == Steinberg::kResultOk, "removed answers kResultOk");
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 4 && argc != 5)
    {
        std::fprintf(stderr, "usage: editor_checks BUNDLE BUNDLE_WITHOUT_DESCRIPTION OUT_FOLDER [CYCLES]\n");
        return 2;
    }
    outFolder = argv[3];
    try
    {
        auto module = Module::find(argv[1]);
        firstFrameAndInput(module);
        twoEditors(module);
        descriptionResource(module);
        openCloseCycles(module, argc > 4 ? std::atoi(argv[4]) : 100);
        hostWindowGoneFirst(module);
        withoutDescription(argv[2]);
    }
    catch (const std::exception& e)
    {
        check(false, std::string("exception: ") + e.what());
    }
    std::printf("%d passed, %d failed\n", passed, failed);
    return failed == 0 ? 0 : 1;
}
