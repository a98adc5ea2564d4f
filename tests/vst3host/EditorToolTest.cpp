// `vst3tool snapshot` and `vst3tool editor` run as a user runs them, on Debian's ZamTube (a
// third-party editor drawn with its own toolkit). The snapshots land in the build folder.

#include "ToolProcess.h"

#include "Module.h"
#include "PluginInstance.h"

#include "TestDisplay.h"
#include "TestEnvironment.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cairo.h>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <numeric>
#include <set>
#include <string>
#include <thread>
#include <xcb/xcb.h>

namespace vst3tool
{
namespace
{

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// A decoded picture: its size, each pixel's colour in row order, and the set of distinct colours.
struct Picture
{
    int width = 0;
    int height = 0;
    std::set<std::uint32_t> colours;
    std::vector<std::uint32_t> pixels;
};

Picture readPng(const fs::path& path)
{
    Picture picture;
    // On a load error cairo returns an error surface, so the picture stays 0 x 0 and empty, and
    // the surface is still destroyed below.
    cairo_surface_t* surface = cairo_image_surface_create_from_png(path.c_str());
    if (cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS)
    {
        picture.width = cairo_image_surface_get_width(surface);
        picture.height = cairo_image_surface_get_height(surface);
        const int stride = cairo_image_surface_get_stride(surface);
        const unsigned char* data = cairo_image_surface_get_data(surface);
        for (int y = 0; y < picture.height; ++y)
            for (int x = 0; x < picture.width; ++x)
            {
                std::uint32_t pixel;
                // Each pixel is four bytes in native byte order; masking with 0xffffff drops alpha
                // and keeps the colour.
                std::memcpy(&pixel, data + y * stride + x * 4, 4);
                picture.pixels.push_back(pixel & 0xffffffu);
                picture.colours.insert(pixel & 0xffffffu);
            }
    }
    cairo_surface_destroy(surface);
    return picture;
}

/** ZamTube's editor size as its view reports it to a host. */
std::pair<int, int> zamTubeEditorSize()
{
    // Loads the plug-in in this process to get its editor size for comparison with the tool's
    // picture.
    auto instance = vst3host::PluginInstance::create(vst3host::Module::find("ZamTube"));
    const auto rect = instance->createEditor()->size();
    return {rect->getWidth(), rect->getHeight()};
}

/** The environment for a tool run that opens ZamTube's editor: its toolkit leaks a few
    kilobytes inside its own module when the editor opens, which LeakSanitizer (in sanitizer
    builds) would report as the tool's failure. The host code itself is checked for leaks
    in-process by the editor host tests. */
ToolProcess::Environment withEditor(ToolProcess::Environment environment)
{
    const char* asan = std::getenv("ASAN_OPTIONS");
    // Appends detect_leaks=0 to any existing sanitizer options; with none set the value starts
    // with ':'.
    environment["ASAN_OPTIONS"] = std::string(asan != nullptr ? asan : "") + ":detect_leaks=0";
    return environment;
}

class EditorToolTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Each test gets a unique root and a work folder inside it. The snapshot folder is outside
        // the root, so TearDown keeps the pictures.
        std::string pattern = (fs::temp_directory_path() / "vst3tool-editor-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root = pattern;
        work = root / "work";
        fs::create_directories(work);
        fs::create_directories(kSnapshots);
    }

    void TearDown() override { fs::remove_all(root); }

    std::set<std::string> files(const fs::path& folder) const
    {
        std::set<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder))
            names.insert(entry.path().filename().string());
        return names;
    }

    const fs::path kSnapshots = testsupport::TestEnvironment::outputDir();
    fs::path root, work;
};

