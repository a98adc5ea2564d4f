// The product's editor as a user meets it: the built MarrowtoneThree.vst3 bundle opened by our
// host library in a window on a private X server and driven with real X input. The pedal and the
// lamp switch the power together, the page buttons switch pages and store "VIEW", the menus list
// their parameters' entries and a pick reaches the core, "Large" resizes the window, a size set
// while the editor was closed is the size it opens at, the knobs turn their parameters and show
// the matching frame, and every page is photographed at every size (PNG files in the build
// folder), and the editor opens again after the module was unloaded and loaded again.

#include "EditorSession.h"
#include "Module.h"
#include "PluginInstance.h"
#include "X11Input.h"

#include "TestDisplay.h"
#include "TestEnvironment.h"
#include "WindowImagePng.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstring>
#include <functional>
#include <memory>
#include <string>

namespace
{

using namespace vst3host;
using namespace std::chrono_literals;
using Steinberg::Vst::ParamID;

constexpr ParamID viewId = 39;
constexpr ParamID powerId = 50;
constexpr ParamID guitarTypeId = 7;
constexpr ParamID inputChannelId = 8;
constexpr ParamID outputChannelId = 49;
constexpr ParamID scaleId = 131077;
constexpr ParamID programChangeId = 0x70727374;

const char* const pageNames[] = {"Left", "Right", "Options", "About"};
constexpr int sizePercent[] = {65, 75, 85, 100, 125, 150};
const char* const sizeNames[] = {"Tiny", "Small", "Medium", "Normal", "Large", "Giant"};

int red(std::uint32_t rgb)
{
    return static_cast<int>((rgb >> 16) & 0xff);
}
int green(std::uint32_t rgb)
{
    return static_cast<int>((rgb >> 8) & 0xff);
}
int blue(std::uint32_t rgb)
{
    return static_cast<int>(rgb & 0xff);
}

// Window size at a zoom: the editor's 741 x 700 times the factor (single precision), truncated.
int scaled(int length, int percent)
{
    return static_cast<int>(length * static_cast<double>(static_cast<float>(percent) * 0.01f));
}

// How many pixels of a window rectangle (editor units at zoom 1) are nearly black.
int darkPixels(const WindowImage& image, int x, int y, int w, int h)
{
    int count = 0;
    for (int j = y; j < y + h; ++j)
        for (int i = x; i < x + w; ++i)
        {
            const auto p = image.at(i, j);
            count += red(p) < 50 && green(p) < 50 && blue(p) < 50;
        }
    return count;
}

// Which page the window shows, from what only that page draws (zoom 1): a black knob where the
// "Input" knob sits (its skirt), the "L" or "R" channel letter, the grey size menu of "Options".
std::string shownPage(const WindowImage& image)
{
    const bool knob = darkPixels(image, 302, 149, 8, 8) > 40; // the black skirt right of the cap
    if (knob)
    {
        const int left = darkPixels(image, 200, 75, 20, 16);
        const int right = darkPixels(image, 500, 70, 20, 16);
        return left > right ? "Left" : "Right";
    }
    const auto menu = image.at(344, 180);
    if (std::abs(red(menu) - 127) < 6 && std::abs(blue(menu) - 127) < 6)
        return "Options";
    return "About";
}

// The lamp's jewel (zoom 1): lit it glows red-orange, dim it is dark red.
bool lampLit(const WindowImage& image)
{
    const auto p = image.at(372, 82);
    return red(p) > 200;
}

// Direction of a knob's cream pointer (degrees clockwise from +x, 0..360), the knob's frame at
// (x, y) in the window at zoom 1.
double pointerAngle(const WindowImage& image, int x, int y)
{
    double sx = 0.0;
    double sy = 0.0;
    int count = 0;
    for (int j = 0; j < 96; ++j)
        for (int i = 0; i < 96; ++i)
        {
            const double dx = i + 0.5 - 48.0;
            const double dy = j + 0.5 - 48.0;
            const double r = std::hypot(dx, dy);
            if (r < 13 || r > 31)
                continue;
            const auto p = image.at(x + i, y + j);
            if (red(p) > 200 && blue(p) > 150 && red(p) - blue(p) > 8)
            {
                sx += dx;
                sy += dy;
                ++count;
            }
        }
    if (count < 10)
        return -1.0;
    const double degrees = std::atan2(sy, sx) * 180.0 / M_PI;
    return degrees < 0 ? degrees + 360.0 : degrees;
}

class ProductEditor : public ::testing::Test
{
protected:
    void SetUp() override
    {
        display = testsupport::TestDisplay::name();
        // Loaded once per process, as a host keeps a plug-in's module: unloading and loading it
        // again within one process is not what these tests are about.
        static const std::shared_ptr<Module> loaded =
            Module::load(testsupport::TestEnvironment::path("MT_BUNDLE_PATH"));
        module = loaded;
        instance = PluginInstance::create(module);
        ASSERT_NE(instance, nullptr);
    }
    void TearDown() override
    {
        session.reset();
        instance.reset();
    }

