#pragma once

#include "SharedLibrary.h"

#include <string>

namespace vst3host
{

/** The functions a host calls when it loads and before it unloads a module, as hosts of this
    platform call them.

    Linux (posix/ModuleEntryPoints.cpp): `ModuleEntry(handle)` and `ModuleExit()`, both required,
    as Linux hosts require them. Windows (windows/ModuleEntryPoints.cpp): `InitDll()` and
    `ExitDll()`, each called when the DLL exports it, as Windows hosts do. */
class ModuleEntryPoints
{
public:
    /** Looks the functions up; throws HostError naming a required one that is missing. `where`
        ends the message (" in 'path'"). */
    ModuleEntryPoints(const SharedLibrary& library, const std::string& where);

    /** The entry function's name, for messages. */
    static const char* entryName();

    /** Calls the entry function; false when it answers false. */
    bool enter() const;

    /** Calls the exit function. */
    void leave() const;

private:
    void* m_handle = nullptr;
    void* m_entry = nullptr;
    void* m_exit = nullptr;
};

} // namespace vst3host
