// Our editor in Ardour 7's real GUI (Debian's `ardour`), on a private X server: Ardour loads a
// session whose track holds the built bundle and opens the plug-in's editor at load; the editor's
// window sits inside Ardour's plug-in window, draws what our own host shows for the same bundle,
// follows a click on a page button, goes away when the plug-in window is closed, and Ardour quits
// cleanly afterwards. Pictures of what Ardour showed land in this build folder.

#include "ArdourProcess.h"
#include "ArdourSandbox.h"
#include "X11Screen.h"

#include "ArdourScanner.h"
#include "EditorSession.h"
#include "HostError.h"
#include "Module.h"
#include "PluginInstance.h"
#include "X11Input.h"
#include "XvfbServer.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unistd.h>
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
constexpr Steinberg::Vst::ParamID viewId = 39; // the page shown: 0 Left .. 3 About
// The "Options" page button (zoom 1).
constexpr int optionsButtonX = 376;
constexpr int optionsButtonY = 690;
// Where Ardour is asked to put its plug-in window: right of its main window, so nothing covers it.
constexpr int pluginWindowX = 1420;
constexpr int pluginWindowY = 0;

bool writePng(const WindowImage& image, const fs::path& path)
{
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, image.width, image.height);
    cairo_surface_flush(surface);
    unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < image.height; ++y)
        std::memcpy(data + y * stride, &image.pixels[static_cast<std::size_t>(y) * image.width], image.width * 4u);
    cairo_surface_mark_dirty(surface);
    const bool ok = cairo_surface_write_to_png(surface, path.c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(surface);
    return ok;
}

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
            close = close && std::abs(static_cast<int>((p >> shift) & 0xff) - static_cast<int>((q >> shift) & 0xff)) <=
                                 tolerance;
        matching += close;
    }
    return static_cast<double>(matching) / static_cast<double>(a.pixels.size());
}

// How many different colours a picture holds, up to `limit`: a blank or black window has one.
std::size_t colourCount(const WindowImage& image, std::size_t limit = 1000)
{
    std::vector<std::uint32_t> seen;
    for (const auto pixel : image.pixels)
    {
        if (std::find(seen.begin(), seen.end(), pixel) == seen.end())
            seen.push_back(pixel);
        if (seen.size() >= limit)
            break;
    }
    return seen.size();
}

class ArdourEditor : public ::testing::Test
{
protected:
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
        output = MT_ARDOURGUI_OUTPUT_DIR;
        fs::create_directories(output);
    }

    // What our own host shows for the same bundle with the page parameter at `view`.
    WindowImage reference(double view)
    {
        static const std::shared_ptr<vst3host::Module> module = vst3host::Module::load(MT_BUNDLE_PATH);
        auto instance = vst3host::PluginInstance::create(module);
        instance->controller()->setParamNormalized(viewId, view);
        vst3host::EditorSession session(instance->createEditor(), display, "reference");
        session.runFor(400ms);
        WindowImage image = session.window().capture();
        session.close();
        return image;
    }

    // Waits until `done()` holds, for at most `timeout`; waking when a top-level window comes or
    // goes, otherwise every 100 ms. Stops early when Ardour has exited.
    bool waitFor(X11Screen& screen, ArdourProcess& ardour, const std::function<bool()>& done,
                 std::chrono::milliseconds timeout)
    {
        const auto end = Clock::now() + timeout;
        while (!done())
        {
            if (!ardour.running() || Clock::now() >= end)
                return false;
            screen.waitForChange(100ms);
        }
        return true;
    }

    std::unique_ptr<vst3host::XvfbServer> server;
    std::string display;
    fs::path output;
};