    void openEditor()
    {
        session.reset();
        auto view = instance->createEditor();
        ASSERT_NE(view, nullptr);
        session = std::make_unique<EditorSession>(std::move(view), display, "MarrowtoneThree");
        ASSERT_TRUE(session->runFor(150ms));
    }

    WindowImage capture()
    {
        session->runFor(250ms); // pending drawing, page fades, menu fade-in
        return session->window().capture();
    }

    void click(int x, int y)
    {
        X11Input input(display);
        input.click(session->window().id(), x, y);
        session->runFor(60ms);
    }

    bool waitForEdit(ParamID id, double value)
    {
        return session->runUntil(
            [&]
            {
                for (const auto& call :
                     instance->componentHandler().calls(ComponentHandler::CallKind::PerformEdit))
                    if (call.id == id && std::fabs(call.value - value) < 1e-6)
                        return true;
                return false;
            },
            3s);
    }

    // The page button of page i at a zoom.
    void clickPageButton(int page, int percent = 100)
    {
        const double zoom = percent / 100.0;
        click(static_cast<int>((220 + 62.5 * page + 31.25) * zoom), static_cast<int>(690 * zoom));
    }

    double normalized(ParamID id) const { return instance->controller()->getParamNormalized(id); }

    std::string display;
    std::shared_ptr<Module> module;
    std::unique_ptr<PluginInstance> instance;
    std::unique_ptr<EditorSession> session;
};

TEST_F(ProductEditor, PedalAndLampSwitchThePowerTogetherAcrossPages)
{
    openEditor();
    EXPECT_EQ(session->window().width(), 741);
    EXPECT_EQ(session->window().height(), 700);
    EXPECT_FALSE(lampLit(capture())) << "a fresh instance is switched off";

    click(366, 480); // the treadle, over the invisible pedal switch
    ASSERT_TRUE(waitForEdit(powerId, 1.0));
    EXPECT_TRUE(lampLit(capture()));

    clickPageButton(2);
    ASSERT_TRUE(waitForEdit(viewId, 2.0 / 3.0));
    WindowImage image = capture();
    EXPECT_EQ(shownPage(image), "Options");
    EXPECT_TRUE(lampLit(image)) << "the power state survives a page change";

    instance->componentHandler().clearCalls();
    click(369, 78); // the lamp itself
    ASSERT_TRUE(waitForEdit(powerId, 0.0));
    EXPECT_FALSE(lampLit(capture()));
    click(366, 480);
    ASSERT_TRUE(waitForEdit(powerId, 1.0));
    EXPECT_TRUE(lampLit(capture()));
    EXPECT_NEAR(normalized(powerId), 1.0, 1e-6);
}

TEST_F(ProductEditor, PageButtonsSwitchThePageAndStoreIt)
{
    openEditor();
    EXPECT_EQ(shownPage(capture()), "Left");
    for (int page : {1, 2, 3, 0})
    {
        SCOPED_TRACE(pageNames[page]);
        clickPageButton(page);
        ASSERT_TRUE(waitForEdit(viewId, page / 3.0));
        EXPECT_EQ(shownPage(capture()), pageNames[page]);
        EXPECT_NEAR(normalized(viewId), page / 3.0, 1e-6);
    }
}

TEST_F(ProductEditor, AStoredViewOfTwoOpensOnOptions)
{
    instance->controller()->setParamNormalized(viewId, 2.0 / 3.0);
    openEditor();
    EXPECT_EQ(shownPage(capture()), "Options");
}

TEST_F(ProductEditor, MenusListTheirEntriesAndAPickReachesTheCore)
{
    struct Case
    {
        ParamID id;
        int top;     // the menu's top edge
        int entries; // of the parameter's list
    };
    const Case cases[] = {{guitarTypeId, 210, 2}, {inputChannelId, 250, 4}, {outputChannelId, 290, 2}};
    instance->controller()->setParamNormalized(viewId, 2.0 / 3.0);
    openEditor();
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.id);
        click(370, c.top + 10);
        const WindowImage open = capture();
        writeWindowImagePng(open, testsupport::TestEnvironment::outputDir() + "/editor-menu-" +
                                      std::to_string(c.id) + ".png");
        // The list opens under the menu, one row of 20 pixels per entry, over the page: dark rows,
        // but for the current entry's, which is highlighted.
        int darkRows = 0;
        for (int y = c.top + 20; y < c.top + 20 + 20 * c.entries + 40; ++y)
        {
            const auto p = open.at(343, y);
            darkRows += std::abs(red(p) - 0x39) < 8 && std::abs(blue(p) - 0x3f) < 8;
        }
        EXPECT_EQ(darkRows, 20 * (c.entries - 1));