TEST_F(EditorToolTest, SnapshotStartsItsOwnServerAndPicturesTheEditorWithItsParameters)
{
    // Earlier pictures are removed first, so the checks below only see files this run wrote.
    const fs::path low = kSnapshots / "ZamTube.png";
    const fs::path high = kSnapshots / "ZamTube-drive8.png";
    fs::remove(low);
    fs::remove(high);
    // DISPLAY is unset, so the tool must start its own X server.
    ToolProcess first({"snapshot", "ZamTube", low.string(), "--wait", "300"},
                      withEditor({{"DISPLAY", std::nullopt}}), root);
    ASSERT_EQ(first.wait(), 0) << first.err();
    EXPECT_EQ(first.out().rfind("Editor of 'ZamTube': 448 x 315 pixels, opened in ", 0), 0u) << first.out();
    EXPECT_NE(first.out().find("Wrote " + low.string() + "\n"), std::string::npos) << first.out();

    ToolProcess second({"snapshot", "ZamTube", high.string(), "--param", "Tube Drive=8", "--wait", "300"},
                       withEditor({{"DISPLAY", std::nullopt}}), root);
    ASSERT_EQ(second.wait(), 0) << second.err();

    const Picture a = readPng(low);
    const Picture b = readPng(high);
    const auto [width, height] = zamTubeEditorSize();
    EXPECT_EQ(a.width, width);
    EXPECT_EQ(a.height, height);
    EXPECT_GT(a.colours.size(), 50u) << "the editor drew its artwork, not one flat colour";
    ASSERT_EQ(a.pixels.size(), b.pixels.size());
    // inner_product with plus and not_equal_to counts differing pixels. More than 20 shows the
    // knob moved, and fewer than a quarter shows little else changed.
    const auto differing = std::inner_product(a.pixels.begin(), a.pixels.end(), b.pixels.begin(),
                                              std::size_t{0}, std::plus<>(), std::not_equal_to<>());
    EXPECT_GT(differing, 20u) << "the drive knob shows the value given with --param";
    EXPECT_LT(differing, a.pixels.size() / 4) << "and only the knob changed";
}

struct SnapshotFailure
{
    const char* name;
    // Expected text of the single error line.
    std::vector<std::string> args; ///< "@work" stands for the scratch folder
    ToolProcess::Environment environment;
    const char* message;
};

void PrintTo(const SnapshotFailure& c, std::ostream* os)
{
    *os << c.name;
}

class SnapshotFailures : public EditorToolTest, public ::testing::WithParamInterface<SnapshotFailure>
{
};

TEST_P(SnapshotFailures, GiveOneClearLineAndLeaveNoFile)
{
    const SnapshotFailure& c = GetParam();
    std::vector<std::string> args;
    for (const auto& arg : c.args)
        args.push_back(arg.rfind("@work", 0) == 0 ? work.string() + arg.substr(5) : arg);
    ToolProcess::Environment environment = c.environment;
    // Unless a case sets DISPLAY, including unsetting it, the tool runs on the shared test
    // display.
    if (environment.count("DISPLAY") == 0)
        environment["DISPLAY"] = testsupport::TestDisplay::name();

    ToolProcess tool(args, environment, root);
    // Each failure exits with 1, prints nothing on stdout and one prefixed error line on stderr,
    // and leaves no file in work.
    EXPECT_EQ(tool.wait(), 1);
    EXPECT_EQ(tool.out(), "");
    const std::string err = tool.err();
    EXPECT_EQ(err.rfind("vst3tool: error: ", 0), 0u) << err;
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    EXPECT_NE(err.find(c.message), std::string::npos) << err;
    EXPECT_TRUE(files(work).empty()) << "no picture, no temporary file";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SnapshotFailures,
    ::testing::Values(
        SnapshotFailure{
            "NoSuchBundle", {"snapshot", "NoSuchBundle", "@work/out.png"}, {}, "'NoSuchBundle' not found"},
        SnapshotFailure{"NoServerAndNoXvfb",
                        {"snapshot", "ZamTube", "@work/out.png"},
                        {{"DISPLAY", std::nullopt}, {"PATH", "/nonexistent"}},
                        "no X server: DISPLAY is not set and Xvfb is not installed"},
        SnapshotFailure{"UnreachableDisplay",
                        {"snapshot", "ZamTube", "@work/out.png"},
                        {{"DISPLAY", ":4093"}},
                        "cannot open the X display ':4093'"},
        SnapshotFailure{"OutputIsAFolder", {"snapshot", "ZamTube", "@work"}, {}, "it is a folder"},
        SnapshotFailure{"OutputFolderMissing",
                        {"snapshot", "ZamTube", "@work/missing/out.png"},
                        {},
                        "No such file or directory"},
        SnapshotFailure{"UnknownParameter",
                        {"snapshot", "ZamTube", "@work/out.png", "--param", "Loudness=3"},
                        {},
                        "unknown parameter 'Loudness'"}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

/** The top-level windows on `display` and their names. */
std::map<xcb_window_t, std::string> topLevelWindows(xcb_connection_t* connection)
{
    std::map<xcb_window_t, std::string> windows;
    // Lists the children of the first screen's root window, each with its WM_NAME. Up to 256
    // 32-bit units are read, and a missing reply gives an empty name.
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    auto* tree = xcb_query_tree_reply(connection, xcb_query_tree(connection, root), nullptr);
    if (tree == nullptr)
        return windows;
    const xcb_window_t* children = xcb_query_tree_children(tree);
    for (int i = 0; i < xcb_query_tree_children_length(tree); ++i)
    {
        auto* name = xcb_get_property_reply(
            connection,
            xcb_get_property(connection, 0, children[i], XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 0, 256), nullptr);
        windows[children[i]] =
            name != nullptr ? std::string(static_cast<const char*>(xcb_get_property_value(name)),
                                          static_cast<std::size_t>(xcb_get_property_value_length(name)))
                            : std::string();
        std::free(name);
    }
    std::free(tree);
    return windows;
}

xcb_atom_t atom(xcb_connection_t* connection, const char* name)
{
    // Interns the atom by name, without only_if_exists, and frees the reply.
    auto* answer = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name),
        nullptr);
    const xcb_atom_t result = answer->atom;
    std::free(answer);
    return result;
}

