// Our editor in Ardour 7's real GUI (Debian's `ardour`), on a private X server: Ardour loads a
// session whose track holds the built bundle and opens the plug-in's editor at load; the editor's
// window sits inside Ardour's plug-in window and draws what our own host shows for the same
// bundle, turns its page and grows to "Large" on real clicks (Ardour's window following it), goes
// away when the plug-in window is closed, and comes back on the saved page and size once Ardour
// saved, quit and loaded the session again. With Ardour's default setting, closing the window only
// hides it and the view goes with the session when Ardour quits. A knob dragged during playback
// writes Touch automation, and the keyboard stays with Ardour after the click. Ardour quits
// cleanly each time.
// Pictures of what Ardour showed, and Ardour's logs, land in this build folder.

#include "ArdourProcess.h"
#include "ArdourSandbox.h"
#include "X11Screen.h"

#include "ArdourScanner.h"
#include "EditorSession.h"
#include "HostError.h"
#include "Module.h"
#include "PluginInstance.h"
#include "TestEnvironment.h"
#include "WindowImagePng.h"
#include "X11Input.h"
#include "XvfbServer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <unistd.h>
#include <unordered_set>
#include <vector>

namespace
{

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using ardourgui::ArdourProcess;
using ardourgui::ArdourSandbox;
using ardourgui::X11Screen;
using testsupport::ArdourScanner;
using vst3host::WindowImage;
using Clock = std::chrono::steady_clock;

constexpr const char* pluginName = "Marrowtone0030";
constexpr int editorWidth = 741; // at zoom 1
constexpr int editorHeight = 700;
constexpr Steinberg::Vst::ParamID viewId = 39;      // the page shown: 0 Left .. 3 About
constexpr Steinberg::Vst::ParamID scaleId = 131077; // the editor's size: Tiny .. Giant
constexpr double normalScale = 0.6;                 // "Normal", zoom 1
constexpr double largeScale = 0.8;                  // "Large", zoom 1.25
constexpr int largeWidth = 926;
constexpr int largeHeight = 875;
// Places in the editor at zoom 1: the "Options" page button, the "GUI Size" menu on that page,
// and its fifth entry, "Large", in the open list.
constexpr int optionsButtonX = 376;
constexpr int optionsButtonY = 690;
constexpr int guiSizeMenuX = 370;
constexpr int guiSizeMenuY = 180;
constexpr int largeEntryY = 280;
// The middle of the "Gain" knob on the left-hand page.
constexpr int gainKnobX = 443;
constexpr int gainKnobY = 155;
// Where Ardour is asked to put its plug-in window: right of its main window, so nothing covers it.
constexpr int pluginWindowX = 1420;
constexpr int pluginWindowY = 0;

// The share of pixels whose colour channels all lie within `tolerance` of the other picture's.
double matchingShare(const WindowImage& a, const WindowImage& b, int tolerance = 8)
{
    if (a.width != b.width || a.height != b.height || a.pixels.empty())
        return 0.0;
    std::size_t matching = 0;
    for (std::size_t i = 0; i < a.pixels.size(); ++i)
    {
        const auto p = a.pixels[i];
        const auto q = b.pixels[i];
        bool close = true;
        for (int shift : {0, 8, 16})
            close = close && std::abs(static_cast<int>((p >> shift) & 0xff) -
                                      static_cast<int>((q >> shift) & 0xff)) <= tolerance;
        matching += close;
    }
    return static_cast<double>(matching) / static_cast<double>(a.pixels.size());
}

// How many different colours a picture holds, up to `limit`: a blank or black window has one.
std::size_t colourCount(const WindowImage& image, std::size_t limit = 1000)
{
    std::unordered_set<std::uint32_t> seen;
    for (const auto pixel : image.pixels)
    {
        seen.insert(pixel);
        if (seen.size() >= limit)
            break;
    }
    return seen.size();
}

class ArdourEditor : public ::testing::Test
{
protected:
    // Ardour's plug-in window and our editor's window inside it.
    struct ShownEditor
    {
        X11Screen::Window plugin;
        X11Screen::Window editor;
    };