        const int last = c.entries - 1;
        click(370, c.top + 20 + 20 * last + 10);
        ASSERT_TRUE(waitForEdit(c.id, 1.0)) << "picking the last entry";
        EXPECT_NEAR(normalized(c.id), 1.0, 1e-6);
    }
}

TEST_F(ProductEditor, LargeResizesTheWindowAndComesBackOnReopening)
{
    instance->controller()->setParamNormalized(viewId, 2.0 / 3.0);
    openEditor();
    click(370, 180); // "GUI Size"
    capture();
    click(370, 170 + 20 + 20 * 4 + 10); // "Large", the fifth entry
    ASSERT_TRUE(waitForEdit(scaleId, 0.8));
    session->runUntil([&] { return session->window().width() == 926; }, 3s);
    EXPECT_EQ(session->window().width(), 926);
    EXPECT_EQ(session->window().height(), 875);

    openEditor();
    EXPECT_EQ(session->window().width(), 926);
    EXPECT_EQ(session->window().height(), 875);
}

// The size is a parameter like the others: changed while the editor is closed, by the host's own
// edit or by a restored project, it is the size the editor opens at, also on a page without the
// size menu.
TEST_F(ProductEditor, OpensAtTheSizeSetWhileItWasClosed)
{
    openEditor(); // "Normal", on the "Left" page
    ASSERT_EQ(session->window().width(), 741);
    session.reset();

    // A project saved at "Tiny": the size is the last value before the 16-bit bypass flag.
    PluginState tiny = instance->saveState();
    std::uint8_t* savedSize = tiny.component.data() + tiny.component.size() - 2 - 8;
    double size = 0.0;
    std::memcpy(&size, savedSize, sizeof size);
    ASSERT_EQ(size, 3.0) << "a fresh instance is at \"Normal\"";
    size = 0.0;
    std::memcpy(savedSize, &size, sizeof size);

    struct Case
    {
        const char* what;
        std::function<void()> change;
        int percent;
    };
    const Case cases[] = {
        {"the host's edit", [&] { instance->controller()->setParamNormalized(scaleId, 0.8); }, 125},
        {"a restored state", [&] { ASSERT_EQ(instance->restoreState(tiny), Steinberg::kResultOk); }, 65},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        c.change();
        openEditor();
        EXPECT_EQ(session->window().width(), scaled(741, c.percent));
        EXPECT_EQ(session->window().height(), scaled(700, c.percent));
        const auto viewSize = session->view().size();
        ASSERT_TRUE(viewSize.has_value());
        EXPECT_EQ(viewSize->right, scaled(741, c.percent));
        EXPECT_EQ(viewSize->bottom, scaled(700, c.percent));
        session.reset();
    }
}

