// The toolkit's Windows file selector run as the preset writer runs it (a save dialog, modal on
// the editor's frame), and closed by the user without a choice: runModal answers false with no
// file ("cancelled"). The dialog is closed through the window system, as a user's Cancel button
// would: a watcher thread waits for the system's dialog window and sends it IDCANCEL.
//
//   file_selector_check.exe      prints one line per result and "N passed, M failed"
#include "HostWindow.h"

#include "vstgui/lib/CFrame.h"
#include "vstgui/lib/CNewFileSelector.h"

#include <windows.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

namespace
{

int passed = 0;
int failed = 0;

void check(bool ok, const std::string& what)
{
    std::printf("%s: %s\n", ok ? "ok" : "FAILED", what.c_str());
    std::fflush(stdout);
    (ok ? passed : failed)++;
}

struct Found
{
    DWORD thread;
    HWND dialog;
};

BOOL CALLBACK findDialog(HWND window, LPARAM data)
{
    auto* found = reinterpret_cast<Found*>(data);
    wchar_t name[16] = {};
    GetClassNameW(window, name, 16);
    if (std::wstring(name) == L"#32770" && IsWindowVisible(window))
    {
        found->dialog = window;
        return FALSE;
    }
    return TRUE;
}

} // namespace

int main()
{
    using namespace VSTGUI;
    vst3host::HostWindow window({}, 300, 200, "file selector");
    auto* frame = new CFrame(CRect(0, 0, 300, 200), nullptr);
    check(frame->open(window.id()), "a frame opens in the host's window");

    // The user closes the dialog with Cancel once it shows.
    std::atomic<bool> dialogSeen{false};
    const DWORD uiThread = GetCurrentThreadId();
    std::thread user(
        [&]
        {
            const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
            while (std::chrono::steady_clock::now() < end)
            {
                Found found{uiThread, nullptr};
                EnumThreadWindows(uiThread, findDialog, reinterpret_cast<LPARAM>(&found));
                if (found.dialog)
                {
                    dialogSeen = true;
                    std::this_thread::sleep_for(std::chrono::milliseconds(300));
                    PostMessageW(found.dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
                    return;
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
            }
        });

    CNewFileSelector* selector = CNewFileSelector::create(frame, CNewFileSelector::kSelectSaveFile);
    check(selector != nullptr, "the platform makes a save file selector");
    if (selector)
    {
        selector->setTitle("Save Preset File");
        selector->setDefaultSaveName("Preset_X.txt");
        const bool chosen = selector->runModal();
        check(dialogSeen, "the system's save dialog was shown");
        check(!chosen && selector->getNumSelectedFiles() == 0, "Cancel answers \"cancelled\": no file");
        selector->forget();
    }
    user.join();
    frame->close();
    std::printf("%d passed, %d failed\n", passed, failed);
    return failed == 0 ? 0 : 1;
}