    void SetUp() override
    {
        if (!ArdourProcess::installed() || !ArdourScanner::installed())
            GTEST_SKIP() << "Ardour is not installed (scripts/setup.sh installs it)";
        // Wide enough for Ardour's main window and the plug-in window side by side.
        vst3host::XvfbServer::Options options;
        options.width = 2400;
        options.height = 1200;
        server = vst3host::XvfbServer::start(options);
        display = server->display();
        setenv("DISPLAY", display.c_str(), 1); // our own editor's connections go there too
        output = testsupport::TestEnvironment::outputDir();
        fs::create_directories(output);
        screen = std::make_unique<X11Screen>(display);
        input = std::make_unique<vst3host::X11Input>(display);
    }

    // What our own host shows for the same bundle with the page and size parameters at `view`
    // and `scale` (normalized).
    WindowImage reference(double view, double scale = normalScale)
    {
        static const std::shared_ptr<vst3host::Module> module =
            vst3host::Module::load(testsupport::TestEnvironment::path("MT_BUNDLE_PATH"));
        auto instance = vst3host::PluginInstance::create(module);
        instance->controller()->setParamNormalized(viewId, view);
        instance->controller()->setParamNormalized(scaleId, scale);
        vst3host::EditorSession editor(instance->createEditor(), display, "reference");
        editor.runFor(400ms);
        WindowImage image = editor.window().capture();
        editor.close();
        return image;
    }

    // A home for Ardour with our bundle scanned, and a session whose track holds the plug-in,
    // its window marked open at load.
    void prepare(ArdourSandbox::PluginWindowClosing closing)
    {
        sandbox = std::make_unique<ArdourSandbox>(
            fs::temp_directory_path() / ("mt-ardourgui-" + std::to_string(getpid())), closing);
        const auto scan =
            sandbox->installAndScan(testsupport::TestEnvironment::path("MT_UNSANITIZED_BUNDLE_PATH"));
        ASSERT_EQ(scan.exitStatus, 0) << scan.output;
        ASSERT_FALSE(scan.cache.empty()) << "Ardour's scanner wrote no cache\n" << scan.output;
        session = sandbox->createSession("editor", pluginName);
        sandbox->openEditorAtLoad(session, pluginWindowX, pluginWindowY, editorWidth, editorHeight);
    }

    std::unique_ptr<ArdourProcess> startArdour(const fs::path& sessionFile, const std::string& logName)
    {
        auto ardour = std::make_unique<ArdourProcess>(
            std::vector<std::string>{"--no-splash", "--no-announcements", sessionFile.string()},
            sandbox->environment(display), output / logName);
        EXPECT_TRUE(ardour->started()) << "cannot start " << ArdourProcess::program;
        return ardour;
    }

    // Waits until `done()` holds, for at most `timeout`; waking when a top-level window comes or
    // goes, otherwise every 100 ms. Gives up early when Ardour has exited.
    bool waitFor(ArdourProcess& ardour, const std::function<bool()>& done, std::chrono::milliseconds timeout)
    {
        const auto end = Clock::now() + timeout;
        while (!done())
        {
            if (!ardour.running() || Clock::now() >= end)
                return false;
            screen->waitForChange(100ms);
        }
        return true;
    }

    // Ardour's plug-in window, and in it a window of another client (the plug-in's own
    // connection) at the given size: our editor, embedded.
    std::optional<ShownEditor> waitForEditor(ArdourProcess& ardour, int width, int height,
                                             std::chrono::milliseconds timeout)
    {
        std::optional<ShownEditor> shown;
        waitFor(
            ardour,
            [&]
            {
                const auto plugin = screen->findTopLevel(pluginName);
                if (!plugin)
                    return false;
                // Ardour's window follows the editor's size a moment after the editor has it: wait
                // for both, not for the editor alone.
                if (plugin->width < width || plugin->height < height)
                    return false;
                for (const auto& below : screen->descendants(plugin->id))
                    if (below.viewable && !screen->sameClient(below.id, plugin->id) && below.width == width &&
                        below.height == height)
                        shown = ShownEditor{*plugin, below};
                return shown.has_value();
            },
            timeout);
        return shown;
    }

    // Captures the editor until it matches `expected` (all but 1 % of the pixels) or `timeout`
    // passed; the last capture, and the share of its pixels that matched.
    std::pair<std::optional<WindowImage>, double> waitForPicture(ArdourProcess& ardour, std::uint32_t editor,
                                                                 const WindowImage& expected,
                                                                 std::chrono::milliseconds timeout)
    {
        std::optional<WindowImage> shown;
        double share = 0.0;
        waitFor(
            ardour,
            [&]
            {
                shown = screen->capture(editor);
                share = shown ? matchingShare(*shown, expected) : 0.0;
                return share > 0.99;
            },
            timeout);
        return {shown, share};
    }

