// The editor on its own, headless: opening and closing, binding by tag, both directions of every
// value, zoom, the timer, text entry, XY pads and the preset file action. The editor builds the
// test description carried by this executable (EditorTest.uidesc): two switches and two knobs
// bound to one id each, the size menu, a text edit for Volume, the preset button and a switch
// whose tag has no parameter.

#include "EditorFixture.h"

#include "ControlId.h"
#include "customviews/CXYPadEx.h"
#include "pluginkernel/plugingui/ControlBinding.h"
#include "vstgui/lib/CColor.h"
#include "vstgui/lib/controls/COptionMenu.h"
#include "vstgui/lib/controls/CTextEdit.h"
#include "vstgui/lib/controls/CVuMeter.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <unistd.h>

using namespace VSTGUI;

namespace
{

// The ids that bindings are looked up by. The first test checks that each binding's id equals the
// tag its controls carry in the description.
constexpr int32_t volumeId = toId(controlID::m_dVolume);
constexpr int32_t gainId = toId(controlID::m_dGain);
constexpr int32_t powerId = toId(controlID::m_uPowerOnOff);

// Points of the test description's controls.
const CPoint powerA(40, 40);
// Window coordinates of the second switch and of both Gain knobs, at zoom 1. The two switches
// share powerId and the two knobs share gainId.
const CPoint powerB(100, 40);
const CPoint knobA(44, 124);
const CPoint knobB(104, 124);
// The preset button's point. The tests below reach the button through its binding rather than by
// clicking here.
const CPoint presetButton(40, 300);

// Each test gets a fresh core and a connector over that core's parameter copies. The editor is
// opened offscreen only when the test calls open(), so a test can seed the connector before
// binding takes place.
class Editor : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The copies own the parameters, and `parameters` only borrows their raw pointers. The
        // members are destroyed in reverse order, so the editor goes first, then the connector,
        // and the copies go last, after everything that points into them.
        copies = core.copyParameterList(true);
        for (const auto& p : copies)
            parameters.push_back(p.get());
        connector = std::make_unique<FakeConnector>(parameters);
    }

    // The editor binds against `parameters` and reports through the connector. Attaching the
    // recording frame makes every resize request land in window.requests.
    void open()
    {
        ASSERT_TRUE(editor.openOffscreen(&parameters, connector.get()));
        editor.attachWindowFrame(&window);
    }

    // Returns the index-th control bound to a tag. It gives nullptr when the tag has no binding or
    // the binding holds fewer controls, so a test can compare against nullptr instead of crashing.
    CControl* control(int32_t tag, size_t index = 0) const
    {
        ControlBinding* binding = editor.findBinding(tag);
        return binding && index < binding->getControls().size() ? binding->getControls()[index] : nullptr;
    }

    // Returns the rectangles that were redrawn. The list is empty when nothing was invalidated
    // since the last call.
    std::vector<CRect> render() const { return editor.platform()->render(); }

    // The colour at a window pixel after drawing what is pending.
    CColor pixel(const CPoint& where) const
    {
        // Pending invalidations are drawn first, and the surface is flushed, so the raw bytes
        // match what the controls show.
        render();
        cairo_surface_t* surface = editor.platform()->getSurface();
        cairo_surface_flush(surface);
        const int x = static_cast<int>(where.x);
        const int y = static_cast<int>(where.y);
        uint32_t argb = 0;
        // Each pixel is one native 32-bit word in ARGB order, found at row y times the stride plus
        // 4 bytes per column. For example, (40, 40) starts at 40 * stride + 160.
        std::memcpy(
            &argb,
            cairo_image_surface_get_data(surface) + y * cairo_image_surface_get_stride(surface) + 4 * x, 4);
        return CColor((argb >> 16) & 0xff, (argb >> 8) & 0xff, argb & 0xff, argb >> 24);
    }

    // Mouse events go straight to the frame's platform handlers with the left button held. Tests
    // can therefore split a drag into down, move and up.
    void mouseDown(CPoint where) { editor.getCFrame()->platformOnMouseDown(where, kLButton); }
    void mouseMove(CPoint where) { editor.getCFrame()->platformOnMouseMoved(where, kLButton); }
    void mouseUp(CPoint where) { editor.getCFrame()->platformOnMouseUp(where, kLButton); }
    // A down and an up at the same point with no move between them, which is enough to toggle a
    // switch.
    void click(CPoint where)
    {
        mouseDown(where);
        mouseUp(where);
    }

    PluginCore core;
    std::vector<std::unique_ptr<PluginParameter>> copies;
    std::vector<PluginParameter*> parameters;
    std::unique_ptr<FakeConnector> connector;
    RecordingWindowFrame window;
    TestEditor editor;
};