TEST_F(EditorToolTest, EditorStaysOpenUntilItsWindowIsClosedAndLeavesNothingBehind)
{
    const std::string display = testsupport::TestDisplay::name();
    xcb_connection_t* wm = xcb_connect(display.c_str(), nullptr);
    ASSERT_EQ(xcb_connection_has_error(wm), 0);
    // Windows that exist before the tool starts are excluded, so only the tool's own window is
    // picked up.
    const auto before = topLevelWindows(wm);

    ToolProcess tool({"editor", "ZamTube", "--param", "Bass=7"}, withEditor({{"DISPLAY", display}}), root);
    xcb_window_t editor = 0;
    const auto deadline = std::chrono::steady_clock::now() + 30s;
    // Polls every 20 ms, for at most 30 s, for a new top-level window with the plug-in's name.
    while (editor == 0 && std::chrono::steady_clock::now() < deadline)
    {
        for (const auto& [window, name] : topLevelWindows(wm))
            if (name == "ZamTube" && before.count(window) == 0)
                editor = window;
        std::this_thread::sleep_for(20ms);
    }
    ASSERT_NE(editor, 0u) << "no editor window appeared; " << tool.err();
    // wait gives no value while the process still runs after 300 ms.
    EXPECT_FALSE(tool.wait(300ms).has_value()) << "the editor stays open";

    // What a window manager sends when the user clicks the close button.
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = editor;
    message.type = atom(wm, "WM_PROTOCOLS");
    message.data.data32[0] = atom(wm, "WM_DELETE_WINDOW");
    xcb_send_event(wm, 0, editor, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&message));
    // The flush sends the close message now; the tool should then leave its loop and exit.
    xcb_flush(wm);

    EXPECT_EQ(tool.wait(30s), 0) << tool.err();
    EXPECT_EQ(tool.out(),
              "Editor of 'ZamTube' open (448 x 315); close its window to quit.\nEditor closed.\n");
    // The top-level windows must match the earlier list, so the tool and plug-in left none behind.
    EXPECT_EQ(topLevelWindows(wm), before) << "every window of the tool and the plug-in is gone";
    xcb_disconnect(wm);
}

TEST_F(EditorToolTest, EditorNeedsADisplay)
{
    // Unlike snapshot, editor starts no X server of its own when DISPLAY is unset.
    ToolProcess tool({"editor", "ZamTube"}, {{"DISPLAY", std::nullopt}}, root);
    EXPECT_EQ(tool.wait(), 1);
    EXPECT_EQ(tool.err(), "vst3tool: error: no X display to open the editor on (DISPLAY is not set)\n");
}

} // namespace
} // namespace vst3tool
