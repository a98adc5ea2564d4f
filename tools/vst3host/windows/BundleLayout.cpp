/*
 * Gives the Windows layout of VST 3 bundles: per-user and common search folders from the
 * environment, a fixed architecture folder name, the .vst3 module file name and a path test.
 */
#include "BundleLayout.h"

#include <cstdlib>

namespace vst3host
{

namespace
{

// Environment values read in UTF-16, so user folders with any characters work.
void addFolder(std::vector<std::filesystem::path>& folders, const wchar_t* variable, const wchar_t* below)
{
    const wchar_t* value = _wgetenv(variable);
    if (value != nullptr && *value != L'\0')
        folders.push_back(std::filesystem::path(value) / below);
}

} // namespace

std::vector<std::filesystem::path> BundleLayout::standardFolders()
{
    std::vector<std::filesystem::path> folders;
    // The per-user folder comes before the common one; an unset or empty variable adds nothing, so
    // the list may be empty.
    addFolder(folders, L"LOCALAPPDATA", L"Programs\\Common\\VST3");
    addFolder(folders, L"CommonProgramFiles", L"VST3");
    return folders;
}

std::string BundleLayout::machineFolderName()
{
    return "x86_64-win";
}

std::filesystem::path BundleLayout::moduleFileName(const std::filesystem::path& stem)
{
    std::filesystem::path name = stem;
    // Appends, so any dots already in the stem are kept.
    return name += ".vst3";
}

bool BundleLayout::looksLikePath(std::string_view text)
{
    // A slash of either kind or a colon, as in the drive prefix C:, marks text as a path.
    return text.find_first_of("/\\:") != std::string_view::npos;
}

} // namespace vst3host