    // Ctrl+key (or the key alone) in Ardour's main window, given the keyboard focus first as a
    // window manager would.
    bool pressInMainWindow(ArdourProcess& ardour, char key, bool withControl = true)
    {
        const auto main = screen->findTopLevel(" - Ardour");
        if (!main)
            return false;
        screen->focus(main->id);
        input->moveTo(main->id, main->width / 2, main->height / 2);
        if (withControl)
            input->pressKey(controlKey);
        input->tapKey(static_cast<std::uint32_t>(key));
        if (withControl)
            input->releaseKey(controlKey);
        return ardour.running();
    }

    // The session is saved: Ardour's title loses its leading '*'.
    bool waitForSavedTitle(ArdourProcess& ardour)
    {
        return waitFor(
            ardour,
            [&]
            {
                const auto main = screen->findTopLevel(" - Ardour");
                return main && !main->title.empty() && main->title[0] != '*';
            },
            15s);
    }

    static std::string ended(ArdourProcess& ardour)
    {
        return ardour.running()
                   ? std::string("Ardour still runs")
                   : "Ardour exited with status " + std::to_string(ardour.exitStatus().value_or(-1));
    }

    static constexpr std::uint32_t controlKey = 0xffe3; // Control_L

    std::unique_ptr<vst3host::XvfbServer> server;
    std::string display;
    fs::path output;
    std::unique_ptr<ArdourSandbox> sandbox;
    ArdourSandbox::Session session;
    std::unique_ptr<X11Screen> screen;
    std::unique_ptr<vst3host::X11Input> input;
};

TEST_F(ArdourEditor, OpensAtLoadDrawsFollowsClicksAndResizesClosesAndReopensAsSaved)
{
    const WindowImage leftPage = reference(0.0);
    const WindowImage optionsPage = reference(2.0 / 3.0);
    const WindowImage largeOptionsPage = reference(2.0 / 3.0, largeScale);
    ASSERT_EQ(largeOptionsPage.width, largeWidth);
    ASSERT_EQ(largeOptionsPage.height, largeHeight);
    ASSERT_EQ(leftPage.width, editorWidth);
    ASSERT_EQ(leftPage.height, editorHeight);
    ASSERT_LT(matchingShare(leftPage, optionsPage), 0.99) << "the two pages should look different";

    ASSERT_NO_FATAL_FAILURE(prepare(ArdourSandbox::PluginWindowClosing::DestroysView));

    // Ardour loads the session and opens our editor with it.
    const auto started = Clock::now();
    auto ardour = startArdour(session.file, "ardour.log");
    const auto shown = waitForEditor(*ardour, editorWidth, editorHeight, 40s);
    ASSERT_TRUE(shown) << "no plug-in window with our editor in it within 40 s; " << ended(*ardour) << "\n"
                       << ardour->logTail();
    std::printf("Ardour showed our editor %.1f s after its start: \"%s\", %d x %d at (%d, %d)\n",
                std::chrono::duration<double>(Clock::now() - started).count(), shown->plugin.title.c_str(),
                shown->plugin.width, shown->plugin.height, shown->plugin.x, shown->plugin.y);
    EXPECT_EQ(shown->plugin.x, pluginWindowX) << "the window was asked to sit where nothing covers it";
    EXPECT_GE(shown->plugin.width, editorWidth);
    EXPECT_GE(shown->plugin.height, editorHeight);

    // It draws what our own host shows for the left-hand page.
    auto [left, leftShare] = waitForPicture(*ardour, shown->editor.id, leftPage, 15s);
    if (auto whole = screen->capture(shown->plugin.id))
        writeWindowImagePng(*whole, output / "ardour-plugin-window.png");
    writeWindowImagePng(leftPage, output / "reference-left.png");
    ASSERT_TRUE(left) << "cannot read the editor's pixels; " << ended(*ardour) << "\n" << ardour->logTail();
    writeWindowImagePng(*left, output / "ardour-editor-left.png");
    std::printf("Left page: %.4f of the pixels as our host shows them, %zu+ colours\n", leftShare,
                colourCount(*left));
    EXPECT_GT(leftShare, 0.99) << "see " << (output / "ardour-editor-left.png") << "\n" << ardour->logTail();
    EXPECT_GT(colourCount(*left), 100u);

    // A click on the "Options" page button, through the X server as a user's, turns the page.
    input->click(shown->editor.id, optionsButtonX, optionsButtonY);
    auto [options, optionsShare] = waitForPicture(*ardour, shown->editor.id, optionsPage, 15s);
    writeWindowImagePng(optionsPage, output / "reference-options.png");
    ASSERT_TRUE(options) << "cannot read the editor's pixels after the click; " << ended(*ardour) << "\n"
                         << ardour->logTail();
    writeWindowImagePng(*options, output / "ardour-editor-options.png");
    std::printf("Options page after the click: %.4f of the pixels as our host shows them\n", optionsShare);
    EXPECT_GT(optionsShare, 0.99) << "the click on the Options button did not turn the page; see "
                                  << (output / "ardour-editor-options.png") << "\n"
                                  << ardour->logTail();

    // "Large" in the "GUI Size" menu: the editor asks Ardour for a larger window, Ardour gives it,
    // and the editor draws itself at the new size.
    input->click(shown->editor.id, guiSizeMenuX, guiSizeMenuY);
    const bool menuOpen = waitFor(
        *ardour,
        [&]
        {
            const auto now = screen->capture(shown->editor.id);
            return now && matchingShare(*now, optionsPage) < 0.999;
        },
        5s);
    ASSERT_TRUE(menuOpen) << "the GUI Size menu did not open; " << ended(*ardour) << "\n"
                          << ardour->logTail();
    input->click(shown->editor.id, guiSizeMenuX, largeEntryY);
    const auto grown = waitForEditor(*ardour, largeWidth, largeHeight, 10s);
    ASSERT_TRUE(grown) << "the editor did not grow to " << largeWidth << " x " << largeHeight
                       << " in Ardour; " << ended(*ardour) << "\n"
                       << ardour->logTail();
    EXPECT_EQ(grown->editor.id, shown->editor.id);
    EXPECT_GE(grown->plugin.width, largeWidth) << "Ardour's window follows the editor";
    EXPECT_GE(grown->plugin.height, largeHeight);
    auto [large, largeShare] = waitForPicture(*ardour, shown->editor.id, largeOptionsPage, 10s);
    if (auto whole = screen->capture(grown->plugin.id))
        writeWindowImagePng(*whole, output / "ardour-plugin-window-large.png");
    ASSERT_TRUE(large) << "cannot read the editor's pixels after the resize; " << ended(*ardour) << "\n"
                       << ardour->logTail();
    std::printf("Large, in Ardour's %d x %d window: %.4f of the pixels as our host shows them\n",
                grown->plugin.width, grown->plugin.height, largeShare);
    EXPECT_GT(largeShare, 0.99) << "see " << (output / "ardour-plugin-window-large.png") << "\n"
                                << ardour->logTail();

    // Closing the plug-in window as a window manager would: Ardour destroys the view (its
    // configured behaviour), and with it our editor's window.
    screen->requestClose(grown->plugin.id);
    const bool gone = waitFor(
        *ardour, [&] { return !screen->exists(shown->editor.id) && !screen->findTopLevel(pluginName); }, 15s);
    ASSERT_TRUE(gone) << "our editor's window outlived the closed plug-in window; " << ended(*ardour) << "\n"
                      << ardour->logTail();

    // The page and the size are parameters, so the session has changed; saved (Ctrl+S), it quits
    // (Ctrl+Q) without a question, and with a clean exit.
    ASSERT_TRUE(pressInMainWindow(*ardour, 's')) << ended(*ardour) << "\n" << ardour->logTail();
    ASSERT_TRUE(waitForSavedTitle(*ardour)) << "the session was not saved; " << ended(*ardour) << "\n"
                                            << ardour->logTail();
    ASSERT_TRUE(pressInMainWindow(*ardour, 'q')) << ended(*ardour) << "\n" << ardour->logTail();
    const auto status = ardour->waitForExit(20s);
    ASSERT_TRUE(status) << "Ardour did not quit within 20 s\n" << ardour->logTail();
    EXPECT_EQ(*status, 0) << ardour->logTail();

    // Loaded again with its window marked open, the session shows our editor on the saved page
    // at the saved size: Ardour stored the plug-in's state and gave it back before the editor
    // opened.
    sandbox->openEditorAtLoad(session, pluginWindowX, pluginWindowY, largeWidth, largeHeight);
    ardour = startArdour(session.file, "ardour-reopened.log");
    const auto reopened = waitForEditor(*ardour, largeWidth, largeHeight, 40s);
    ASSERT_TRUE(reopened) << "no plug-in window with our editor in it within 40 s; " << ended(*ardour) << "\n"
                          << ardour->logTail();
    auto [again, againShare] = waitForPicture(*ardour, reopened->editor.id, largeOptionsPage, 15s);
    ASSERT_TRUE(again) << "cannot read the editor's pixels; " << ended(*ardour) << "\n" << ardour->logTail();
    writeWindowImagePng(*again, output / "ardour-editor-reopened.png");
    std::printf("Reopened large on the Options page: %.4f of the pixels as our host shows them\n",
                againShare);
    EXPECT_GT(againShare, 0.99) << "see " << (output / "ardour-editor-reopened.png") << "\n"
                                << ardour->logTail();

    // Quitting with the editor open: nothing changed, so no question, and a clean exit.
    ASSERT_TRUE(pressInMainWindow(*ardour, 'q')) << ended(*ardour) << "\n" << ardour->logTail();
    const auto finalStatus = ardour->waitForExit(20s);
    ASSERT_TRUE(finalStatus) << "Ardour did not quit within 20 s with our editor open\n" << ardour->logTail();
    EXPECT_EQ(*finalStatus, 0) << ardour->logTail();
}

// Touch automation as a user records it: the session's "Gain" lane set to Touch, playback started
// with the space bar, and our knob dragged while it plays. Ardour writes the drag into the lane
// (beginEdit starts its touch, endEdit ends it), and the saved session holds the points. The click
// on the knob leaves the keyboard with Ardour.
TEST_F(ArdourEditor, AKnobDragDuringPlaybackWritesTouchAutomation)
{
    sandbox = std::make_unique<ArdourSandbox>(fs::temp_directory_path() /
                                                  ("mt-ardourgui-touch-" + std::to_string(getpid())),
                                              ArdourSandbox::PluginWindowClosing::HidesView);
    const auto scan =
        sandbox->installAndScan(testsupport::TestEnvironment::path("MT_UNSANITIZED_BUNDLE_PATH"));
    ASSERT_EQ(scan.exitStatus, 0) << scan.output;
    session = sandbox->createSession("touch", pluginName, R"lua(
local insert = plugin:to_insert()
local plug = insert:plugin(0)
for i = 0, plug:parameter_count() - 1 do
  if plug:parameter_label(i) == "Gain" then
    local control = insert:to_automatable():automation_control(
        Evoral.Parameter(ARDOUR.AutomationType.PluginAutomation, 0, i), false)
    control:set_automation_state(ARDOUR.AutoState.Touch)
    print("TOUCH parameter-" .. i)
    break
  end
end
)lua");
    const std::size_t touchAt = session.log.find("TOUCH ");
    ASSERT_NE(touchAt, std::string::npos) << "no Gain lane set to Touch\n" << session.log;
    const std::string lane = session.log.substr(touchAt + 6, session.log.find('\n', touchAt) - touchAt - 6);
    sandbox->openEditorAtLoad(session, pluginWindowX, pluginWindowY, editorWidth, editorHeight);

    auto ardour = startArdour(session.file, "ardour-touch.log");
    const auto shown = waitForEditor(*ardour, editorWidth, editorHeight, 40s);
    ASSERT_TRUE(shown) << "no plug-in window with our editor in it within 40 s; " << ended(*ardour) << "\n"
                       << ardour->logTail();
    waitFor(
        *ardour, [&] { return false; }, 1500ms); // drawn and settled

    ASSERT_TRUE(pressInMainWindow(*ardour, ' ', false)) << "playback: " << ended(*ardour);
    waitFor(
        *ardour, [&] { return false; }, 1000ms);
    const std::uint32_t focusBefore = screen->inputFocus();

    // A slow drag upwards, as a hand makes it, while the transport rolls.
    input->moveTo(shown->editor.id, gainKnobX, gainKnobY);
    input->press(1);
    for (int step = 1; step <= 20; ++step)
    {
        input->moveTo(shown->editor.id, gainKnobX, gainKnobY - 3 * step);
        waitFor(
            *ardour, [&] { return false; }, 50ms);
    }
    input->release(1);
    waitFor(
        *ardour, [&] { return false; }, 500ms);
    const std::uint32_t focusAfter = screen->inputFocus();
    EXPECT_NE(focusAfter, shown->editor.id) << "the click took the keyboard from Ardour";
    EXPECT_EQ(focusAfter, focusBefore) << "the keyboard stays where Ardour had it";

    ASSERT_TRUE(pressInMainWindow(*ardour, ' ', false)) << "stop: " << ended(*ardour);
    waitFor(
        *ardour, [&] { return false; }, 500ms);
    const auto savedBefore = fs::last_write_time(session.file);
    ASSERT_TRUE(pressInMainWindow(*ardour, 's')) << ended(*ardour) << "\n" << ardour->logTail();
    ASSERT_TRUE(waitFor(
        *ardour, [&] { return fs::last_write_time(session.file) != savedBefore; }, 15s))
        << "the session was not saved; " << ended(*ardour) << "\n"
        << ardour->logTail();
    ASSERT_TRUE(waitForSavedTitle(*ardour));
    ASSERT_TRUE(pressInMainWindow(*ardour, 'q')) << ended(*ardour) << "\n" << ardour->logTail();
    const auto status = ardour->waitForExit(20s);
    ASSERT_TRUE(status) << "Ardour did not quit within 20 s\n" << ardour->logTail();
    EXPECT_EQ(*status, 0) << ardour->logTail();

    // The lane in the saved session: still Touch, and the points of the drag, rising.
    std::ifstream file(session.file);
    const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    const std::size_t list = text.find("automation-id=\"" + lane + "\"");
    ASSERT_NE(list, std::string::npos) << "no " << lane << " lane in " << session.file;
    const std::size_t listEnd = text.find("</AutomationList>", list);
    const std::string entry = text.substr(list, listEnd == std::string::npos ? 400 : listEnd - list);
    EXPECT_NE(entry.find("state=\"Touch\""), std::string::npos) << entry.substr(0, 300);
    const std::size_t events = entry.find("<events>");
    ASSERT_NE(events, std::string::npos) << "Ardour recorded nothing for the drag:\n" << entry.substr(0, 300);
    std::vector<double> values;
    {
        std::istringstream points(entry.substr(events + 8, entry.find("</events>") - events - 8));
        std::string when;
        double value = 0.0;
        while (points >> when >> value)
            values.push_back(value);
    }
    std::printf("Touch automation of %s: %zu points, from %.3f up to %.3f\n", lane.c_str(), values.size(),
                values.empty() ? 0.0 : values.front(),
                values.empty() ? 0.0 : *std::max_element(values.begin(), values.end()));
    ASSERT_GE(values.size(), 3u) << entry.substr(0, 600);
    EXPECT_GT(*std::max_element(values.begin(), values.end()), values.front()) << "the knob went up";
}

// Ardour's default: closing the plug-in window only hides it, the view stays attached with its
// window, and Ardour tears it down when it closes the session on quitting, with a clean exit.
TEST_F(ArdourEditor, HiddenWhenClosedByDefaultAndTornDownWhenArdourQuits)
{
    const WindowImage leftPage = reference(0.0);
    ASSERT_NO_FATAL_FAILURE(prepare(ArdourSandbox::PluginWindowClosing::HidesView));
    auto ardour = startArdour(session.file, "ardour-hide.log");
    const auto shown = waitForEditor(*ardour, editorWidth, editorHeight, 40s);
    ASSERT_TRUE(shown) << "no plug-in window with our editor in it within 40 s; " << ended(*ardour) << "\n"
                       << ardour->logTail();
    auto [left, leftShare] = waitForPicture(*ardour, shown->editor.id, leftPage, 15s);
    EXPECT_GT(leftShare, 0.99) << ardour->logTail();

    screen->requestClose(shown->plugin.id);
    const bool hidden = waitFor(
        *ardour, [&] { return !screen->findTopLevel(pluginName); }, 15s);
    ASSERT_TRUE(hidden) << "the plug-in window stayed on screen; " << ended(*ardour) << "\n"
                        << ardour->logTail();
    EXPECT_TRUE(screen->exists(shown->editor.id))
        << "the view was torn down although Ardour only hid its window";

    ASSERT_TRUE(pressInMainWindow(*ardour, 'q')) << ended(*ardour) << "\n" << ardour->logTail();
    const auto status = ardour->waitForExit(20s);
    ASSERT_TRUE(status) << "Ardour did not quit within 20 s with our editor hidden\n" << ardour->logTail();
    EXPECT_EQ(*status, 0) << ardour->logTail();
}

} // namespace