// The share of pixels two pictures of one size have in common (each channel within 8).
double matchingShare(const WindowImage& a, const WindowImage& b)
{
    if (a.width != b.width || a.height != b.height || a.pixels.empty())
        return 0.0;
    std::size_t matching = 0;
    for (std::size_t i = 0; i < a.pixels.size(); ++i)
        matching += std::abs(red(a.pixels[i]) - red(b.pixels[i])) <= 8 &&
                    std::abs(green(a.pixels[i]) - green(b.pixels[i])) <= 8 &&
                    std::abs(blue(a.pixels[i]) - blue(b.pixels[i])) <= 8;
    return static_cast<double>(matching) / static_cast<double>(a.pixels.size());
}

// "Scale GUI" changed by the host while the editor is open, from every source a host has, on a
// page without the size menu as on the page with it: the editor takes the new size at once, asks
// the host for it, the host's window follows, and the editor draws itself whole at that size.
TEST_F(ProductEditor, AnOpenEditorFollowsTheSizeFromEverySource)
{
    // A project saved at "Tiny".
    PluginState tiny = instance->saveState();
    const double tinyIndex = 0.0;
    std::memcpy(tiny.component.data() + tiny.component.size() - 2 - 8, &tinyIndex, sizeof tinyIndex);

    struct Case
    {
        const char* what;
        double page;      // normalized "VIEW"
        double openScale; // normalized "Scale GUI" when the editor opens
        std::function<void()> change;
        int percent; // the size it must take
    };
    const Case cases[] = {
        {"the host's edit, Left page", 0.0, 0.6,
         [&] { instance->controller()->setParamNormalized(scaleId, 0.8); }, 125},
        {"the host's edit, Options page", 2.0 / 3.0, 0.6,
         [&] { instance->controller()->setParamNormalized(scaleId, 1.0); }, 150},
        {"a restored state", 0.0, 0.6, [&] { ASSERT_EQ(instance->restoreState(tiny), Steinberg::kResultOk); },
         65},
        // The factory program holds "Normal", the size of a fresh instance.
        {"a program change", 0.0, 0.8,
         [&] { instance->controller()->setParamNormalized(programChangeId, 0.0); }, 100},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        instance->controller()->setParamNormalized(viewId, c.page);
        instance->controller()->setParamNormalized(scaleId, c.openScale);
        openEditor();
        const std::size_t requests = session->frame().resizeRequests().size();
        c.change();
        const int width = scaled(741, c.percent);
        const int height = scaled(700, c.percent);
        EXPECT_GT(session->frame().resizeRequests().size(), requests) << "the host was asked at once";
        EXPECT_EQ(session->frame().resizeRequests().back().rect.right, width);
        EXPECT_EQ(session->frame().resizeRequests().back().rect.bottom, height);
        const auto viewSize = session->view().size();
        ASSERT_TRUE(viewSize.has_value());
        EXPECT_EQ(viewSize->right, width);
        EXPECT_EQ(viewSize->bottom, height);
        session->runUntil([&] { return session->window().width() == width; }, 3s);
        EXPECT_EQ(session->window().width(), width) << "the host's window follows";
        EXPECT_EQ(session->window().height(), height);
        const WindowImage shown = capture();
        writeWindowImagePng(shown, testsupport::TestEnvironment::outputDir() + "/editor-followed-size-" +
                                       std::to_string(c.percent) + ".png");

        // Drawn as an editor opened at that size draws itself.
        openEditor();
        const WindowImage fresh = capture();
        EXPECT_GT(matchingShare(shown, fresh), 0.99);
        session.reset();
    }
}