// Loose thresholds for the "on" colour of a switch, so antialiasing near the sampled point does
// not matter.
bool isYellow(const CColor& c)
{
    return c.red > 200 && c.green > 200 && c.blue < 80;
}

// The "off" colour of a switch, as the first test checks right after opening.
bool isBlue(const CColor& c)
{
    return c.red < 60 && c.blue > 100;
}

TEST_F(Editor, OpensTheTemplateAndBindsEveryControlByItsTag)
{
    open();
    EXPECT_EQ(connector->opened, 1);
    EXPECT_EQ(editor.getCFrame()->getViewSize().getWidth(), 741);
    EXPECT_EQ(editor.getCFrame()->getViewSize().getHeight(), 700);
    EXPECT_EQ(editor.getKnobMode(), kLinearMode) << "the description's Settings ask for linear knobs";

    // For each tag: how many controls the description binds to it, and whether a plug-in parameter
    // stands behind it.
    struct Case
    {
        int32_t tag;
        size_t controls;
        bool hasParameter;
    };
    const Case cases[] = {
        {powerId, 2, true},
        {gainId, 2, true},
        {SCALE_GUI_SIZE, 1, true},
        {volumeId, 1, true},
        {WRITE_PRESET_FILE, 1, true},
        {VECTOR_JOYSTICK, 1, false},
        {toId(controlID::m_dTone), 1, true},
        {toId(controlID::m_dTrim), 1, true},
        {toId(controlID::m_uGuitarType), 1, true},
        {toId(controlID::m_uView), 1, true},
        {toId(controlID::m_uOutputChannel), 1, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.tag);
        ControlBinding* binding = editor.findBinding(c.tag);
        ASSERT_NE(binding, nullptr);
        EXPECT_EQ(binding->getControls().size(), c.controls);
        EXPECT_EQ(binding->hasParameter, c.hasParameter);
        EXPECT_EQ(binding->id, c.tag);
    }
    // The count must match exactly, so the editor creates no binding beyond the listed tags.
    EXPECT_EQ(editor.getBindings().size(), std::size(cases));
    EXPECT_EQ(editor.findBinding(-1), nullptr);

    // Loaded from the plug-in: the knobs at Gain's position, defaults from the parameter, the menu
    // filled with the sizes and showing "Normal", the text edit showing the value text.
    const double gainDefault = editor.findBinding(gainId)->defaultNormalized();
    EXPECT_FLOAT_EQ(control(gainId)->getValueNormalized(), static_cast<float>(gainDefault));
    EXPECT_FLOAT_EQ(control(gainId, 1)->getDefaultValue(), static_cast<float>(gainDefault));
    auto* menu = dynamic_cast<COptionMenu*>(control(SCALE_GUI_SIZE));
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->getNbEntries(), 6);
    // Entry 3 of the six sizes is the 100% one, as the zoom test's table shows.
    EXPECT_EQ(menu->getValue(), 3.0f);
    EXPECT_EQ(dynamic_cast<CTextLabel*>(control(volumeId))->getText(), "0.26 "); // value text, empty units
    EXPECT_TRUE(isBlue(pixel(powerA)));
}

