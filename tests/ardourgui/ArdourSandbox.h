#pragma once

#include "ArdourScanner.h"

#include <filesystem>
#include <map>
#include <string>

namespace ardourgui
{

/** A home of its own for one Ardour run, so runs never share a configuration, a plug-in cache or a
    session: HOME and the XDG folders point into it, the first-run wizard is marked as done, and
    the "None (Dummy)" audio engine is saved as the one to start without asking. The folder is
    removed by the destructor. */
class ArdourSandbox
{
public:
    /** What closing a plug-in window does: Ardour's default hides it and keeps the view
        attached until the plug-in or the session goes; the other setting tears the view down. */
    enum class PluginWindowClosing
    {
        HidesView,
        DestroysView
    };

    struct Session
    {
        std::filesystem::path file; // NAME.ardour
        std::string routeId;        // the track holding the plug-in
        std::string processorId;    // the plug-in on it
        std::string log;            // what ardour7-lua printed
    };

    ArdourSandbox(const std::filesystem::path& root, PluginWindowClosing closing);
    ~ArdourSandbox();

    ArdourSandbox(const ArdourSandbox&) = delete;
    ArdourSandbox& operator=(const ArdourSandbox&) = delete;

    const std::filesystem::path& home() const { return m_home; }

    /** Copies the bundle to ~/.vst3, where Ardour looks, and runs Ardour's scanner on the copy.
        The scanner's cache counts for Ardour only when it is newer, to the second, than the
        module, so the copied module is dated a few seconds back rather than waited for. */
    testsupport::ArdourScanner::Result installAndScan(const std::filesystem::path& bundle);

    /** A session with one stereo audio track holding the plug-in of that name, made and saved by
        `ardour7-lua` (headless) on the dummy engine; `extraLua` runs before the session is saved,
        with the plug-in as `plugin`. Throws vst3host::HostError with the interpreter's output when
        that fails. */
    Session createSession(const std::string& name, const std::string& pluginName,
                          const std::string& extraLua = {});

    /** Marks the plug-in's window in the session file as open, with the plug-in's own editor,
        at (x, y) on the screen: Ardour opens it when it loads the session. An entry Ardour saved
        for that window is replaced. */
    void openEditorAtLoad(const Session& session, int x, int y, int width, int height);

    /** The variables Ardour and its tools run with. */
    std::map<std::string, std::string> environment(const std::string& display) const;

private:
    void writeConfiguration(PluginWindowClosing closing);
    std::string environmentPrefix() const;

    std::filesystem::path m_root;
    std::filesystem::path m_home;
};

} // namespace ardourgui
