#pragma once

#include <filesystem>
#include <string>

namespace vst3host
{

/** Owns one loaded shared library and unloads it on destruction.

    Linux (posix/SharedLibrary.cpp): `dlopen` with RTLD_LOCAL | RTLD_LAZY. Windows
    (windows/SharedLibrary.cpp): `LoadLibraryW` with the path in UTF-16, as Windows hosts load
    plug-in modules. */
class SharedLibrary
{
public:
    /** Loads the library; throws HostError carrying the system's reason when it cannot be loaded. */
    explicit SharedLibrary(const std::filesystem::path& path);
    ~SharedLibrary();

    SharedLibrary(const SharedLibrary&) = delete;
    SharedLibrary& operator=(const SharedLibrary&) = delete;

    /** The system's handle (dlopen's handle, or the HMODULE). */
    void* handle() const { return m_handle; }
    const std::filesystem::path& path() const { return m_path; }

    /** The address of an exported symbol, or null when the library does not export it. */
    void* symbol(const char* name) const;

    /** The exported function `name` as a pointer of type F, or null. */
    template <typename F> F function(const char* name) const { return reinterpret_cast<F>(symbol(name)); }

private:
    std::filesystem::path m_path;
    void* m_handle = nullptr;
};

} // namespace vst3host
