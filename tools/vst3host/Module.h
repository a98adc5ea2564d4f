#pragma once

#include "BundleLocator.h"
#include "ComPtr.h"
#include "HostApplication.h"
#include "ModuleEntryPoints.h"
#include "PathText.h"
#include "PluginFactory.h"
#include "SharedLibrary.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string_view>

namespace vst3host
{

/** A loaded VST 3 module: its library, its entry functions and its factory.

    Loading follows what hosts of the platform do: load the bundle's module (SharedLibrary), call
    its entry function (ModuleEntryPoints: `ModuleEntry(handle)` on Linux, `InitDll()` on
    Windows; it must answer true), then take the factory from `GetPluginFactory` and, when it
    offers IPluginFactory3, give it the module's host context. Unloading releases the factory,
    calls the exit function (`ModuleExit`, `ExitDll`) and closes the library. Plug-in instances
    keep their module alive (they hold a shared_ptr). */
class Module
{
public:
    /** Loads the bundle at `path` (the bundle folder or its library). Throws HostError. */
    static std::shared_ptr<Module> load(const std::filesystem::path& path);

    /** Finds a bundle by name or path (see BundleLocator::find) and loads it. Throws HostError,
        also when no such bundle exists. */
    static std::shared_ptr<Module> find(std::string_view nameOrPath,
                                        const BundleLocator& locator = BundleLocator());

    ~Module();
    Module(const Module&) = delete;
    Module& operator=(const Module&) = delete;

    const std::filesystem::path& bundlePath() const { return m_bundle; }
    const std::filesystem::path& libraryPath() const { return m_library->path(); }
    /** The bundle's name without ".vst3". */
    std::string name() const { return PathText::toUtf8(m_bundle.stem()); }

    const PluginFactory& factory() const { return *m_factory; }

    /** The host context given to the factory and to every instance made from this module. It
        lives exactly as long as the module: references a plug-in still holds when the module
        unloads are dropped with it. Its referenceCount() shows how many the plug-in holds now
        (1 is the module's own). */
    HostApplication& hostContext() const { return *m_hostContext; }

    /** setHostContext's answer (kNotImplemented when the factory has no IPluginFactory3). */
    Steinberg::tresult hostContextResult() const { return m_hostContextResult; }

private:
    struct Private
    {
    };

public:
    Module(Private, const std::filesystem::path& bundle);

private:
    std::filesystem::path m_bundle;
    ComPtr<HostApplication> m_hostContext;
    std::unique_ptr<SharedLibrary> m_library;
    std::optional<ModuleEntryPoints> m_entryPoints; // set once the entry function succeeded
    std::unique_ptr<PluginFactory> m_factory;
    Steinberg::tresult m_hostContextResult = Steinberg::kNotImplemented;
};

} // namespace vst3host
