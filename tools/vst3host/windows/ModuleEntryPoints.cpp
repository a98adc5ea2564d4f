/*
 * Looks up a loaded library's InitDll and ExitDll exports once and calls them around the module's
 * use, treating either one as optional.
 */
#include "ModuleEntryPoints.h"

namespace vst3host
{

namespace
{

using DllFunction = bool (*)();

} // namespace

ModuleEntryPoints::ModuleEntryPoints(const SharedLibrary& library, const std::string&)
    : m_handle(library.handle()), m_entry(library.symbol("InitDll")), m_exit(library.symbol("ExitDll"))
{
}

const char* ModuleEntryPoints::entryName()
{
    return "InitDll";
}

bool ModuleEntryPoints::enter() const
{
    // With no InitDll export the module counts as entered; otherwise InitDll's own bool result
    // decides.
    return m_entry == nullptr || reinterpret_cast<DllFunction>(m_entry)();
}

void ModuleEntryPoints::leave() const
{
    if (m_exit != nullptr)
        reinterpret_cast<DllFunction>(m_exit)();
}

} // namespace vst3host
