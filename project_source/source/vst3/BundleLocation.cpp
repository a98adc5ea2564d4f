#include "vst3/BundleLocation.h"

#if defined(_WIN32)
#error "Windows: locate the module with GetModuleHandleW/GetModuleFileNameW and the x86_64-win folder"
#else
#include <dlfcn.h>
#endif

namespace Steinberg::Vst::Quillon::BundleLocation
{

namespace
{
constexpr const char* platformFolder = "/Contents/x86_64-linux";

// The path of the shared object this function was loaded from, or "".
std::string modulePath()
{
    Dl_info info{};
    if (dladdr(reinterpret_cast<const void*>(&modulePath), &info) == 0 || !info.dli_fname)
        return {};
    return info.dli_fname;
}
} // namespace

std::string folderContaining(const std::string& bundleName)
{
    const std::string path = modulePath();
    const size_t lastSlash = path.rfind('/');
    if (lastSlash == std::string::npos)
        return {};
    const std::string moduleFolder = path.substr(0, lastSlash);
    const std::string bundleTail = "/" + bundleName + platformFolder;
    const size_t at = moduleFolder.find(bundleTail);
    if (at == std::string::npos)
        return {};
    return moduleFolder.substr(0, at) + moduleFolder.substr(at + bundleTail.size());
}

} // namespace Steinberg::Vst::Quillon::BundleLocation
