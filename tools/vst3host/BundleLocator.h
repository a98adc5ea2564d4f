#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vst3host
{

/** Finds VST 3 bundles on disk.

    A bundle is a folder `NAME.vst3` whose module for this platform lives at
    `NAME.vst3/Contents/<machine>/<module>` (see BundleLayout: `x86_64-linux/NAME.so` on Linux,
    `x86_64-win/NAME.vst3` on Windows). Bundles are looked up by name in a list of folders
    (searched recursively, first folder wins, as hosts do) or taken from a path. */
class BundleLocator
{
public:
    /** The platform's usual search order (Linux: `$HOME/.vst3`, `/usr/local/lib/vst3`,
        `/usr/lib/vst3`). */
    static std::vector<std::filesystem::path> standardFolders();

    /** The per-architecture folder name inside `Contents/`, e.g. "x86_64-linux" or "x86_64-win". */
    static std::string machineFolderName();

    /** The module (shared library) inside a bundle folder (whether or not it exists). */
    static std::filesystem::path libraryPath(const std::filesystem::path& bundle);

    explicit BundleLocator(std::vector<std::filesystem::path> folders = standardFolders());

    const std::vector<std::filesystem::path>& folders() const { return m_folders; }

    /** Resolves a bundle given as a path (to the bundle folder or to its library) or as a name
        ("NAME" or "NAME.vst3") searched in the folders. Returns the bundle folder, or nothing when
        no bundle with a library for this machine is found. */
    std::optional<std::filesystem::path> find(std::string_view nameOrPath) const;

    /** Every bundle with a library for this machine in the folders, in search order. */
    std::vector<std::filesystem::path> listBundles() const;

private:
    std::optional<std::filesystem::path> fromPath(const std::filesystem::path& path) const;
    std::optional<std::filesystem::path> searchFolder(const std::filesystem::path& folder,
                                                      const std::string& bundleName) const;

    std::vector<std::filesystem::path> m_folders;
};

} // namespace vst3host
