/*
 * Counts nested init and exit calls and keeps the first init's handle until the matching last
 * exit.
 */
#include "vstgui/lib/vstguiinit.h"

namespace VSTGUI
{
namespace
{
void* moduleHandle = nullptr;
int initCount = 0;
} // namespace

void init(void* handle)
{
    // Handles passed to nested calls are ignored.
    if (initCount++ == 0)
        moduleHandle = handle;
}

void exit()
{
    if (initCount > 0 && --initCount == 0)
        moduleHandle = nullptr;
}

void* getModuleHandle()
{
    return moduleHandle;
}

} // namespace VSTGUI
