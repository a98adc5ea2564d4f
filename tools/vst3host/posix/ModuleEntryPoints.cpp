/*
 * Looks up a module's ModuleEntry and ModuleExit functions in a loaded shared library and calls
 * them. The constructor throws unless both exist, so enter and leave call them without checks.
 */
#include "ModuleEntryPoints.h"

#include "HostError.h"

namespace vst3host
{

namespace
{

using EntryFunction = bool (*)(void*);
using ExitFunction = bool (*)();

} // namespace

ModuleEntryPoints::ModuleEntryPoints(const SharedLibrary& library, const std::string& where)
    : m_handle(library.handle()), m_entry(library.symbol("ModuleEntry")), m_exit(library.symbol("ModuleExit"))
{
    if (m_entry == nullptr)
        throw HostError("no ModuleEntry" + where);
    if (m_exit == nullptr)
        throw HostError("no ModuleExit" + where);
}

const char* ModuleEntryPoints::entryName()
{
    return "ModuleEntry";
}

bool ModuleEntryPoints::enter() const
{
    // ModuleEntry receives the library handle.
    return reinterpret_cast<EntryFunction>(m_entry)(m_handle);
}

void ModuleEntryPoints::leave() const
{
    // ModuleExit's return value is ignored.
    reinterpret_cast<ExitFunction>(m_exit)();
}

} // namespace vst3host
