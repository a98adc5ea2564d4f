#include "vst3/BundleLocation.h"

#if defined(_WIN32)
#include <windows.h>
#else
#include <dlfcn.h>
#endif

namespace Steinberg::Vst::Quillon::BundleLocation
{

namespace
{

#if defined(_WIN32)
constexpr const char* platformFolder = "\\Contents\\x86_64-win";
constexpr char separator = '\\';

// The full file name of the loaded module called `bundleName` (the DLL carries the bundle's name),
// narrowed to 8-bit text, or "".
std::string modulePath(const std::string& bundleName)
{
    const std::wstring wideName(bundleName.begin(), bundleName.end());
    HMODULE module = GetModuleHandleW(wideName.c_str());
    wchar_t path[MAX_PATH] = {};
    if (!module || GetModuleFileNameW(module, path, MAX_PATH) == 0)
        return {};
    std::string narrow;
    for (const wchar_t* c = path; *c; ++c)
        narrow.push_back(static_cast<char>(*c & 0xFF));
    return narrow;
}
#else
constexpr const char* platformFolder = "/Contents/x86_64-linux";
constexpr char separator = '/';

// The path of the shared object this function was loaded from, or "".
std::string modulePath(const std::string&)
{
    Dl_info info{};
    if (dladdr(reinterpret_cast<const void*>(&modulePath), &info) == 0 || !info.dli_fname)
        return {};
    return info.dli_fname;
}
#endif

} // namespace

std::string folderContaining(const std::string& bundleName)
{
    return folderFromModulePath(modulePath(bundleName), bundleName);
}

std::string folderFromModulePath(const std::string& path, const std::string& bundleName)
{
    const size_t lastSeparator = path.rfind(separator);
    if (lastSeparator == std::string::npos)
        return {};
    const std::string moduleFolder = path.substr(0, lastSeparator);
    const std::string bundleTail = separator + bundleName + platformFolder;
    const size_t at = moduleFolder.find(bundleTail);
    if (at == std::string::npos)
        return {};
    return moduleFolder.substr(0, at) + moduleFolder.substr(at + bundleTail.size());
}

} // namespace Steinberg::Vst::Quillon::BundleLocation