TEST_F(Editor, AClickedSwitchReportsItsEditAndItsSiblingFollows)
{
    open();
    // One click toggles the switch from 0 to 1. The edit is reported as 1.0 in both actual and
    // normalized form, because the switch has two states.
    click(powerA);

    ASSERT_EQ(connector->edits.size(), 1u) << "one report per user change";
    EXPECT_EQ(connector->edits[0].id, powerId);
    EXPECT_EQ(connector->edits[0].actual, 1.0);
    EXPECT_EQ(connector->edits[0].normalized, 1.0);
    // The second switch bound to the same id takes the value without being touched.
    EXPECT_EQ(control(powerId, 1)->getValue(), 1.0f);
    EXPECT_EQ(editor.findBinding(powerId)->value, 1.0f);
    EXPECT_TRUE(isYellow(pixel(powerA)));
    EXPECT_TRUE(isYellow(pixel(powerB)));
}

TEST_F(Editor, ChangesFromThePluginWaitWhileTheUserHoldsAControlOfThatId)
{
    open();
    ControlBinding* gain = editor.findBinding(gainId);
    // With no source control given, both knobs are set.
    gain->updateControlsNormalized(0.2f, nullptr);
    EXPECT_FLOAT_EQ(control(gainId)->getValueNormalized(), 0.2f);
    EXPECT_FLOAT_EQ(control(gainId, 1)->getValueNormalized(), 0.2f);

    // Pressing the button starts an edit on knob A. From then on, updates from the plug-in for
    // gainId must leave both the knobs and the binding unchanged.
    mouseDown(knobA);
    ASSERT_TRUE(control(gainId)->isEditing());
    const float held = gain->value;
    gain->updateControlsNormalized(0.9f, nullptr);
    EXPECT_FLOAT_EQ(control(gainId)->getValueNormalized(), 0.2f) << "the user's drag wins";
    EXPECT_FLOAT_EQ(control(gainId, 1)->getValueNormalized(), 0.2f);
    EXPECT_EQ(gain->value, held) << "the record keeps its value too";

    // The move goes 30 pixels up before release. In the linear knob mode this raises the value, so
    // the drag is reported and the sibling copies it.
    mouseMove(knobA - CPoint(0, 30));
    mouseUp(knobA - CPoint(0, 30));
    const size_t reports = connector->edits.size();
    ASSERT_GT(reports, 0u);
    EXPECT_EQ(connector->edits.back().id, gainId);
    const float dragged = control(gainId)->getValueNormalized();
    EXPECT_GT(dragged, 0.2f);
    EXPECT_FLOAT_EQ(control(gainId, 1)->getValueNormalized(), dragged) << "the sibling knob follows the drag";

    // After release, the held-back update is no longer blocked.
    gain->updateControlsNormalized(0.9f, nullptr);
    EXPECT_FLOAT_EQ(control(gainId)->getValueNormalized(), 0.9f) << "released: the plug-in's change arrives";
    EXPECT_EQ(connector->edits.size(), reports) << "a change from the plug-in is not reported back";
}

TEST_F(Editor, TheDefaultNormalizedValueGivesExactlyTheDefault)
{
    open();
    for (const int32_t id : {gainId, volumeId})
    {
        const ControlBinding* binding = editor.findBinding(id);
        ASSERT_NE(binding, nullptr) << id;
        const auto normalizedDefault = static_cast<float>(binding->defaultNormalized());
        // A round trip through float must land exactly on initialValue. The next float above the
        // default must not, which shows the match is exact and not just close.
        EXPECT_EQ(binding->toActual(normalizedDefault), static_cast<float>(binding->initialValue)) << id;
        EXPECT_NE(binding->toActual(std::nextafter(normalizedDefault, 1.0f)),
                  static_cast<float>(binding->initialValue))
            << id;
    }
}