TEST_F(ProductEditor, EachKnobTurnsItsParameterAndShowsTheFrameOfItsValue)
{
    struct Knob
    {
        int page;
        ParamID id;
        int x, y; // the knob's frame
    };
    const Knob knobs[] = {{0, 9, 230, 105},  {0, 4, 395, 107},  {0, 1, 230, 227},  {0, 0, 400, 227},
                          {1, 69, 230, 105}, {1, 64, 395, 107}, {1, 61, 230, 227}, {1, 60, 400, 227}};
    openEditor();
    int page = 0;
    for (const auto& k : knobs)
    {
        SCOPED_TRACE(k.id);
        if (k.page != page)
        {
            clickPageButton(k.page);
            page = k.page;
            capture();
        }
        const double before = normalized(k.id);
        X11Input input(display);
        input.drag(session->window().id(), k.x + 48, k.y + 48, k.x + 48, k.y + 48 - 50);
        ASSERT_TRUE(session->runUntil([&] { return normalized(k.id) > before + 0.1; }, 3s));
        const double value = normalized(k.id);
        const int frame = static_cast<int>(std::floor(value * 62.0));
        const double expected = std::fmod(135.0 + 270.0 * frame / 62.0, 360.0);
        const double found = pointerAngle(capture(), k.x, k.y);
        double error = std::fabs(found - expected);
        error = std::fmin(error, 360.0 - error);
        EXPECT_LT(error, 2.0) << "value " << value << " frame " << frame << " drawn at " << found;
    }
}

// The value readout through our host with real X input, at "Normal" and "Giant": the pointer on the
// Gain knob brings a dark plate under the knob, a drag changes its text, and leaving after the
// release takes it away, leaving the window as it was. Screenshots: editor-readout-<Size>.png
// (pointer resting) and editor-readout-<Size>-drag.png (during the drag).
TEST_F(ProductEditor, TheValueReadoutComesWithThePointerAndTheDragAndGoesAfterwards)
{
    struct Size
    {
        int index;
        int percent;
    };
    for (const Size size : {Size{3, 100}, Size{5, 150}})
    {
        SCOPED_TRACE(sizeNames[size.index]);
        const double zoom = size.percent / 100.0;
        const auto at = [zoom](double units) { return static_cast<int>(std::lround(units * zoom)); };
        // The Gain knob's centre, and the plate under the knob, in editor units.
        const int knobX = 443;
        const int knobY = 155;
        const int plateLeft = 375;
        const int plateTop = 205;
        const int plateWidth = 136;
        const int plateHeight = 34;
        const auto plateDiffers = [&](const WindowImage& a, const WindowImage& b)
        {
            int differing = 0;
            for (int j = at(plateTop) + 1; j < at(plateTop + plateHeight) - 1; ++j)
                for (int i = at(plateLeft) + 1; i < at(plateLeft + plateWidth) - 1; ++i)
                    differing += a.at(i, j) != b.at(i, j);
            return differing;
        };
        const int plateArea = at(plateWidth - 2) * at(plateHeight - 2);

        instance->controller()->setParamNormalized(scaleId, size.index / 5.0);
        X11Input input(display);
        openEditor();
        const std::uint32_t window = session->window().id();
        input.moveTo(window, at(60), at(660)); // off every knob
        const WindowImage before = capture();

        input.moveTo(window, at(knobX), at(knobY));
        const WindowImage resting = capture();
        writeWindowImagePng(resting, testsupport::TestEnvironment::outputDir() + "/editor-readout-" +
                                         sizeNames[size.index] + ".png");
        EXPECT_GT(plateDiffers(before, resting), plateArea / 2) << "no plate under the knob";
        const auto fill = resting.at(at(plateLeft + 4), at(plateTop + plateHeight / 2));
        EXPECT_LT(red(fill) + green(fill) + blue(fill), 150) << "the plate is dark enamel";

        // Dragging up turns the knob: the text changes, the plate stays.
        input.press(1);
        for (int step = 1; step <= 8; ++step)
        {
            input.moveTo(window, at(knobX), at(knobY) - step * 8);
            session->runFor(20ms);
        }
        const WindowImage dragged = capture();
        writeWindowImagePng(dragged, testsupport::TestEnvironment::outputDir() + "/editor-readout-" +
                                         sizeNames[size.index] + "-drag.png");
        EXPECT_GT(plateDiffers(before, dragged), plateArea / 2) << "the plate left during the drag";
        EXPECT_GT(plateDiffers(resting, dragged), 20) << "the text did not follow the value";
        input.release(1);
        input.moveTo(window, at(60), at(660));
        const WindowImage after = capture();
        EXPECT_EQ(plateDiffers(before, after), 0) << "the plate stayed after release and leave";
        session.reset();
    }
}