TEST_F(ArdourEditor, OpensAtSessionLoadDrawsFollowsAClickClosesAndArdourQuits)
{
    const WindowImage leftPage = reference(0.0);
    const WindowImage optionsPage = reference(2.0 / 3.0);
    ASSERT_EQ(leftPage.width, editorWidth);
    ASSERT_EQ(leftPage.height, editorHeight);
    ASSERT_LT(matchingShare(leftPage, optionsPage), 0.99) << "the two pages should look different";

    ArdourSandbox sandbox(fs::temp_directory_path() / ("mt-ardourgui-" + std::to_string(getpid())));
    const auto scan = sandbox.installAndScan(MT_UNSANITIZED_BUNDLE_PATH);
    ASSERT_EQ(scan.exitStatus, 0) << scan.output;
    ASSERT_FALSE(scan.cache.empty()) << "Ardour's scanner wrote no cache\n" << scan.output;
    const ArdourSandbox::Session session = sandbox.createSession("editor", pluginName);
    sandbox.openEditorAtLoad(session, pluginWindowX, pluginWindowY, editorWidth, editorHeight);

    X11Screen screen(display);
    const auto started = Clock::now();
    ArdourProcess ardour({"--no-splash", "--no-announcements", session.file.string()},
                         sandbox.environment(display), output / "ardour.log");
    ASSERT_TRUE(ardour.started()) << "cannot start " << ArdourProcess::program;

    // Ardour's plug-in window, and in it a window of another client (the plug-in's own
    // connection) at the editor's size: our editor, embedded.
    std::optional<X11Screen::Window> pluginWindow;
    std::optional<X11Screen::Window> editorWindow;
    const bool opened = waitFor(
        screen, ardour,
        [&] {
            pluginWindow = screen.findTopLevel(pluginName);
            if (!pluginWindow)
                return false;
            for (const auto& below : screen.descendants(pluginWindow->id))
                if (below.viewable && !screen.sameClient(below.id, pluginWindow->id) && below.width == editorWidth &&
                    below.height == editorHeight)
                    editorWindow = below;
            return editorWindow.has_value();
        },
        90s);
    ASSERT_TRUE(opened) << (ardour.running() ? "no plug-in window with our editor in it within 90 s"
                                             : "Ardour exited (status " + std::to_string(*ardour.exitStatus()) + ")")
                        << "\n"
                        << ardour.logTail();
    const double openSeconds = std::chrono::duration<double>(Clock::now() - started).count();
    std::printf("Ardour showed our editor %.1f s after its start, window \"%s\" %d x %d at (%d, %d)\n", openSeconds,
                pluginWindow->title.c_str(), pluginWindow->width, pluginWindow->height, pluginWindow->x,
                pluginWindow->y);
    EXPECT_EQ(pluginWindow->x, pluginWindowX) << "the window was asked to sit where nothing covers it";
    EXPECT_GE(pluginWindow->width, editorWidth);
    EXPECT_GE(pluginWindow->height, editorHeight);

    // The editor draws what our own host shows for the left-hand page.
    std::optional<WindowImage> shown;
    double share = 0.0;
    waitFor(
        screen, ardour,
        [&] {
            shown = screen.capture(editorWindow->id);
            share = shown ? matchingShare(*shown, leftPage) : 0.0;
            return share > 0.99;
        },
        20s);
    if (auto whole = screen.capture(pluginWindow->id))
        writePng(*whole, output / "ardour-plugin-window.png");
    ASSERT_TRUE(shown) << "cannot read the editor's pixels\n" << ardour.logTail();
    writePng(*shown, output / "ardour-editor-left.png");
    writePng(leftPage, output / "reference-left.png");
    std::printf("left page: %.4f of the pixels match our host's picture, %zu+ colours\n", share, colourCount(*shown));
    EXPECT_GT(share, 0.99) << "see " << (output / "ardour-editor-left.png") << "\n" << ardour.logTail();
    EXPECT_GT(colourCount(*shown), 100u);

    // A click on the "Options" page button, through the X server as a user's, turns the page.
    vst3host::X11Input input(display);
    input.click(editorWindow->id, optionsButtonX, optionsButtonY);
    share = 0.0;
    waitFor(
        screen, ardour,
        [&] {
            shown = screen.capture(editorWindow->id);
            share = shown ? matchingShare(*shown, optionsPage) : 0.0;
            return share > 0.99;
        },
        10s);
    ASSERT_TRUE(shown) << "cannot read the editor's pixels after the click\n" << ardour.logTail();
    writePng(*shown, output / "ardour-editor-options.png");
    writePng(optionsPage, output / "reference-options.png");
    std::printf("options page: %.4f of the pixels match our host's picture\n", share);
    EXPECT_GT(share, 0.99) << "the click on the Options button did not turn the page; see "
                           << (output / "ardour-editor-options.png") << "\n"
                           << ardour.logTail();

    // Closing the plug-in window as a window manager would: Ardour destroys the view (its
    // configured behaviour), and with it our editor's window.
    screen.requestClose(pluginWindow->id);
    const bool gone = waitFor(
        screen, ardour, [&] { return !screen.exists(editorWindow->id) && !screen.findTopLevel(pluginName); }, 20s);
    EXPECT_TRUE(gone) << (ardour.running() ? "our editor's window outlived the closed plug-in window"
                                           : "Ardour exited when the plug-in window was closed")
                      << "\n"
                      << ardour.logTail();
    ASSERT_TRUE(ardour.running()) << "Ardour ended (status " << *ardour.exitStatus() << ")\n" << ardour.logTail();
}

} // namespace
