/*
 * Gives the Linux layout of VST 3 bundles: search folders, the architecture folder name, the
 * module file name and a test for path-like text.
 */
#include "BundleLayout.h"

#include <cstdlib>
#include <sys/utsname.h>

namespace vst3host
{

std::vector<std::filesystem::path> BundleLayout::standardFolders()
{
    std::vector<std::filesystem::path> folders;
    // An unset or empty HOME adds no per-user folder, leaving only the two system folders.
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0')
        folders.emplace_back(std::filesystem::path(home) / ".vst3");
    folders.emplace_back("/usr/local/lib/vst3");
    folders.emplace_back("/usr/lib/vst3");
    return folders;
}

std::string BundleLayout::machineFolderName()
{
    utsname name{};
    if (uname(&name) != 0)
        return "x86_64-linux";
    return std::string(name.machine) + "-linux";
}

std::filesystem::path BundleLayout::moduleFileName(const std::filesystem::path& stem)
{
    std::filesystem::path name = stem;
    // Appends rather than replacing an extension, so my.plugin becomes my.plugin.so.
    return name += ".so";
}

bool BundleLayout::looksLikePath(std::string_view text)
{
    return text.find('/') != std::string_view::npos;
}

} // namespace vst3host
