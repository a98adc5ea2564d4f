#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace vst3host
{

/** What differs between platforms in where bundles live and how their modules are named.

    Linux (posix/BundleLayout.cpp): `NAME.vst3/Contents/<machine>-linux/NAME.so`, searched in
    `$HOME/.vst3`, `/usr/local/lib/vst3`, `/usr/lib/vst3`. Windows (windows/BundleLayout.cpp):
    `NAME.vst3/Contents/x86_64-win/NAME.vst3` (a DLL), searched in
    `%LOCALAPPDATA%\Programs\Common\VST3` and `%CommonProgramFiles%\VST3`. */
class BundleLayout
{
public:
    /** The folders hosts of this platform search, in their order. */
    static std::vector<std::filesystem::path> standardFolders();

    /** The per-architecture folder name inside `Contents/`, e.g. "x86_64-linux" or "x86_64-win". */
    static std::string machineFolderName();

    /** The module's file name inside the machine folder for a bundle named `stem` (no ".vst3"). */
    static std::filesystem::path moduleFileName(const std::filesystem::path& stem);

    /** Whether a command-line text names a path rather than a bundle to search for: it holds a
        folder separator of this platform. */
    static bool looksLikePath(std::string_view text);
};

} // namespace vst3host