// A list shows the entry a host's list parameter shows and the plug-in plays, floor(v * entries)
// held to the last, for values between the entries' own values too (six sizes here).
TEST_F(Editor, AListShowsTheEntryTheHostShowsForAnyValue)
{
    // The value is seeded before open, so binding reads it. 0.75 * 6 = 4.5 is floored to entry 4.
    connector->normalized[SCALE_GUI_SIZE] = 0.75;
    open();
    EXPECT_EQ(control(SCALE_GUI_SIZE)->getValue(), 4.0f) << "bound while the plug-in held 0.75";

    const ControlBinding* sizes = editor.findBinding(SCALE_GUI_SIZE);
    ASSERT_NE(sizes, nullptr);
    // floor(v * 6), capped at 5. For example, 0.1666 gives 0.9996 and maps to 0, 0.17 gives 1.02
    // and maps to 1, 0.8333 gives 4.9998 and maps to 4, and 1.0 gives 6, which is capped to 5.
    const std::pair<double, float> cases[] = {{0.0, 0.0f}, {0.1666, 0.0f}, {0.17, 1.0f},   {0.5, 3.0f},
                                              {0.6, 3.0f}, {0.75, 4.0f},   {0.8333, 4.0f}, {0.99, 5.0f},
                                              {1.0, 5.0f}, {0.4, 2.0f},    {0.2, 1.0f}};
    for (const auto& [normalized, entry] : cases)
        EXPECT_EQ(sizes->toActual(normalized), entry) << normalized;
}

TEST_F(Editor, EachZoomSizeScalesTheFrameAndAsksTheWindowForIt)
{
    open();
    auto* menu = control(SCALE_GUI_SIZE);
    ASSERT_NE(menu, nullptr);
    // The factor is the percentage times 0.01, both in single precision.
    const std::pair<int, int> cases[] = {{0, 65}, {1, 75}, {2, 85}, {3, 100}, {4, 125}, {5, 150}, {9, 100}};
    for (const auto& [index, percent] : cases)
    {
        SCOPED_TRACE(index);
        // The factor is built in float and then widened. So 65 gives the float nearest 0.65, not
        // the double 0.65, and the exact comparisons below rely on that.
        const auto factor = static_cast<double>(static_cast<float>(percent) * 0.01f);
        window.requests.clear();
        editor.scaleEditor(index);
        EXPECT_EQ(editor.getZoomFactor(), factor);
        ASSERT_EQ(window.requests.size(), 1u);
        // Entries 2 and 3 of a request are the width and height. At 125%, 741 * 1.25 = 926.25 and
        // 700 * 1.25 = 875.
        EXPECT_EQ(window.requests[0][2], 741 * factor);
        EXPECT_EQ(window.requests[0][3], 700 * factor);
        EXPECT_EQ(editor.getCFrame()->getViewSize().getWidth(), 741 * factor);
    }

    // Choosing "Large" in the menu: the same resize, and the choice is reported as an edit.
    window.requests.clear();
    // Setting the value and calling valueChanged goes through the editor's listener, just as a
    // menu pick would.
    menu->setValue(4.0f);
    menu->valueChanged();
    ASSERT_EQ(window.requests.size(), 1u);
    EXPECT_EQ(window.requests[0][2], 926.25);
    EXPECT_EQ(window.requests[0][3], 875.0);
    ASSERT_EQ(connector->edits.size(), 1u);
    EXPECT_EQ(connector->edits[0].id, SCALE_GUI_SIZE);
    EXPECT_EQ(connector->edits[0].actual, 4.0);
    // Entry 4 of six entries is reported as 4 / (6 - 1) = 0.8, and floor(0.8 * 6) maps back to
    // entry 4.
    EXPECT_FLOAT_EQ(static_cast<float>(connector->edits[0].normalized), 0.8f);

    // Opening again comes back at the chosen size, before the window is even attached.
    editor.close();
    // With the window detached, the reopened frame can only take its size from the remembered 125%
    // choice.
    editor.attachWindowFrame(nullptr);
    ASSERT_TRUE(editor.openOffscreen(&parameters, connector.get()));
    EXPECT_EQ(editor.getZoomFactor(), 1.25);
    EXPECT_EQ(editor.getCFrame()->getViewSize().getWidth(), 926.25);
    EXPECT_EQ(editor.getCFrame()->getViewSize().getHeight(), 875.0);
}

