/*
 * Counts the host's entry and exit calls under one lock so the module hooks run once per load.
 * InitModule runs when the count goes from 0 to 1, DeinitModule when it goes back to 0, and the
 * library handle is kept in between.
 */
#include "sdk/main/ModuleEntry.h"

#include <mutex>

namespace
{

std::mutex gModuleLock;
int gModuleCounter = 0;
void* gModuleHandle = nullptr;

bool enterModule(void* handle)
{
    std::lock_guard<std::mutex> guard(gModuleLock);
    // Only the first entry runs InitModule; later entries return true and keep the first handle.
    if (++gModuleCounter == 1)
    {
        gModuleHandle = handle;
        return InitModule();
    }
    return true;
}

bool exitModule()
{
    std::lock_guard<std::mutex> guard(gModuleLock);
    // An exit without a matching entry changes nothing and fails.
    if (gModuleCounter <= 0)
        return false; // more exits than entries
    if (--gModuleCounter == 0)
    {
        gModuleHandle = nullptr;
        return DeinitModule();
    }
    return true;
}

} // namespace

#if defined(__GNUC__)
// Weak definitions: a plug-in that defines its own hooks replaces these at link time.
__attribute__((weak)) bool InitModule()
{
    return true;
}

__attribute__((weak)) bool DeinitModule()
{
    return true;
}
#endif

namespace Steinberg
{

void* getModuleHandle()
{
    std::lock_guard<std::mutex> guard(gModuleLock);
    return gModuleHandle;
}

} // namespace Steinberg

#if SMTG_OS_WINDOWS
extern "C" bool InitDll()
{
    return enterModule(nullptr);
}

extern "C" bool ExitDll()
{
    return exitModule();
}
#else
extern "C" bool ModuleEntry(void* sharedLibraryHandle)
{
    return enterModule(sharedLibraryHandle);
}

extern "C" bool ModuleExit()
{
    return exitModule();
}
#endif
