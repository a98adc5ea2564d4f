/*
 * Builds a throwaway Ardour home under a root folder and runs Ardour's tools inside it. The
 * constructor clears the root and writes the configuration files Ardour reads at start; the
 * destructor deletes the whole tree again. installAndScan copies a plug-in bundle into the home's
 * .vst3 folder and scans it. createSession runs a generated Lua script through ardour7-lua and
 * reads back the ids it prints; openEditorAtLoad then edits the saved session file so its plug-in
 * window opens on load. Child processes get the variables from environment, which point HOME and
 * the XDG folders into the sandbox.
 */
#include "ArdourSandbox.h"

#include "HostError.h"
#include "ShellCommand.h"

#include <algorithm>
#include <chrono>
#include <fstream>
#include <iterator>
#include <system_error>

namespace fs = std::filesystem;
using testsupport::ShellCommand;

namespace ardourgui
{

namespace
{

// Missing parent folders are created first, so callers can name any path below the sandbox. The
// stream state is checked after the write, so a failed open and a short write both throw
// HostError.
void writeFile(const fs::path& path, const std::string& text)
{
    fs::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    if (!out)
        throw vst3host::HostError("cannot write " + path.string());
}

std::string readFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The words after "KEY " on a line of the interpreter's output.
std::string printed(const std::string& output, const std::string& key)
{
    // Trace for output "ROUTE 12\nPROCESSOR 34" and key "PROCESSOR": the first line [0,8) does not
    // start with "PROCESSOR ", so at moves to 9. The last line has no newline, so find gives npos
    // and min clamps end to the size 22. The prefix matches there, giving "34".
    const std::string start = key + " ";
    for (std::size_t at = 0; at < output.size();)
    {
        const std::size_t end = std::min(output.find('\n', at), output.size());
        // The test is strictly greater, so a line holding only "KEY " with nothing after it does
        // not match. The first matching line wins, and no match gives an empty string, which
        // callers read as not printed.
        if (end - at > start.size() && output.compare(at, start.size(), start) == 0)
            return output.substr(at + start.size(), end - at - start.size());
        at = end + 1;
    }
    return std::string();
}

} // namespace

ArdourSandbox::ArdourSandbox(const fs::path& root, PluginWindowClosing closing)
    : m_root(root), m_home(root / "home")
{
    // Anything an earlier run left at the root is removed before anything is created, so each
    // sandbox starts empty.
    fs::remove_all(m_root);
    fs::create_directories(m_home / ".local" / "share");
    writeConfiguration(closing);
}

ArdourSandbox::~ArdourSandbox()
{
    // The error_code overload keeps the destructor from throwing when the removal fails.
    std::error_code ignored;
    fs::remove_all(m_root, ignored);
}

void ArdourSandbox::writeConfiguration(PluginWindowClosing closing)
{
    const fs::path config = m_home / ".config" / "ardour7";
    // Its presence tells Ardour that the first-run wizard has been through.
    writeFile(config / ".a7", "");
    // The dummy engine listed, saved as the active one, and started without the audio set-up
    // dialog.
    writeFile(config / "config", R"xml(<?xml version="1.0" encoding="UTF-8"?>
<Ardour>
  <Config>
    <Option name="hide-dummy-backend" value="0"/>
    <Option name="try-autostart-engine" value="1"/>
  </Config>
  <Extra>
    <AudioMIDISetup>
      <EngineStates>
        <State backend="None (Dummy)" driver="" device="Silence" input-device="" output-device=""
               sample-rate="48000" buffer-size="1024" n-periods="2" input-latency="0" output-latency="0"
               input-channels="0" output-channels="0" active="1" use-buffered-io="0" midi-option=""
               lm-input="" lm-output="">
          <MIDIDevices/>
        </State>
      </EngineStates>
    </AudioMIDISetup>
  </Extra>
</Ardour>
)xml");
    // For HidesView no ui_config file is written, so Ardour keeps its default plug-in window
    // behaviour.
    if (closing == PluginWindowClosing::DestroysView)
        writeFile(config / "ui_config", R"xml(<?xml version="1.0" encoding="UTF-8"?>
<Ardour>
  <UI>
    <Option name="plugin-gui-behavior" value="PluginGUIDestroyVST"/>
  </UI>
</Ardour>
)xml");
}

testsupport::ArdourScanner::Result ArdourSandbox::installAndScan(const fs::path& bundle)
{
    const fs::path installed = m_home / ".vst3" / bundle.filename();
    fs::create_directories(installed.parent_path());
    fs::copy(bundle, installed, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    // Only regular files are re-dated; the bundle's folders keep the time of the copy.
    const auto back = fs::file_time_type::clock::now() - std::chrono::seconds(5);
    for (const auto& entry : fs::recursive_directory_iterator(installed))
        if (entry.is_regular_file())
            fs::last_write_time(entry.path(), back);
    return testsupport::ArdourScanner::scan(m_home, installed);
}

ArdourSandbox::Session ArdourSandbox::createSession(const std::string& name, const std::string& pluginName,
                                                    const std::string& extraLua)
{
    const fs::path folder = m_root / "sessions" / name;
    const fs::path script = m_root / "create-session.lua";
    // The folder, session name and plug-in name are placed between double quotes in the Lua text
    // exactly as given, so they must hold no double quote or backslash. extraLua is pasted in
    // after the plug-in has been added, so it can use both track and plugin.
    writeFile(script, R"lua(AudioEngine:set_backend("None (Dummy)", "", "")
local session = create_session(")lua" +
                          folder.string() + R"lua(", ")lua" + name + R"lua(", 48000)
assert(session, "the session was not created")
local tracks = Session:new_audio_track(2, 2, nil, 1, "Amp", ARDOUR.PresentationInfo.max_order,
                                       ARDOUR.TrackMode.Normal, true)
assert(tracks:size() == 1, "the track was not created")
local track = tracks:front()
local plugin = ARDOUR.LuaAPI.new_plugin(Session, ")lua" +
                          pluginName + R"lua(", ARDOUR.PluginType.VST3, "")
assert(not plugin:isnil(), "the plug-in is not in Ardour's plug-in list")
assert(track:add_processor_by_index(plugin, 0, nil, true) == 0, "the plug-in could not be added")
print("ROUTE " .. track:to_stateful():id():to_s())
print("PROCESSOR " .. plugin:to_stateful():id():to_s())
)lua" + extraLua + R"lua(
Session:save_state("", false, false, false, false, false)
close_session()
print("SAVED yes")
)lua");
    // timeout ends the interpreter after 60 seconds with a non-zero status. 2>&1 sends its error
    // messages into the same output that is searched for the ids and kept as the log.
    const auto run = ShellCommand::run(environmentPrefix() + " timeout 60 ardour7-lua " +
                                       ShellCommand::quote(script.string()) + " 2>&1");
    Session session;
    session.file = folder / (name + ".ardour");
    session.log = run.output;
    session.routeId = printed(run.output, "ROUTE");
    session.processorId = printed(run.output, "PROCESSOR");
    // Success needs all five of these: exit status 0, the SAVED line (printed only after
    // close_session), the session file on disk, and both ids. Any one missing throws, with the
    // whole output attached.
    if (run.exitStatus != 0 || printed(run.output, "SAVED").empty() || !fs::exists(session.file) ||
        session.routeId.empty() || session.processorId.empty())
        throw vst3host::HostError("ardour7-lua did not make the session (exit " +
                                  std::to_string(run.exitStatus) + "):\n" + run.output);
    return session;
}

void ArdourSandbox::openEditorAtLoad(const Session& session, int x, int y, int width, int height)
{
    std::string text = readFile(session.file);
    // The window entry is looked up and written under the name P-ROUTE-PROCESSOR, built from the
    // two ids that createSession read.
    const std::string name = "P-" + session.routeId + "-" + session.processorId;
    const std::string window = "<Window name=\"" + name + "\" visible=\"1\" custom-ui=\"1\" x-off=\"" +
                               std::to_string(x) + "\" y-off=\"" + std::to_string(y) + "\" x-size=\"" +
                               std::to_string(width) + "\" y-size=\"" + std::to_string(height) + "\"/>";
    // Three places are tried in order. First, a saved entry for this window is replaced up to its
    // "/>". Otherwise the entry goes right after the "<UI>" that follows "<Extra>". Otherwise,
    // when the file has no <Extra> at all, a new <Extra><UI> block is added before "</Session>". A
    // file with <Extra> but no <UI> after it throws.
    const size_t saved = text.find("<Window name=\"" + name + "\"");
    // Without an <Extra>, the inner find gives npos, and a search starting at npos also gives
    // npos, so a <UI> elsewhere in the file is never used.
    const size_t ui = text.find("<UI>", text.find("<Extra>"));
    if (saved != std::string::npos && text.find("/>", saved) != std::string::npos)
        text.replace(saved, text.find("/>", saved) + 2 - saved, window); // the entry Ardour saved
    else if (ui != std::string::npos)
        text.insert(ui + 4, "\n      " + window);
    else if (const size_t end = text.rfind("</Session>");
             end != std::string::npos && text.find("<Extra>") == std::string::npos)
        text.insert(end, "  <Extra>\n    <UI>\n      " + window + "\n    </UI>\n  </Extra>\n");
    else
        throw vst3host::HostError("cannot find where the window list goes in " + session.file.string());
    writeFile(session.file, text);
}

std::map<std::string, std::string> ArdourSandbox::environment(const std::string& display) const
{
    return {{"HOME", m_home.string()},
            {"XDG_CONFIG_HOME", (m_home / ".config").string()},
            {"XDG_CACHE_HOME", (m_home / ".cache").string()},
            {"XDG_DATA_HOME", (m_home / ".local" / "share").string()},
            {"XDG_STATE_HOME", (m_home / ".local" / "state").string()},
            {"ARDOUR_TRY_AUTOSTART_ENGINE", "1"},
            {"DISPLAY", display}};
}

// Builds an env command prefix for shell lines. std::map keeps the names sorted and each value is
// shell-quoted. DISPLAY is skipped, so the headless interpreter keeps whatever DISPLAY it
// inherits.
std::string ArdourSandbox::environmentPrefix() const
{
    std::string prefix = "env";
    for (const auto& [name, value] : environment(""))
        if (name != "DISPLAY")
            prefix += " " + name + "=" + ShellCommand::quote(value);
    return prefix;
}

} // namespace ardourgui
