#include "InterruptFlag.h"

#include <windows.h>

#include <atomic>

namespace vst3tool
{

namespace
{

std::atomic<bool> g_raised{false};

// Runs on a thread of its own that the console starts: only the flag is touched.
BOOL WINAPI raiseFlag(DWORD event)
{
    if (event == CTRL_C_EVENT || event == CTRL_BREAK_EVENT || event == CTRL_CLOSE_EVENT)
    {
        g_raised = true;
        return TRUE;
    }
    return FALSE;
}

} // namespace

void InterruptFlag::install()
{
    SetConsoleCtrlHandler(raiseFlag, TRUE);
}

bool InterruptFlag::raised()
{
    return g_raised;
}

} // namespace vst3tool
