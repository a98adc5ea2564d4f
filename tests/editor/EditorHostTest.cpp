// The editor of the built plug-in bundle (carrying the test description) opened by our host
// library in a window on a private X server, driven with real X input: edits reach the host,
// the controller and the core; host changes, state restores and program changes move the
// controls on screen; zoom resizes the window; every kind of control reports its edits inside
// one beginEdit/endEdit gesture per parameter; the keyboard stays with the host unless text is
// typed or a menu is open; nothing is left behind after many openings.

#include "EditorSession.h"
#include "Module.h"
#include "PluginInstance.h"
#include "X11Input.h"

#include "TestDisplay.h"
#include "TestEnvironment.h"
#include "WindowImagePng.h"

#include <gtest/gtest.h>

#include <dirent.h>

#include <chrono>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace
{

using namespace vst3host;
using namespace std::chrono_literals;
using Steinberg::Vst::ParamID;

constexpr ParamID volumeId = 0;
constexpr ParamID toneId = 1;
constexpr ParamID gainId = 4;
constexpr ParamID guitarTypeId = 7;
constexpr ParamID trimId = 9;
constexpr ParamID viewId = 39;
constexpr ParamID outputChannelId = 49;
constexpr ParamID powerId = 50;
constexpr ParamID scaleId = 131077;
constexpr ParamID programChangeId = 0x70727374;
constexpr int powerStateIndex = 39; // PowerOnOff's place among the saved values

// Points in the test description: two power switches, two Gain knobs (flat grey frames: level
// 20 + 20 * frame, 11 frames), the size menu.
constexpr int powerA[] = {40, 40};
constexpr int powerB[] = {100, 40};
constexpr int knobA[] = {44, 124};
constexpr int knobB[] = {104, 124};
// The output menu, the page buttons "A" to "D", the text edit, and the knob group whose
// "Link" button makes the Tone knob and the Trim knob turn together.
constexpr int outputMenu[] = {250, 210};
constexpr int pageC[] = {350, 410};
constexpr int textEdit[] = {70, 250};
constexpr int linkButton[] = {220, 130};
constexpr int toneKnob[] = {274, 130};

constexpr std::uint32_t controlKey = 0xffe3; // keysyms: Control_L, BackSpace, Return
constexpr std::uint32_t backSpaceKey = 0xff08;
constexpr std::uint32_t returnKey = 0xff0d;

// The host's calls per parameter, in order, as letters: B beginEdit, P performEdit, E endEdit.
std::map<ParamID, std::string> gesturesById(const std::vector<ComponentHandler::Call>& calls)
{
    std::map<ParamID, std::string> order;
    for (const auto& call : calls)
    {
        if (call.kind == ComponentHandler::CallKind::BeginEdit)
            order[call.id] += 'B';
        else if (call.kind == ComponentHandler::CallKind::PerformEdit)
            order[call.id] += 'P';
        else if (call.kind == ComponentHandler::CallKind::EndEdit)
            order[call.id] += 'E';
    }
    return order;
}

// One gesture: a begin, one value or more, an end.
bool isOneGesture(const std::string& order)
{
    return order.size() >= 3 && order.front() == 'B' && order.back() == 'E' &&
           order.find_first_not_of('P', 1) == order.size() - 1;
}

int openDescriptors()
{
    int count = 0;
    if (DIR* dir = opendir("/proc/self/fd"))
    {
        while (readdir(dir))
            ++count;
        closedir(dir);
    }
    return count;
}

bool isYellow(std::uint32_t rgb)
{
    return ((rgb >> 16) & 0xff) > 200 && ((rgb >> 8) & 0xff) > 200 && (rgb & 0xff) < 80;
}

// The film-strip frame a knob shows, from its grey level.
int knobFrame(std::uint32_t rgb)
{
    return (static_cast<int>(rgb & 0xff) - 20 + 10) / 20;
}

class EditorInHost : public ::testing::Test
{
protected:
    void SetUp() override
    {
        display = testsupport::TestDisplay::name();
        module = Module::load(testsupport::TestEnvironment::path("MT_EDITOR_TEST_BUNDLE"));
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
        auto view = instance->createEditor();
        ASSERT_NE(view, nullptr);
        session = std::make_unique<EditorSession>(std::move(view), display, "editor under test");
        ASSERT_TRUE(session->runFor(100ms));
    }

    // The window's pixels once the editor has drawn what is pending.
    WindowImage capture()
    {
        session->runFor(80ms);
        return session->window().capture();
    }

    bool waitForEdit(ParamID id)
    {
        return session->runUntil(
            [&]
            {
                for (const auto& call : instance->componentHandler().calls())
                    if (call.kind == ComponentHandler::CallKind::PerformEdit && call.id == id)
                        return true;
                return false;
            },
            2s);
    }

    double savedValue(int index) const
    {
        const PluginState state = instance->saveState();
        double value = 0.0;
        std::memcpy(&value, state.component.data() + 8 + 8 * index, sizeof value);
        return value;
    }

    std::string display;
    std::shared_ptr<Module> module;
    std::unique_ptr<PluginInstance> instance;
    std::unique_ptr<EditorSession> session;
};

TEST_F(EditorInHost, AClickOnASwitchEditsTheParameterEverywhereAndRedrawsBothSwitches)
{
    openEditor();
    EXPECT_EQ(session->window().width(), 741);
    EXPECT_EQ(session->window().height(), 700);
    WindowImage image = capture();
    EXPECT_FALSE(isYellow(image.at(powerA[0], powerA[1])));

    X11Input input(display);
    input.click(session->window().id(), powerA[0], powerA[1]);
    ASSERT_TRUE(waitForEdit(powerId));

    const auto edits = instance->componentHandler().calls(ComponentHandler::CallKind::PerformEdit);
    ASSERT_FALSE(edits.empty());
    EXPECT_EQ(edits.back().value, 1.0);
    EXPECT_EQ(instance->controller()->getParamNormalized(powerId), 1.0);
    EXPECT_EQ(savedValue(powerStateIndex), 1.0) << "the core's value";

    image = capture();
    EXPECT_TRUE(isYellow(image.at(powerA[0], powerA[1])));
    EXPECT_TRUE(isYellow(image.at(powerB[0], powerB[1])));
}

TEST_F(EditorInHost, AKnobDragReportsEditsAndMovesTheOtherKnob)
{
    openEditor();
    const int startFrame = knobFrame(capture().at(knobB[0], knobB[1]));
    X11Input input(display);
    input.drag(session->window().id(), knobA[0], knobA[1], knobA[0], knobA[1] - 60);
    ASSERT_TRUE(waitForEdit(gainId));

    const WindowImage image = capture();
    EXPECT_GT(knobFrame(image.at(knobB[0], knobB[1])), startFrame);
    EXPECT_EQ(knobFrame(image.at(knobA[0], knobA[1])), knobFrame(image.at(knobB[0], knobB[1])));
    EXPECT_GT(instance->controller()->getParamNormalized(gainId), 0.2);
}

// Each kind of control, driven as a user does: the host hears, for every parameter the action
// moved, one gesture (beginEdit, the values, endEdit) and nothing else; a knob linked to another
// brings the other's gesture along.
TEST_F(EditorInHost, EveryKindOfControlEditsInsideOneGesturePerParameter)
{
    openEditor();
    X11Input input(display);
    const std::uint32_t window = session->window().id();
    struct Case
    {
        const char* what;
        std::function<void()> prepare;
        std::function<void()> act;
        std::set<ParamID> ids;
    };
    const Case cases[] = {
        {"knob drag", {}, [&] { input.drag(window, knobA[0], knobA[1], knobA[0], knobA[1] - 40); }, {gainId}},
        {"wheel steps, ended by the pause after them",
         {},
         [&]
         {
             input.moveTo(window, knobA[0], knobA[1]);
             for (int step = 0; step < 3; ++step)
             {
                 input.press(5);
                 input.release(5);
                 session->runFor(30ms);
             }
         },
         {gainId}},
        {"default click",
         [&] { instance->controller()->setParamNormalized(gainId, 1.0); },
         [&]
         {
             input.moveTo(window, knobA[0], knobA[1]);
             input.pressKey(controlKey);
             input.click(window, knobA[0], knobA[1]);
             input.releaseKey(controlKey);
         },
         {gainId}},
        {"switch", {}, [&] { input.click(window, powerA[0], powerA[1]); }, {powerId}},
        {"menu pick",
         {},
         [&]
         {
             input.click(window, outputMenu[0], outputMenu[1]);
             session->runFor(200ms);
             input.click(window, outputMenu[0], outputMenu[1] + 40); // "Mono", the second entry
         },
         {outputChannelId}},
        {"page button", {}, [&] { input.click(window, pageC[0], pageC[1]); }, {viewId}},
        {"typed text",
         {},
         [&]
         {
             input.click(window, textEdit[0], textEdit[1]);
             session->runFor(60ms);
             for (int i = 0; i < 12; ++i)
                 input.tapKey(backSpaceKey);
             input.tapKey('1');
             input.tapKey(returnKey);
         },
         {volumeId}},
        {"linked knobs",
         [&]
         {
             input.click(window, linkButton[0], linkButton[1]);
             session->runFor(100ms);
         },
         [&] { input.drag(window, toneKnob[0], toneKnob[1], toneKnob[0], toneKnob[1] - 40); },
         {toneId, trimId}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        if (c.prepare)
            c.prepare();
        session->runFor(60ms);
        instance->componentHandler().clearCalls();
        c.act();
        const bool ended = session->runUntil(
            [&]
            {
                const auto order = gesturesById(instance->componentHandler().calls());
                for (ParamID id : c.ids)
                    if (!order.count(id) || order.at(id).back() != 'E')
                        return false;
                return true;
            },
            3s);
        session->runFor(100ms); // anything after the end would show up now
        const auto order = gesturesById(instance->componentHandler().calls());
        EXPECT_TRUE(ended);
        std::set<ParamID> seen;
        for (const auto& [id, calls] : order)
        {
            seen.insert(id);
            EXPECT_TRUE(isOneGesture(calls)) << "parameter " << id << ": " << calls;
        }
        EXPECT_EQ(seen, c.ids);
    }
}

// The editor takes the keyboard only while it needs it: a click on a knob leaves the input focus
// where the host had it; an open menu and a text being typed take it, and give it back after.
TEST_F(EditorInHost, TheKeyboardStaysWithTheHostUnlessTextIsTypedOrAMenuIsOpen)
{
    openEditor();
    X11Input input(display);
    HostWindow& host = session->window();
    const auto inside = host.children();
    ASSERT_EQ(inside.size(), 1u);
    const std::uint32_t editorWindow = inside.front();
    host.takeInputFocus();
    ASSERT_EQ(host.inputFocus(), host.id());

    input.drag(host.id(), knobA[0], knobA[1], knobA[0], knobA[1] - 20);
    ASSERT_TRUE(waitForEdit(gainId));
    session->runFor(60ms);
    EXPECT_EQ(host.inputFocus(), host.id()) << "a knob took the keyboard";

    input.click(host.id(), outputMenu[0], outputMenu[1]);
    session->runFor(200ms);
    EXPECT_EQ(host.inputFocus(), editorWindow) << "an open menu has the keyboard";
    input.tapKey(0xff1b); // Escape closes it
    session->runFor(100ms);
    EXPECT_EQ(host.inputFocus(), host.id()) << "a closed menu gives the keyboard back";

    input.click(host.id(), textEdit[0], textEdit[1]);
    session->runFor(60ms);
    EXPECT_EQ(host.inputFocus(), editorWindow) << "a text being typed has the keyboard";
    for (int i = 0; i < 12; ++i)
        input.tapKey(backSpaceKey);
    input.tapKey('1');
    input.tapKey(returnKey);
    ASSERT_TRUE(waitForEdit(volumeId)) << "the typed text reached the text edit";
    session->runFor(60ms);
    EXPECT_EQ(host.inputFocus(), host.id()) << "the finished text gives the keyboard back";
}

TEST_F(EditorInHost, HostChangesStateAndProgramsMoveTheControlsUnlessTheUserHoldsOne)
{
    openEditor();
    const PluginState fresh = instance->saveState();

    instance->controller()->setParamNormalized(gainId, 1.0);
    EXPECT_EQ(knobFrame(capture().at(knobB[0], knobB[1])), 10);

    instance->controller()->setParamNormalized(powerId, 1.0);
    EXPECT_TRUE(isYellow(capture().at(powerB[0], powerB[1])));

    ASSERT_EQ(instance->restoreState(fresh), Steinberg::kResultOk);
    WindowImage image = capture();
    EXPECT_FALSE(isYellow(image.at(powerB[0], powerB[1]))) << "a restored state shows";
    const int defaultFrame = knobFrame(image.at(knobB[0], knobB[1]));
    EXPECT_LT(defaultFrame, 10);

    instance->controller()->setParamNormalized(gainId, 1.0);
    instance->controller()->setParamNormalized(programChangeId, 0.0);
    EXPECT_EQ(knobFrame(capture().at(knobB[0], knobB[1])), defaultFrame) << "the factory program shows";

    // While the user holds a knob of that id, the host's changes leave both knobs alone.
    X11Input input(display);
    input.moveTo(session->window().id(), knobA[0], knobA[1]);
    input.press(1);
    session->runFor(60ms);
    instance->controller()->setParamNormalized(gainId, 1.0);
    image = capture();
    EXPECT_EQ(knobFrame(image.at(knobA[0], knobA[1])), defaultFrame);
    EXPECT_EQ(knobFrame(image.at(knobB[0], knobB[1])), defaultFrame);
    input.release(1);
    session->runFor(60ms);
}

TEST_F(EditorInHost, TheChosenSizeComesBackWhenTheEditorOpensAgain)
{
    openEditor();
    instance->controller()->setParamNormalized(scaleId, 0.8); // "Large", as a project stores it
    session.reset();
    openEditor();
    EXPECT_EQ(session->window().width(), 926);
    EXPECT_EQ(session->window().height(), 875);
    const auto size = session->view().size();
    ASSERT_TRUE(size.has_value());
    EXPECT_EQ(size->right, 926);
    EXPECT_EQ(size->bottom, 875);
    EXPECT_FALSE(session->frame().resizeRequests().empty());
    EXPECT_EQ(session->frame().resizeRequests().back().rect.right, 926);
    // The whole editor is drawn at the new scale: the second switch now sits at 5/4 of its place.
    const WindowImage image = capture();
    EXPECT_FALSE(isYellow(image.at(powerB[0] * 5 / 4, powerB[1] * 5 / 4)));
    instance->controller()->setParamNormalized(powerId, 1.0);
    EXPECT_TRUE(isYellow(capture().at(powerB[0] * 5 / 4, powerB[1] * 5 / 4)));
    EXPECT_TRUE(
        writeWindowImagePng(image, testsupport::TestEnvironment::outputDir() + "/editor-test-large.png"));
}

TEST_F(EditorInHost, TwoHundredOpeningsLeaveNoWindowDescriptorOrTimer)
{
    const int descriptors = openDescriptors();
    for (int i = 0; i < 200; ++i)
    {
        auto view = instance->createEditor();
        ASSERT_NE(view, nullptr);
        EditorSession editor(std::move(view), display, "cycle");
        ASSERT_EQ(editor.window().descendantCount(), 1) << i;
        editor.runFor(0ms);
        PlugFrame& frame = editor.frame();
        editor.close();
        EXPECT_TRUE(frame.eventHandlers().empty()) << i;
        EXPECT_TRUE(frame.timers().empty()) << i;
    }
    EXPECT_EQ(openDescriptors(), descriptors);
}

} // namespace
