/*
 * Locates plugin bundles on disk by path or by name. find resolves paths through fromPath and
 * names through the folder list, where searchFolder takes the first match and listBundles gathers
 * all of them. Every route accepts a folder with the bundle suffix only when libraryPath names an
 * existing regular file for this machine. Filesystem errors go through error_code overloads and
 * read as "not found" rather than being thrown.
 */
#include "BundleLocator.h"

#include "BundleLayout.h"
#include "PathText.h"

#include <algorithm>
#include <system_error>

namespace vst3host
{

namespace fs = std::filesystem;

namespace
{

constexpr std::string_view kBundleSuffix = ".vst3";

bool hasBundleSuffix(const fs::path& path)
{
    return path.extension() == kBundleSuffix;
}

bool isRegularFile(const fs::path& path)
{
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

bool isDirectory(const fs::path& path)
{
    std::error_code ec;
    return fs::is_directory(path, ec);
}

bool hasLibrary(const fs::path& bundle)
{
    return isRegularFile(BundleLocator::libraryPath(bundle));
}

} // namespace

std::vector<fs::path> BundleLocator::standardFolders()
{
    return BundleLayout::standardFolders();
}

std::string BundleLocator::machineFolderName()
{
    return BundleLayout::machineFolderName();
}

fs::path BundleLocator::libraryPath(const fs::path& bundle)
{
    fs::path trimmed = bundle;
    if (!trimmed.has_filename())
        trimmed = trimmed.parent_path(); // "X.vst3/" -> "X.vst3"
    // For "/x/Foo.vst3/" the trailing separator is dropped and the stem is "Foo". The result is
    // /x/Foo.vst3/Contents/<machine>/ plus the module name for "Foo".
    return trimmed / "Contents" / machineFolderName() / BundleLayout::moduleFileName(trimmed.stem());
}

BundleLocator::BundleLocator(std::vector<fs::path> folders) : m_folders(std::move(folders)) {}

std::optional<fs::path> BundleLocator::find(std::string_view nameOrPath) const
{
    if (nameOrPath.empty())
        return std::nullopt;

    const fs::path asPath = PathText::fromUtf8(nameOrPath);
    // Text with a platform folder separator is taken only as a path and is never searched for.
    if (BundleLayout::looksLikePath(nameOrPath))
        return fromPath(asPath);

    // A bare name: a bundle folder in the current directory counts only when spelled with its suffix.
    if (hasBundleSuffix(asPath) && isDirectory(asPath))
        if (auto bundle = fromPath(asPath))
            return bundle;

    std::string bundleName(nameOrPath);
    // Both "Foo" and "Foo.vst3" search for the folder name "Foo.vst3".
    if (!hasBundleSuffix(asPath))
        bundleName += kBundleSuffix;
    // Folders are tried in list order, and the first one holding a matching bundle wins.
    for (const auto& folder : m_folders)
        if (auto bundle = searchFolder(folder, bundleName))
            return bundle;
    return std::nullopt;
}

std::optional<fs::path> BundleLocator::fromPath(const fs::path& path) const
{
    std::error_code ec;
    fs::path absolute = fs::absolute(path, ec);
    if (ec)
        return std::nullopt;
    if (!absolute.has_filename())
        absolute = absolute.parent_path();

    // A folder must itself be the bundle; pointing at Contents or another inner folder gives
    // nothing.
    if (isDirectory(absolute))
    {
        if (hasBundleSuffix(absolute) && hasLibrary(absolute))
            return absolute;
        return std::nullopt;
    }
    if (isRegularFile(absolute))
    {
        // NAME.vst3/Contents/<machine>/<module>
        const fs::path bundle = absolute.parent_path().parent_path().parent_path();
        // The file must be exactly this machine's module, so a library for another architecture,
        // or any other file three levels down, is rejected.
        if (hasBundleSuffix(bundle) && libraryPath(bundle) == absolute)
            return bundle;
    }
    return std::nullopt;
}

std::optional<fs::path> BundleLocator::searchFolder(const fs::path& folder,
                                                    const std::string& bundleName) const
{
    if (!isDirectory(folder))
        return std::nullopt;

    std::error_code ec;
    fs::recursive_directory_iterator it(folder, fs::directory_options::skip_permission_denied, ec);
    // An iteration error ends the walk with what has been seen so far. Within one folder, matches
    // come in the directory's iteration order.
    for (const fs::recursive_directory_iterator end; !ec && it != end; it.increment(ec))
    {
        const fs::path& entry = it->path();
        if (!hasBundleSuffix(entry) || !isDirectory(entry))
            continue;
        it.disable_recursion_pending(); // never look inside a bundle
        if (entry.filename() == bundleName && hasLibrary(entry))
            return entry;
    }
    return std::nullopt;
}

std::vector<fs::path> BundleLocator::listBundles() const
{
    std::vector<fs::path> bundles;
    for (const auto& folder : m_folders)
    {
        if (!isDirectory(folder))
            continue;
        std::error_code ec;
        fs::recursive_directory_iterator it(folder, fs::directory_options::skip_permission_denied, ec);
        std::vector<fs::path> found;
        for (const fs::recursive_directory_iterator end; !ec && it != end; it.increment(ec))
        {
            const fs::path& entry = it->path();
            if (!hasBundleSuffix(entry) || !isDirectory(entry))
                continue;
            it.disable_recursion_pending();
            if (hasLibrary(entry))
                found.push_back(entry);
        }
        // Sorting per folder keeps the folders in search order while making each folder's list
        // independent of iteration order.
        std::sort(found.begin(), found.end());
        bundles.insert(bundles.end(), found.begin(), found.end());
    }
    return bundles;
}

} // namespace vst3host