TEST_F(ProductEditor, EveryPageAtEverySize)
{
    openEditor();
    int percent = 100;
    for (int size = 0; size < 6; ++size)
    {
        SCOPED_TRACE(sizeNames[size]);
        // The size is chosen as a user chooses it: "GUI Size" on the "Options" page.
        const double zoom = percent / 100.0;
        clickPageButton(2, percent);
        capture();
        click(static_cast<int>(370 * zoom), static_cast<int>(180 * zoom));
        capture();
        click(static_cast<int>(370 * zoom), static_cast<int>((170 + 20 + 20 * size + 10) * zoom));
        ASSERT_TRUE(waitForEdit(scaleId, size / 5.0));
        percent = sizePercent[size];
        session->runUntil([&] { return session->window().width() == scaled(741, percent); }, 3s);
        ASSERT_EQ(session->window().width(), scaled(741, percent));
        ASSERT_EQ(session->window().height(), scaled(700, percent));
        for (int page = 0; page < 4; ++page)
        {
            clickPageButton(page, percent);
            const WindowImage image = capture();
            ASSERT_EQ(image.width, scaled(741, percent));
            const std::string file = testsupport::TestEnvironment::outputDir() + "/editor-" +
                                     sizeNames[size] + "-" + pageNames[page] + ".png";
            EXPECT_TRUE(writeWindowImagePng(image, file)) << file;
            if (percent == 100)
            {
                EXPECT_EQ(shownPage(image), pageNames[page]);
            }
        }
    }
}

// A host may unload the module when its last instance is gone and load it again later (a project
// closed and reopened). The editor's drawing libraries register types that outlive an unload, so
// the editor must open again after a reload. Each test runs in a process of its own, so this one
// loads the module fresh.
TEST(ProductEditorModule, OpensAgainAfterTheModuleIsUnloadedAndLoadedAgain)
{
    const std::string display = testsupport::TestDisplay::name();
    for (int round = 0; round < 2; ++round)
    {
        SCOPED_TRACE("load " + std::to_string(round + 1));
        std::shared_ptr<Module> module = Module::load(testsupport::TestEnvironment::path("MT_BUNDLE_PATH"));
        ASSERT_NE(module, nullptr);
        auto instance = PluginInstance::create(module);
        ASSERT_NE(instance, nullptr);
        auto view = instance->createEditor();
        ASSERT_NE(view, nullptr);
        auto session = std::make_unique<EditorSession>(std::move(view), display, "MarrowtoneThree");
        ASSERT_TRUE(session->runFor(150ms));
        EXPECT_EQ(session->window().capture().width, 741);
        session.reset();
        instance.reset();
        EXPECT_EQ(module.use_count(), 1) << "nothing else holds the module, so dropping it unloads it";
    }
}

} // namespace
