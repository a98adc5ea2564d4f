/*
 * Runs the whole program in order. It checks the options against the environment, loads the
 * plug-in and restores its settings, prepares the engine for the JACK client's format, connects
 * ports and opens the editor. It then loops about every 20 ms until the window closes, a signal
 * arrives, the server goes away or a format change fails. Only the loop applies MIDI-mapped
 * changes, re-prepares the engine and saves periodically. Afterwards the client is deactivated
 * before the engine stops, a forced save follows, and the exit code gathers every failure.
 */
#include "StandaloneApp.h"

#include "AudioEngine.h"
#include "ControllerMap.h"
#include "JackClient.h"
#include "PluginBundle.h"
#include "PortConnector.h"
#include "RealtimeWatch.h"
#include "SettingsKeeper.h"
#include "SignalFlag.h"
#include "StandaloneError.h"
#include "StateStore.h"

#include "EditorSession.h"
#include "HostError.h"
#include "Module.h"
#include "PluginInstance.h"

#include <chrono>
#include <cstdarg>
#include <cstdlib>
#include <memory>
#include <thread>

namespace marrowtone
{

using Clock = std::chrono::steady_clock;

namespace
{

constexpr const char* kProductName = "MarrowtoneThree";

std::string quoted(const std::filesystem::path& path)
{
    return "'" + path.string() + "'";
}

} // namespace

StandaloneApp::StandaloneApp(ProgramOptions options, std::FILE* out, std::FILE* err)
    : m_options(std::move(options)), m_out(out), m_err(err)
{
}

// One line on the output stream, flushed at once so it appears while the program keeps running.
void StandaloneApp::say(const char* format, ...) const
{
    std::va_list args;
    va_start(args, format);
    std::vfprintf(m_out, format, args);
    va_end(args);
    std::fputc('\n', m_out);
    std::fflush(m_out);
}

// Like say, but on the error stream with the program's name in front.
void StandaloneApp::warn(const char* format, ...) const
{
    std::fputs("marrowtone: ", m_err);
    std::va_list args;
    va_start(args, format);
    std::vfprintf(m_err, format, args);
    va_end(args);
    std::fputc('\n', m_err);
    std::fflush(m_err);
}

int StandaloneApp::run()
{
    // Checked before anything is loaded, so a build without the monitor or a missing display fails
    // without touching the settings file.
    if (m_options.checkRealtime && !RealtimeWatch::available())
        throw StandaloneError("--check-realtime needs the call monitor, which only marrowtone-rtcheck has");
    if (m_options.gui)
    {
        const char* display = std::getenv("DISPLAY");
        if (display == nullptr || *display == '\0')
            throw StandaloneError(
                "no X display for the editor (DISPLAY is not set); --no-gui plays without it");
    }
    SignalFlag::install();

    // ---- The plug-in and its settings -----------------------------------------------------------
    auto module = PluginBundle::load(m_options.bundle);
    std::unique_ptr<vst3host::PluginInstance> plugin;
    try
    {
        plugin = vst3host::PluginInstance::create(module);
    }
    catch (const vst3host::HostError& e)
    {
        throw StandaloneError("the plug-in in '" + module->bundlePath().string() +
                              "' cannot start: " + e.what());
    }

    // An empty --state selects defaultPath, which throws when neither XDG_CONFIG_HOME nor HOME is
    // usable.
    SettingsKeeper settings(
        *plugin, StateStore(m_options.stateFile.empty() ? StateStore::defaultPath() : m_options.stateFile),
        [this](const std::string& line) { warn("%s", line.c_str()); });
    settings.restore();
    const std::string stateName = quoted(settings.store().path());

    // ---- Audio ----------------------------------------------------------------------------------
    AudioEngine engine(*plugin);
    engine.setControllerMap(ControllerMap(*plugin));
    // Edits the plug-in reports through its component handler are forwarded to the engine with
    // pushEdit.
    plugin->componentHandler().setEditListener(
        [&engine](Steinberg::Vst::ParamID id, Steinberg::Vst::ParamValue value)
        { engine.pushEdit(id, value); });

    JackClient client(engine);
    client.watchRealtime(m_options.checkRealtime);
    // Prepared before activate, so the engine is set up for the server's rate and period size
    // before the client is activated.
    engine.prepare(client.sampleRate(), client.bufferSize());
    PortConnector connector(client.handle(), m_options.inputs, m_options.outputs, m_options.connect);
    // The plan is made before activation and carried out after it; the lines connect returns are
    // printed only with --verbose.
    const auto plan = connector.plan();
    client.activate();
    for (const auto& line : connector.connect(plan, client.inputPortNames(), client.outputPortNames()))
        if (m_options.verbose)
            say("%s", line.c_str());

    // ---- Editor ---------------------------------------------------------------------------------
    std::unique_ptr<vst3host::EditorSession> editor;
    if (m_options.gui)
    {
        auto view = plugin->createEditor();
        if (!view)
            throw StandaloneError("the plug-in has no editor; --no-gui plays without it");
        try
        {
            // A HostError while opening the window becomes a StandaloneError, like the other start
            // failures.
            editor = std::make_unique<vst3host::EditorSession>(std::move(view), "", kProductName);
        }
        catch (const vst3host::HostError& e)
        {
            throw StandaloneError(std::string("cannot open the editor: ") + e.what());
        }
    }

    say("%s is playing as JACK client '%s' at %.0f Hz, %d-frame periods; %s", kProductName,
        client.name().c_str(), client.sampleRate(), client.bufferSize(),
        editor ? "close the window to quit." : "Ctrl+C quits.");
    if (editor)
        say("editor window: %d x %d", editor->window().width(), editor->window().height());

    // ---- Main loop ------------------------------------------------------------------------------
    const auto tick = std::chrono::milliseconds(20);
    // The first periodic save comes one full interval after start.
    auto nextSave = Clock::now() + m_options.saveInterval;
    std::uint64_t xrunsShown = 0;
    std::uint32_t startsShown = 0;
    auto nextXrunLine = Clock::now();
    bool serverGone = false;
    bool failed = false;
    while (true)
    {
        if (editor)
        {
            // runFor returning false means the window was closed.
            if (!editor->runFor(tick))
                break;
        }
        else
            std::this_thread::sleep_for(tick);

        if (SignalFlag::raised())
            break;
        if (client.serverGone())
        {
            serverGone = true;
            break;
        }
        // The engine only records a requested format; preparing happens here, on the main thread.
        // A failed prepare sets failed, so the exit code is 1, but the settings are still saved
        // below.
        if (engine.formatChangePending())
        {
            const double rate = engine.requestedSampleRate();
            const auto frames = engine.requestedFrames();
            try
            {
                engine.prepare(rate, frames);
            }
            catch (const StandaloneError& e)
            {
                // Nothing left to play with: keep the settings and stop.
                warn("%s", e.what());
                failed = true;
                break;
            }
            if (m_options.verbose)
                say("the server now runs at %.0f Hz, %d-frame periods", rate, frames);
        }

        // Only a changed start count prints the start frame, once per change.
        if (const auto starts = client.starts(); starts != startsShown)
        {
            if (m_options.verbose)
                say("playing from frame time %u", client.startFrame());
            startsShown = starts;
        }

        AudioEngine::Change change{};
        // Drains every queued MIDI change each pass. When the parameter lookup finds nothing, "?"
        // is printed as its title.
        while (engine.popMidiChange(change))
        {
            plugin->setControllerValue(change.id, change.value);
            if (m_options.verbose)
            {
                const auto description = plugin->parameter(change.id);
                say("MIDI: \"%s\" = %.4f", description ? description->title.c_str() : "?",
                    plugin->normalizedValue(change.id));
            }
        }
        // The handler keeps a record of every call for tests; a player's session would grow it forever.
        plugin->componentHandler().clearCalls();

        // At most one line a second, however often the server is late.
        if (const auto xruns = client.xruns(); xruns != xrunsShown && Clock::now() >= nextXrunLine)
        {
            if (m_options.verbose)
                say("xruns: %llu (%llu new)", static_cast<unsigned long long>(xruns),
                    static_cast<unsigned long long>(xruns - xrunsShown));
            // xrunsShown advances even without --verbose. Example: 3 shown and 7 now prints
            // "xruns: 7 (4 new)", then nothing for a second while later xruns add up for the next
            // line.
            xrunsShown = xruns;
            nextXrunLine = Clock::now() + std::chrono::seconds(1);
        }
        if (Clock::now() >= nextSave)
        {
            bool wrote = false;
            // save(false) writes only when the state differs from the last save, and wrote tells
            // whether a line is due.
            if (settings.save(false, &wrote) && wrote && m_options.verbose)
                say("settings saved to %s", stateName.c_str());
            // The next save is timed from now, so a slow save is not followed at once by another.
            nextSave = Clock::now() + m_options.saveInterval;
        }
    }

    // ---- Quit -----------------------------------------------------------------------------------
    if (editor)
        editor->close();
    // Callbacks stop before the engine stops, and both happen before the final state is read.
    client.deactivate();
    engine.stop();
    // Forced save on every way out of the loop, including server loss and a failed format change.
    const bool stored = settings.save(true);

    int exitCode = 0;
    if (serverGone)
    {
        warn("the JACK server went away (%s); settings %s", client.shutdownReason().c_str(),
             stored ? ("saved to " + stateName).c_str() : "NOT saved");
        exitCode = 1;
    }
    else
        say("%s stopped; settings %s %s; %llu xruns", kProductName, stored ? "saved to" : "NOT saved to",
            stateName.c_str(), static_cast<unsigned long long>(client.xruns()));
    // The report is printed even after server loss, and anything caught makes the exit code 1.
    if (m_options.checkRealtime)
    {
        bool clean = false;
        say("real-time check: %s", RealtimeWatch::report(clean).c_str());
        if (!clean)
            exitCode = 1;
    }
    // A failed final save or a failed format change also gives 1, whatever was decided above.
    if (!stored || failed)
        exitCode = 1;
    return exitCode;
}

} // namespace marrowtone
