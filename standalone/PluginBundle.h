#pragma once

#include <filesystem>
#include <memory>

namespace vst3host
{
class Module;
}

namespace marrowtone
{

/** Finds and loads the plug-in bundle the program plays: the one given with --bundle; else, for
    a program run from its build folder, the bundle built beside it; else the installed one (the
    folder `cmake --install` put it in, then the usual VST 3 folders). Throws StandaloneError with
    one line when there is none or it is not a VST 3 bundle. */
class PluginBundle
{
public:
    static std::shared_ptr<vst3host::Module> load(const std::filesystem::path& given);

    /** The bundle load() would take without --bundle, or an empty path. */
    static std::filesystem::path standardChoice();
};

} // namespace marrowtone
