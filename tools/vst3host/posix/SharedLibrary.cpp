/*
 * Owns a dlopen handle for one shared library, looks up symbols in it, and closes the handle on
 * destruction.
 */
#include "SharedLibrary.h"

#include "HostError.h"

#include <dlfcn.h>

namespace vst3host
{

SharedLibrary::SharedLibrary(const std::filesystem::path& path) : m_path(path)
{
    dlerror(); // clear any stale message
    // RTLD_LOCAL keeps the library's symbols from resolving later loads; RTLD_LAZY binds functions
    // on first call.
    m_handle = dlopen(path.c_str(), RTLD_LOCAL | RTLD_LAZY);
    if (m_handle == nullptr)
    {
        const char* reason = dlerror();
        throw HostError("cannot load '" + path.string() +
                        "': " + (reason != nullptr ? reason : "unknown error"));
    }
}

SharedLibrary::~SharedLibrary()
{
    if (m_handle != nullptr)
        dlclose(m_handle);
}

void* SharedLibrary::symbol(const char* name) const
{
    dlerror();
    void* address = dlsym(m_handle, name);
    // Failure is detected through dlerror rather than the address, since a symbol's value may be
    // null.
    if (dlerror() != nullptr)
        return nullptr;
    return address;
}

} // namespace vst3host