TEST_F(Editor, TypedTextSetsTheParameterOrIsRefused)
{
    open();
    auto* text = dynamic_cast<CTextLabel*>(control(volumeId));
    ASSERT_NE(text, nullptr);
    struct Case
    {
        const char* typed;
        bool reported;
        double actual; // clamped to Volume's 0.02 .. 2
        const char* shown;
    };
    // "abc" is refused and the old text returns. "0" and "99999" are clamped to Volume's bounds. "
    // 1.5x" is read as 1.5. "1e99" and "-0" are refused and leave the last accepted "1.50 " in
    // place.
    const Case cases[] = {
        {"abc", false, 0.0, "0.26 "},  {"0", true, 0.02, "0.02 "},    {"99999", true, 2.0, "2.00 "},
        {" 1.5x", true, 1.5, "1.50 "}, {"1e99", false, 0.0, "1.50 "}, {"-0", false, 0.0, "1.50 "},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.typed);
        connector->edits.clear();
        text->setText(c.typed);
        text->valueChanged();
        ASSERT_EQ(connector->edits.size(), c.reported ? 1u : 0u);
        if (c.reported)
        {
            EXPECT_EQ(connector->edits[0].id, volumeId);
            EXPECT_FLOAT_EQ(static_cast<float>(connector->edits[0].actual), static_cast<float>(c.actual));
            // The reported normalized value must equal the binding's own value after the edit, so
            // host and editor agree.
            EXPECT_NEAR(connector->edits[0].normalized, editor.findBinding(volumeId)->normalizedValue(true),
                        1e-12);
        }
        EXPECT_EQ(text->getText(), c.shown);
    }
}

TEST_F(Editor, TheTimerTicksEvery50MillisecondsAndAnIdleEditorDrawsNothing)
{
    open();
    render();
    // 49 ms is one short of the 50 ms period. The first tick comes at 50 ms, and 550 ms in all
    // give 550 / 50 = 11 ticks.
    editor.runLoop->advance(49);
    EXPECT_EQ(connector->ticks, 0);
    editor.runLoop->advance(1);
    EXPECT_EQ(connector->ticks, 1);
    editor.runLoop->advance(500);
    EXPECT_EQ(connector->ticks, 11);
    EXPECT_TRUE(render().empty()) << "nothing changed, nothing drawn";
    EXPECT_EQ(editor.platform()->getLastDrawCount(), 0u);

    // Closing must remove the timer from the run loop. Otherwise ticks would keep reaching the
    // connector.
    editor.close();
    editor.runLoop->advance(500);
    EXPECT_EQ(connector->ticks, 11) << "the timer stops with the editor";
    EXPECT_EQ(editor.runLoop->getNumTimers(), 0u);
}

TEST_F(Editor, MetersFollowThePluginOnEveryTick)
{
    // This parameter is allocated here and is not among the core's copies. The test therefore
    // deletes it itself, after close, once the editor can no longer reach it.
    auto* meter = new PluginParameter(90, "Level", 10.0, 500.0, 0, false);
    parameters.push_back(meter);
    connector->normalized[90] = 0.0;
    open();
    // The meter is added after open. Binding by tag still happens when it joins the frame, and
    // because it is a meter it joins the meter list.
    auto* view = new CVuMeter(CRect(300, 300, 310, 400), nullptr, nullptr, 10);
    view->setListener(&editor);
    view->setTag(90);
    editor.getCFrame()->addView(view);
    ASSERT_EQ(editor.getMeterControls().size(), 1u);

    connector->normalized[90] = 0.75;
    // One 50 ms tick copies the connector's normalized value into the meter.
    editor.runLoop->advance(50);
    EXPECT_EQ(view->getValue(), 0.75f);

    editor.getCFrame()->removeView(view);
    EXPECT_TRUE(editor.getMeterControls().empty()) << "a removed view is unbound";
    EXPECT_TRUE(editor.findBinding(90)->getControls().empty());
    editor.close();
    delete meter;
}

