#pragma once

#include "pluginterfaces/base/Platform.h"

// Module entry points of a plug-in library. Linux hosts call ModuleEntry right after dlopen
// and ModuleExit before dlclose; Windows hosts call InitDll / ExitDll. Calls are counted: the
// module-init hook runs on the first entry, the module-exit hook when the count returns to 0.
// The plug-in may define the hooks; the defaults do nothing and return true.

bool InitModule();
bool DeinitModule();

#if SMTG_OS_WINDOWS
extern "C" SMTG_EXPORT_SYMBOL bool InitDll();
extern "C" SMTG_EXPORT_SYMBOL bool ExitDll();
#else
extern "C" SMTG_EXPORT_SYMBOL bool ModuleEntry(void* sharedLibraryHandle);
extern "C" SMTG_EXPORT_SYMBOL bool ModuleExit();
#endif

namespace Steinberg
{

// The host's handle of this library as given to ModuleEntry (null on Windows and before entry).
void* getModuleHandle();

} // namespace Steinberg
