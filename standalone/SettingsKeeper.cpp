/*
 * Keeps the plug-in's component state in step with the settings file. restore loads the file into
 * the plug-in once at start and fills m_saved with the bytes the file holds. save then compares
 * the plug-in's current state with m_saved, so only changes reach the file.
 */
#include "SettingsKeeper.h"

#include "StandaloneError.h"

#include "PluginInstance.h"

namespace marrowtone
{

SettingsKeeper::SettingsKeeper(vst3host::PluginInstance& plugin, StateStore store, Report warn)
    : m_plugin(plugin), m_store(std::move(store)), m_warn(std::move(warn))
{
}

void SettingsKeeper::restore()
{
    // Taken before loading, so a refused file can be undone by restoring these defaults.
    std::vector<std::uint8_t> defaults;
    if (m_plugin.getComponentState(defaults) != Steinberg::kResultOk)
        throw StandaloneError("the plug-in cannot save its settings");

    auto loaded = m_store.load();
    using Kind = StateStore::Loaded::Kind;
    if (loaded.kind == Kind::Good &&
        m_plugin.restoreState(vst3host::PluginState{loaded.payload, std::nullopt}) != Steinberg::kResultOk)
    {
        // A refused state may be half applied: back to the defaults.
        m_plugin.restoreState(vst3host::PluginState{defaults, std::nullopt});
        loaded.kind = Kind::Damaged;
        loaded.problem = "the plug-in did not accept the settings in it";
    }
    if (loaded.kind == Kind::Damaged)
    {
        const auto aside = m_store.setAside();
        m_warn("the settings file '" + m_store.path().string() + "' is damaged (" + loaded.problem +
               "); kept as '" + aside.string() + "', starting with the default settings");
    }
    // After a missing or damaged file, m_saved is empty, so the first save of a nonempty state
    // writes the defaults.
    m_saved = loaded.kind == Kind::Good ? std::move(loaded.payload) : std::vector<std::uint8_t>{};
}

bool SettingsKeeper::save(bool always, bool* wrote)
{
    if (wrote != nullptr)
        *wrote = false;
    std::vector<std::uint8_t> now;
    if (m_plugin.getComponentState(now) != Steinberg::kResultOk)
    {
        m_warn("the plug-in could not save its settings");
        return false;
    }
    // An unchanged state skips the file entirely; always, used on quit, writes even equal bytes.
    if (!always && now == m_saved)
        return true;
    try
    {
        m_store.save(now);
    }
    catch (const StandaloneError& e)
    {
        m_warn(e.what());
        return false;
    }
    // Updated only after the store succeeded, so a failed save is tried again at the next call.
    m_saved = std::move(now);
    if (wrote != nullptr)
        *wrote = true;
    return true;
}

} // namespace marrowtone