TEST_F(Editor, AnXYPadDrivesTwoParametersAndFollowsBoth)
{
    open();
    // The pad carries two tags, so it joins the bindings for both Volume and Gain.
    auto* pad = new CXYPadEx(CRect(400, 300, 460, 360));
    pad->tagX = volumeId;
    pad->tagY = gainId;
    pad->setListener(&editor);
    pad->setTag(XY_TRACKPAD);
    editor.getCFrame()->addView(pad);
    EXPECT_TRUE(editor.findBinding(volumeId)->hasControl(pad));
    EXPECT_TRUE(editor.findBinding(gainId)->hasControl(pad));

    editor.findBinding(volumeId)->updateControlsNormalized(0.25f, nullptr);
    editor.findBinding(gainId)->updateControlsNormalized(0.3f, nullptr);
    // The pad packs both axes into its one value after both bindings update it.
    EXPECT_FLOAT_EQ(pad->getValue(), 0.25007f);

    connector->edits.clear();
    // Setting that packed value and notifying reports two edits, X first and then Y, each with its
    // own normalized value.
    pad->setValue(0.25007f);
    pad->valueChanged();
    ASSERT_EQ(connector->edits.size(), 2u);
    EXPECT_EQ(connector->edits[0].id, volumeId);
    EXPECT_FLOAT_EQ(static_cast<float>(connector->edits[0].normalized), 0.25f);
    EXPECT_EQ(connector->edits[1].id, gainId);
    EXPECT_FLOAT_EQ(static_cast<float>(connector->edits[1].normalized), 0.3f);

    editor.getCFrame()->removeView(pad);
    EXPECT_FALSE(editor.findBinding(volumeId)->hasControl(pad));
    EXPECT_FALSE(editor.findBinding(gainId)->hasControl(pad));
}

TEST_F(Editor, ThePresetButtonWritesTheFileChosenAndSpringsBack)
{
    open();
    // A folder named after the process id, so concurrent runs do not collide.
    const auto folder =
        std::filesystem::temp_directory_path() / ("editor_preset_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const auto path = folder / "Crunch.txt";
    // presetPath is what the fake file dialog returns, and the dialogs field counts how often the
    // dialog was shown.
    editor.presetPath = path.string();
    // The preset line for Gain uses the connector's actual value, 0.5.
    connector->actual[gainId] = 0.5;
    CControl* button = control(WRITE_PRESET_FILE);
    ASSERT_NE(button, nullptr);
    button->setValue(1.0f);
    button->valueChanged();

    EXPECT_EQ(editor.dialogs, 1);
    // The button resets to 0 after the action, so the next press fires again.
    EXPECT_EQ(button->getValue(), 0.0f);
    EXPECT_TRUE(connector->edits.empty()) << "the action is not a parameter edit";
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    const std::string name = "Crunch";
    EXPECT_NE(text.str().find("\tPresetInfo* " + name + " = new PresetInfo(index++, \"" + name + "\");\n"),
              std::string::npos);
    EXPECT_NE(text.str().find("\tsetPresetParameter(" + name + "->presetParameters, 4, 0.5);\t// --- Gain\n"),
              std::string::npos);
    // Id 131076 must be absent from the file while id 131077 is present.
    EXPECT_EQ(text.str().find("131076"), std::string::npos)
        << "the editor's own parameter is not a preset value";
    EXPECT_NE(text.str().find("131077"), std::string::npos);
    std::filesystem::remove(path);

    // With no path, the dialog counts as cancelled: the button still springs back and no file is
    // written.
    editor.presetPath.reset(); // cancelled
    button->setValue(1.0f);
    button->valueChanged();
    EXPECT_EQ(editor.dialogs, 2);
    EXPECT_EQ(button->getValue(), 0.0f);
    EXPECT_FALSE(std::filesystem::exists(path));
    std::filesystem::remove_all(folder);
}

TEST_F(Editor, ClosingUnbindsEverythingAndTellsTheConnectorFirst)
{
    // The editor was never opened.
    editor.close();
    EXPECT_EQ(connector->closing, 0) << "never opened: nothing to tell";

    open();
    editor.close();
    EXPECT_EQ(connector->closing, 1);
    EXPECT_FALSE(editor.isOpen());
    EXPECT_TRUE(editor.getBindings().empty());
    EXPECT_EQ(editor.findBinding(gainId), nullptr);
    // A second close changes no state but still increments the connector's closing count.
    editor.close();
    EXPECT_EQ(connector->closing, 2) << "a second close only tells the connector again";

    // Without a parameter list, openOffscreen fails and the editor stays closed.
    EXPECT_FALSE(editor.openOffscreen(nullptr, connector.get())) << "no parameters, no editor";
    EXPECT_FALSE(editor.isOpen());
}

} // namespace
