/*
 * Picks the plug-in bundle from an explicit path, a bundle built beside the program, or the
 * installed and standard VST 3 folders, and loads it through vst3host::Module. Every failure
 * becomes one StandaloneError line. The build paths come from compile definitions and default to
 * empty, which skips the step that uses them.
 */
#include "PluginBundle.h"

#include "StandaloneError.h"

#include "BundleLocator.h"
#include "HostError.h"
#include "Module.h"

#include <system_error>

#ifndef MT_BUILD_BUNDLE_DIR
#define MT_BUILD_BUNDLE_DIR ""
#endif
#ifndef MT_BUILD_DIR
#define MT_BUILD_DIR ""
#endif
#ifndef MT_INSTALLED_BUNDLE_DIR
#define MT_INSTALLED_BUNDLE_DIR ""
#endif

namespace marrowtone
{

namespace fs = std::filesystem;

namespace
{

constexpr const char* kBundleName = "MarrowtoneThree";

fs::path programPath()
{
    std::error_code ec;
    // With the error_code overload a failed read gives an empty path, which inside() never
    // matches.
    return fs::read_symlink("/proc/self/exe", ec);
}

bool inside(const fs::path& file, const fs::path& folder)
{
    if (folder.empty())
        return false;
    const auto f = file.lexically_normal().string();
    // Appending an empty element adds a trailing separator, so a folder /x/build does not match
    // /x/build2/app.
    const auto d = (folder.lexically_normal() / "").string();
    return f.compare(0, d.size(), d) == 0;
}

} // namespace

fs::path PluginBundle::standardChoice()
{
    std::error_code ec;
    const fs::path built = MT_BUILD_BUNDLE_DIR;
    // The built bundle is chosen only for a program running from inside the build folder, so an
    // installed program ignores it.
    if (!built.empty() && inside(programPath(), MT_BUILD_DIR) && fs::is_directory(built, ec))
        return built;

    std::vector<fs::path> folders;
    if (const fs::path installed = MT_INSTALLED_BUNDLE_DIR; !installed.empty())
        folders.push_back(installed);
    for (auto& folder : vst3host::BundleLocator::standardFolders())
        folders.push_back(folder);
    if (auto found = vst3host::BundleLocator(folders).find(kBundleName))
        return *found;
    return {};
}

std::shared_ptr<vst3host::Module> PluginBundle::load(const fs::path& given)
{
    fs::path bundle = given;
    if (bundle.empty())
    {
        bundle = standardChoice();
        if (bundle.empty())
            throw StandaloneError(
                std::string(kBundleName) +
                ".vst3 is not installed (run cmake --install) and was not found in the VST 3 "
                "folders; give its path with --bundle");
    }
    std::error_code ec;
    // This is checked first so that a wrong --bundle path gets its own message instead of the
    // loader's.
    if (!fs::exists(bundle, ec))
        throw StandaloneError("there is no plug-in bundle at '" + bundle.string() + "'");
    try
    {
        return vst3host::Module::load(bundle);
    }
    catch (const vst3host::HostError& e)
    {
        throw StandaloneError("'" + bundle.string() +
                              "' is not a VST 3 bundle this program can play: " + e.what());
    }
}

} // namespace marrowtone
