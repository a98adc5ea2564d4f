#pragma once

#include "StateStore.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace vst3host
{
class PluginInstance;
}

namespace marrowtone
{

/** The plug-in's settings between the program and its file: restored at start (a damaged file,
    or one the plug-in refuses, is kept aside and the plug-in keeps its defaults) and saved when
    they changed since the last save, or always (on quit). */
class SettingsKeeper
{
public:
    using Report = std::function<void(const std::string& line)>;

    /** `warn` hears the one-line problems (damaged file, failed save). */
    SettingsKeeper(vst3host::PluginInstance& plugin, StateStore store, Report warn);

    const StateStore& store() const { return m_store; }

    /** Loads the file into the plug-in. Throws StandaloneError when the file cannot be read or a
        damaged one cannot be moved aside. */
    void restore();

    /** Saves the plug-in's settings when they differ from the last saved ones (or `always`).
        Returns false when the plug-in or the file refused (reported through `warn`); true when
        saved or nothing had changed. `wrote` tells which. */
    bool save(bool always, bool* wrote = nullptr);

private:
    vst3host::PluginInstance& m_plugin;
    StateStore m_store;
    Report m_warn;
    std::vector<std::uint8_t> m_saved; ///< what the file holds, as far as this program knows
};

} // namespace marrowtone
