// The editor's view factory, end to end: the editor opens the test description
// (CustomViewFactoryTest.uidesc) through the plug-in's connector with a small core behind it, and
// the tests look at what it built: the class made for every custom-view name (and the element's
// class where the factory turns a name down), tags and notification modes taken from names, meters
// set up from their parameters, the knob-link group, the dynamic menu and label, and which custom
// views the core hears of, for how long, and what its proxies do once a view is gone.

#include "EditorFixture.h"
#include "FactoryTestCore.h"

#include "TestEnvironment.h"
#include "customviews/CAnimKnobEx.h"
#include "customviews/CHorizontalSliderEx.h"
#include "customviews/CKickButtonEx.h"
#include "customviews/CVerticalSliderEx.h"
#include "customviews/CVuMeterEx.h"
#include "customviews/CXYPadEx.h"
#include "customviews/CustomKnobView.h"
#include "customviews/DynamicViewMessage.h"
#include "customviews/TextButtonEx.h"
#include "customviews/WaveView.h"
#include "pluginkernel/CoreMessage.h"
#include "pluginkernel/plugingui/ControlBinding.h"
#include "pluginkernel/plugingui/CustomOptionMenu.h"
#include "pluginkernel/plugingui/CustomTextLabel.h"
#include "vst3/CustomViewController.h"
#include "vst3/GUIPluginConnector.h"
#include "vstgui/lib/controls/CKickButton.h"
#include "vstgui/lib/controls/CTextLabel.h"
#include "vstgui/lib/controls/CVuMeter.h"
#include "vstgui/lib/controls/CXYPad.h"
#include "vstgui/uidescription/UIViewSwitchContainer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <set>
#include <string>
#include <typeindex>
#include <typeinfo>

using namespace VSTGUI;
using Steinberg::Vst::Quillon::CustomViewController;
using Steinberg::Vst::Quillon::GUIPluginConnector;
using Core = FactoryTestCore;

namespace
{

// Where the test description puts things (parent coordinates).
const CPoint linkGroup(10, 280);
const CPoint viewSwitch(300, 300);
const CPoint combinedMenu(290, 200);

class Factory : public ::testing::Test
{
protected:
    void SetUp() override
    {
        copies = core.copyParameterList(true);
        for (const auto& p : copies)
            parameters.push_back(p.get());
        ASSERT_TRUE(editor.openOffscreen(&parameters, &connector));
    }

    CViewContainer* root() const { return editor.getCFrame()->getView(0)->asViewContainer(); }

    // The child of `container` whose rectangle starts at `origin`.
    static CView* at(const CViewContainer* container, CPoint origin)
    {
        if (!container)
            return nullptr;
        for (const auto& child : container->getChildren())
            if (child->getViewSize().getTopLeft() == origin)
                return child.get();
        return nullptr;
    }
    CView* at(CPoint origin) const { return at(root(), origin); }
    CViewContainer* page() const
    {
        auto* switcher = dynamic_cast<UIViewSwitchContainer*>(at(viewSwitch));
        return switcher && switcher->getNbViews() > 0 ? switcher->getView(0)->asViewContainer() : nullptr;
    }

    // Shows a page of the view switch the way the user does: through its switch control.
    void showPage(int index)
    {
        ControlBinding* binding = editor.findBinding(Core::viewId);
        ASSERT_NE(binding, nullptr);
        ASSERT_EQ(binding->getControls().size(), 1u);
        CControl* menu = binding->getControls().front();
        menu->setValue(static_cast<float>(index));
        menu->valueChanged();
    }

    // The proxy the core was given for a custom-view name (the latest announcement).
    CustomViewController* proxy(const std::string& name) const
    {
        CustomViewController* found = nullptr;
        for (const auto& message : core.messages)
            if (message.code == msgCustomViewAdded && message.inText == name)
                found = dynamic_cast<CustomViewController*>(static_cast<ICustomView*>(message.inData));
        return found;
    }
    int messages(uint32_t code, const CustomViewController* which) const
    {
        int count = 0;
        for (const auto& message : core.messages)
            if (message.code == code && static_cast<ICustomView*>(message.inData) == which)
                ++count;
        return count;
    }

    std::vector<Core::Edit> editsSinceMark() const
    {
        return {core.edits.begin() + static_cast<std::ptrdiff_t>(mark), core.edits.end()};
    }
    void markEdits() { mark = core.edits.size(); }

    Core core;
    GUIPluginConnector connector{&core, nullptr};
    std::vector<std::unique_ptr<PluginParameter>> copies;
    std::vector<PluginParameter*> parameters;
    TestEditor editor;
    std::size_t mark = 0;
};

template <typename T> T* as(CView* view)
{
    return dynamic_cast<T*>(view);
}

// ---- names to classes ----

TEST_F(Factory, EachNameMakesItsClassAndEveryRefusalTheElementsClass)
{
    struct Case
    {
        const char* what;
        CPoint origin;
        std::type_index made;
        int32_t tag;
    };
    const Case cases[] = {
        {"UniversalAPIKnob", {10, 10}, typeid(CAnimKnobEx), Core::knobId},
        {"KnobSwitchView", {50, 10}, typeid(CAnimKnobEx), Core::switchId},
        {"UniversalAPISlider vertical", {90, 10}, typeid(CVerticalSliderEx), Core::sliderVId},
        {"UniversalAPISlider horizontal", {120, 10}, typeid(CHorizontalSliderEx), Core::sliderHId},
        {"MeterView", {230, 10}, typeid(CVuMeterEx), Core::meterAId},
        {"InvertedMeterView", {250, 10}, typeid(CVuMeterEx), Core::meterAId},
        {"MyMeter InvertedAnalogMeterView_H40_Z12", {270, 10}, typeid(CVuMeterEx), Core::meterBId},
        {"AnalogMeterView", {320, 10}, typeid(CVuMeterEx), Core::meterBId},
        {"CustomKickButton", {10, 130}, typeid(CKickButtonEx), 30},
        {"CustomKickButtonDU", {50, 130}, typeid(CKickButtonEx), 31},
        {"CustomKickButtonU", {90, 130}, typeid(CKickButtonEx), 32},
        {"CustomKickButtonD", {130, 130}, typeid(CKickButtonEx), 33},
        {"CustomKickButtonX is no kick button name", {170, 130}, typeid(CKickButton), 30},
        {"kick button naming its picture's resource, not its bitmap", {210, 130}, typeid(CKickButton), 30},
        {"CustomTextButton", {10, 170}, typeid(TextButtonEx), 40},
        {"CustomTextButtonDU", {80, 170}, typeid(TextButtonEx), 41},
        {"CustomTextButtonU", {150, 170}, typeid(TextButtonEx), 42},
        {"CustomTextButtonD", {220, 170}, typeid(TextButtonEx), 43},
        {"TrackPad_X12_Y13", {10, 200}, typeid(CXYPadEx), XY_TRACKPAD},
        {"TrackPad_Y13_X12", {80, 200}, typeid(CXYPad), XY_TRACKPAD},
        {"TrackPad_X_Y13", {150, 200}, typeid(CXYPadEx), XY_TRACKPAD},
        {"UnitsLabel", {220, 200}, typeid(CTextLabel), -1},
        {"Quillon_DynamicMenu Quillon_DynamicLabel", combinedMenu, typeid(CustomOptionMenu), -1},
        {"knob without a bitmap attribute", {400, 10}, typeid(CAnimKnob), Core::knobId},
        {"knob whose tag has no parameter", {440, 10}, typeid(CAnimKnob), 99},
        {"knob whose bitmap is not in the description", {480, 10}, typeid(CAnimKnob), Core::knobId},
        {"meter whose tag has no parameter", {520, 10}, typeid(CVuMeter), 99},
        {"knob with sub-pixmaps 0 and a negative image height", {540, 10}, typeid(CAnimKnobEx), Core::knobId},
        {"switch knob with negative sub-pixmaps, image height 1e400",
         {580, 10},
         typeid(CAnimKnobEx),
         Core::switchId},
        {"meter with no LEDs and no height", {400, 60}, typeid(CVuMeterEx), Core::meterAId},
        {"analog meter with frame height 0 and huge numbers", {420, 60}, typeid(CVuMeterEx), Core::meterBId},
        {"knob with a text image height and 2^31 sub-pixmaps", {500, 60}, typeid(CAnimKnobEx), Core::knobId},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        CView* view = at(c.origin);
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(std::type_index(typeid(*view)), c.made) << typeid(*view).name();
        auto* control = as<CControl>(view);
        EXPECT_EQ(control ? control->getTag() : -1, c.tag);
        if (control && c.tag >= 0 && c.tag != XY_TRACKPAD)
        {
            EXPECT_EQ(control->getListener(), &editor) << "bound by the editor";
        }
    }

    // The views a core feeds, on the first page of the view switch.
    const struct
    {
        const char* what;
        CPoint origin;
        std::type_index made;
    } pageCases[] = {
        {"CustomWaveView", {0, 0}, typeid(WaveView)},
        {"CustomSpectrumView", {0, 50}, typeid(WaveView)},
        {"Quillon_DynamicMenu", {110, 0}, typeid(CustomOptionMenu)},
        {"Quillon_DynamicLabel", {110, 30}, typeid(CustomTextLabel)},
        {"CustomKnobView", {200, 60}, typeid(CustomKnobView)},
    };
    for (const auto& c : pageCases)
    {
        SCOPED_TRACE(c.what);
        CView* view = at(page(), c.origin);
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(std::type_index(typeid(*view)), c.made) << typeid(*view).name();
    }
    EXPECT_EQ(as<CControl>(at(page(), {200, 60}))->getTag(), Core::imageKnobId);
}

TEST_F(Factory, ButtonsNotifyAsTheirNameSaysAndAKnobSwitchHasAPositionPerEntry)
{
    const std::pair<CPoint, int32_t> kicks[] = {
        {{10, 130}, 1}, {{50, 130}, 0}, {{90, 130}, 1}, {{130, 130}, 2}};
    for (const auto& [origin, mode] : kicks)
    {
        auto* button = as<CKickButtonEx>(at(origin));
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->notifyMode, mode) << "kick button at x " << origin.x;
    }
    const std::pair<CPoint, int32_t> texts[] = {
        {{10, 170}, 1}, {{80, 170}, 0}, {{150, 170}, 1}, {{220, 170}, 2}};
    for (const auto& [origin, mode] : texts)
    {
        auto* button = as<TextButtonEx>(at(origin));
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->notifyMode, mode) << "text button at x " << origin.x;
        EXPECT_EQ(button->getStyle(), CTextButton::kKickStyle);
    }
    EXPECT_EQ(as<TextButtonEx>(at({80, 170}))->getTitle(), "Both");

    auto* switchKnob = as<CAnimKnobEx>(at({50, 10}));
    EXPECT_TRUE(switchKnob->switchMode);
    EXPECT_EQ(switchKnob->switchSteps, 2.0f) << "the maximum of a three-entry list";
    EXPECT_FALSE(as<CAnimKnobEx>(at({10, 10}))->switchMode);
}

TEST_F(Factory, TrackPadTagsComeFromTheNameAndAnAxisWithoutDigitsStaysUnbound)
{
    auto* pad = as<CXYPadEx>(at({10, 200}));
    ASSERT_NE(pad, nullptr);
    EXPECT_EQ(pad->tagX, Core::padXId);
    EXPECT_EQ(pad->tagY, Core::padYId);
    ASSERT_NE(editor.findBinding(Core::padXId), nullptr);
    EXPECT_EQ(editor.findBinding(Core::padXId)->getControls(), std::vector<CControl*>{pad});

    // "TrackPad_X_Y13": no number after "_X". Reading it as 0 would tie the pad to parameter 0
    // (the knob); the axis is left unbound instead.
    auto* half = as<CXYPadEx>(at({150, 200}));
    ASSERT_NE(half, nullptr);
    EXPECT_EQ(half->tagX, -1);
    EXPECT_EQ(half->tagY, Core::padYId);
    ASSERT_NE(editor.findBinding(Core::padYId), nullptr);
    EXPECT_EQ(editor.findBinding(Core::padYId)->getControls(), (std::vector<CControl*>{pad, half}));
    for (CControl* control : editor.findBinding(Core::knobId)->getControls())
        EXPECT_NE(control, half);
}

TEST_F(Factory, MetersAreSetUpFromTheirParameters)
{
    const auto coefficient = [](float timeMs) { return std::exp(-1002.3934f / (timeMs * 20.0f)); };
    struct Case
    {
        CPoint origin;
        bool inverted;
        bool analog;
        float attackMs;
        float releaseMs;
        int32_t detectMode;
        bool logOutput;
        double frameHeight;
        double zeroFrame;
        double frameCount;
    };
    const Case cases[] = {
        {{230, 10}, false, false, 10.0f, 500.0f, 0, false, 65.0, 52.0, 80.0},
        {{250, 10}, true, false, 10.0f, 500.0f, 0, false, 65.0, 52.0, 80.0},
        {{270, 10}, true, true, 5.0f, 300.0f, 2, true, 40.0, 12.0, 31.0},
        {{320, 10}, false, true, 5.0f, 300.0f, 2, true, 65.0, 52.0, 31.0}, // no _H/_Z: defaults kept
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.origin.x);
        auto* meter = as<CVuMeterEx>(at(c.origin));
        ASSERT_NE(meter, nullptr);
        EXPECT_EQ(meter->inverted, c.inverted);
        EXPECT_EQ(meter->analogMode, c.analog);
        EXPECT_EQ(meter->getNbLed(), c.analog ? 31 : 10);
        EXPECT_EQ(meter->frameHeight, c.frameHeight);
        EXPECT_EQ(meter->zeroFrame, c.zeroFrame);
        EXPECT_EQ(meter->frameCount, c.frameCount);
        const MeterDetector& detector = meter->detector;
        EXPECT_EQ(detector.updateRate, 20.0f);
        EXPECT_TRUE(detector.analogTimeConstant);
        EXPECT_EQ(detector.attackTimeMs, c.attackMs);
        EXPECT_EQ(detector.releaseTimeMs, c.releaseMs);
        EXPECT_FLOAT_EQ(detector.attackCoefficient, coefficient(c.attackMs));
        EXPECT_FLOAT_EQ(detector.releaseCoefficient, coefficient(c.releaseMs));
        EXPECT_EQ(detector.detectMode, c.detectMode);
        EXPECT_EQ(detector.logOutput, c.logOutput);
        const auto& polled = editor.getMeterControls();
        EXPECT_NE(std::find(polled.begin(), polled.end(), meter), polled.end()) << "polled by the timer";
    }

    // Numbers out of range are bounded, never overflowed.
    auto* huge = as<CVuMeterEx>(at({420, 60}));
    EXPECT_EQ(huge->frameHeight, 0.0);
    EXPECT_EQ(huge->zeroFrame, 1.0e6);
    EXPECT_EQ(huge->frameCount, 65536.0);
}

// ---- the knob-link group ----

TEST_F(Factory, LinkedKnobsFollowTheTurnedOneWhileTheSwitchIsOn)
{
    const auto* group = at(linkGroup)->asViewContainer();
    ASSERT_NE(group, nullptr);
    auto* linkSwitch = as<CTextButton>(at(group, {0, 5}));
    auto* knob1 = as<CAnimKnobEx>(at(group, {50, 4}));
    auto* knob2 = as<CAnimKnobEx>(at(group, {90, 4}));
    auto* knob3 = as<CAnimKnobEx>(at(group, {130, 4}));
    ASSERT_TRUE(linkSwitch && knob1 && knob2 && knob3);
    IControlListener* link = knob1->getListener();
    ASSERT_NE(link, &editor) << "the group's controls listen to its controller";
    for (CControl* control : std::initializer_list<CControl*>{linkSwitch, knob2, knob3})
        EXPECT_EQ(control->getListener(), link);
    // ... and are bound by the editor all the same.
    EXPECT_EQ(editor.findBinding(Core::link2Id)->getControls(), std::vector<CControl*>{knob2});

    // With the mouse, in the frame: the knobs drag linearly, 200 pixels for the whole range.
    CFrame* frame = editor.getCFrame();
    const CPoint knob1Centre(76, 300);
    const auto click = [frame](CPoint where)
    {
        frame->platformOnMouseDown(where, kLButton);
        frame->platformOnMouseUp(where, kLButton);
    };
    const auto drag = [frame](CPoint from, CPoint to)
    {
        frame->platformOnMouseDown(from, kLButton);
        frame->platformOnMouseMoved(to, kLButton);
        frame->platformOnMouseUp(to, kLButton);
    };

    // Off: only the turned knob moves and reports.
    markEdits();
    drag(knob1Centre, knob1Centre - CPoint(0, 60));
    ASSERT_EQ(editsSinceMark().size(), 1u);
    EXPECT_EQ(editsSinceMark()[0].id, Core::link1Id);
    EXPECT_NEAR(editsSinceMark()[0].normalized, 0.3, 1e-6);
    EXPECT_EQ(knob2->getValueNormalized(), 0.0f);

    // On: the others take the same normalized position and report first, each its own value, in
    // the order they were made (the knob on the group's own view switch page came last).
    click(CPoint(30, 295));
    ASSERT_EQ(linkSwitch->getValue(), 1.0f);
    markEdits();
    drag(knob1Centre, knob1Centre - CPoint(0, 80));
    const auto edits = editsSinceMark();
    ASSERT_EQ(edits.size(), 4u);
    EXPECT_EQ(edits[0].id, Core::link2Id);
    EXPECT_NEAR(edits[0].actual, 7.0, 1e-5);
    EXPECT_EQ(edits[1].id, Core::link3Id);
    EXPECT_NEAR(edits[1].actual, 2.0, 1e-5);
    EXPECT_EQ(edits[2].id, Core::knobId);
    EXPECT_EQ(edits[3].id, Core::link1Id);
    EXPECT_NEAR(edits[3].actual, 0.7, 1e-6);
    for (const auto& edit : edits)
        EXPECT_NEAR(edit.normalized, 0.7, 1e-6);
    EXPECT_FLOAT_EQ(knob2->getValueNormalized(), 0.7f);
    EXPECT_FLOAT_EQ(knob3->getValueNormalized(), 0.7f);

    // The page with that knob goes: the knob is no longer linked (and no longer there to touch).
    showPage(1);
    markEdits();
    drag(knob1Centre, knob1Centre + CPoint(0, 60));
    ASSERT_EQ(editsSinceMark().size(), 3u);
    EXPECT_EQ(editsSinceMark()[2].id, Core::link1Id);
    for (const auto& edit : editsSinceMark())
        EXPECT_NE(edit.id, Core::knobId);
    EXPECT_FLOAT_EQ(knob3->getValueNormalized(), 0.4f);

    // Off again.
    click(CPoint(30, 295));
    ASSERT_EQ(linkSwitch->getValue(), 0.0f);
    markEdits();
    drag(CPoint(156, 300), CPoint(156, 300) - CPoint(0, 20));
    ASSERT_EQ(editsSinceMark().size(), 1u);
    EXPECT_EQ(editsSinceMark()[0].id, Core::link3Id);
    EXPECT_FLOAT_EQ(knob1->getValueNormalized(), 0.4f);
}

// ---- the dynamic views ----

TEST_F(Factory, ADynamicMenuIsFilledToItsLengthAndAFillerPickLandsOnTheLastEntry)
{
    auto* menu = as<CustomOptionMenu>(at(page(), {110, 0}));
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->getNbItemsPerColumn(), 8);
    CustomViewController* menuProxy = proxy("Quillon_DynamicMenu");
    ASSERT_NE(menuProxy, nullptr);

    DynamicViewMessage label;
    label.messageKind = DynamicViewMessage::kSetLabelText;
    label.text = "ignored";
    menuProxy->receiveMessage(&label);
    EXPECT_EQ(menu->getNbEntries(), 0);

    DynamicViewMessage fill;
    fill.messageKind = DynamicViewMessage::kFillMenu;
    fill.strings = {"A", "B"};
    fill.entryCount = 4;
    menuProxy->receiveMessage(&fill);
    std::vector<std::string> titles;
    for (int32_t i = 0; i < menu->getNbEntries(); ++i)
        titles.push_back(menu->getEntry(i)->getTitle());
    EXPECT_EQ(titles, (std::vector<std::string>{"A", "B", "-----", "-----"}));
    EXPECT_EQ(menu->lastEntryIndex, 1);

    menu->popupPicked(menu, 2);
    EXPECT_EQ(menu->getValue(), 1.0f) << "the filler pick lands on B";
    EXPECT_EQ(menu->getCurrent()->getTitle(), "B");
    menu->popupPicked(menu, 0);
    EXPECT_EQ(menu->getValue(), 0.0f);

    // Fillers only: the last real entry stays where it was.
    fill.strings = {};
    fill.entryCount = 2;
    menuProxy->receiveMessage(&fill);
    EXPECT_EQ(menu->getNbEntries(), 2);
    EXPECT_EQ(menu->lastEntryIndex, 1);

    // A wrong count builds the longest menu there may be, not four billion entries.
    fill.entryCount = 0xffffffffu;
    menuProxy->receiveMessage(&fill);
    EXPECT_EQ(menu->getNbEntries(), static_cast<int32_t>(CustomOptionMenu::maximumEntries));

    // The name with both dynamic names is a menu and is fed like one.
    auto* both = as<CustomOptionMenu>(at(combinedMenu));
    ASSERT_NE(proxy("Quillon_DynamicMenu Quillon_DynamicLabel"), nullptr);
    fill.strings = {"X"};
    fill.entryCount = 1;
    proxy("Quillon_DynamicMenu Quillon_DynamicLabel")->receiveMessage(&fill);
    EXPECT_EQ(both->getNbEntries(), 1);
}

TEST_F(Factory, ADynamicLabelTakesItsTextFromTheCoreAndIsDrawnCentred)
{
    auto* label = as<CustomTextLabel>(at(page(), {110, 30}));
    ASSERT_NE(label, nullptr);
    CustomViewController* labelProxy = proxy("Quillon_DynamicLabel");
    ASSERT_NE(labelProxy, nullptr);

    DynamicViewMessage menuKind;
    menuKind.messageKind = DynamicViewMessage::kFillMenu;
    menuKind.entryCount = 3;
    labelProxy->receiveMessage(&menuKind);
    EXPECT_EQ(label->getText(), "-");

    DynamicViewMessage text;
    text.messageKind = DynamicViewMessage::kSetLabelText;
    text.text = "WWWW";
    labelProxy->receiveMessage(&text);
    EXPECT_EQ(label->getText(), "WWWW");
    EXPECT_EQ(label->getHoriAlign(), kLeftText) << "as the description says, until drawn";

    editor.getCFrame()->invalid();
    editor.platform()->render();
    EXPECT_EQ(label->getHoriAlign(), kCenterText);

    // The white text sits in the middle of the black label (frame x 410 ... 530).
    const PlatformBitmapPtr& image = editor.platform()->getImage();
    int left = 10000;
    int right = -1;
    for (int y = 330; y < 350; ++y)
        for (int x = 410; x < 530; ++x)
        {
            if (image->getPixel(static_cast<uint32_t>(x), static_cast<uint32_t>(y)).green > 160)
            {
                left = std::min(left, x);
                right = std::max(right, x);
            }
        }
    ASSERT_GT(right, left) << "the text is drawn";
    EXPECT_NEAR((left + right + 1) / 2.0, 470.0, 3.0);
}

// ---- registration with the connector ----

TEST_F(Factory, CustomViewsAreAnnouncedUnderTheirFullNames)
{
    std::multiset<std::string> announced;
    for (const auto& message : core.messages)
        if (message.code == msgCustomViewAdded)
            announced.insert(message.inText);
    EXPECT_EQ(announced, (std::multiset<std::string>{
                             "CustomWaveView", "CustomSpectrumView", "Quillon_DynamicMenu",
                             "Quillon_DynamicLabel", "CustomKnobView",
                             "Quillon_DynamicMenu Quillon_DynamicLabel", "Orphan Quillon_DynamicLabel"}));

    const std::pair<const char*, CPoint> onPage[] = {{"CustomWaveView", {0, 0}},
                                                     {"CustomSpectrumView", {0, 50}},
                                                     {"Quillon_DynamicMenu", {110, 0}},
                                                     {"Quillon_DynamicLabel", {110, 30}},
                                                     {"CustomKnobView", {200, 60}}};
    for (const auto& [name, origin] : onPage)
    {
        ASSERT_NE(proxy(name), nullptr) << name;
        EXPECT_EQ(proxy(name)->getWrappedView(), as<ICustomView>(at(page(), origin))) << name;
    }
    EXPECT_EQ(proxy("Quillon_DynamicMenu Quillon_DynamicLabel")->getWrappedView(),
              as<ICustomView>(at(combinedMenu)));

    // A dynamic label inside a label (not a container) was made and dropped by the description; the
    // core hears that it is gone and its proxy no longer reaches it.
    CustomViewController* orphan = proxy("Orphan Quillon_DynamicLabel");
    ASSERT_NE(orphan, nullptr);
    EXPECT_EQ(orphan->getWrappedView(), nullptr);
    EXPECT_EQ(messages(msgCustomViewRemoved, orphan), 1);
    DynamicViewMessage text;
    text.messageKind = DynamicViewMessage::kSetLabelText;
    text.text = "nobody";
    orphan->receiveMessage(&text);
    orphan->refreshView();

    // Views that are not for a core are not announced.
    for (const auto& message : core.messages)
        EXPECT_NE(message.code, msgSubControllerAdded);
}

TEST_F(Factory, AViewSwitchedAwayOrClosedIsForgottenAndItsProxyDoesNothing)
{
    const char* detachedByTheSwitch[] = {"CustomSpectrumView", "Quillon_DynamicMenu", "Quillon_DynamicLabel",
                                         "CustomKnobView"};
    CustomViewController* wave = proxy("CustomWaveView");
    ASSERT_NE(wave, nullptr);

    showPage(1);
    ASSERT_NE(page(), nullptr);
    for (const char* name : detachedByTheSwitch)
    {
        SCOPED_TRACE(name);
        EXPECT_EQ(proxy(name)->getWrappedView(), nullptr);
        EXPECT_EQ(messages(msgCustomViewRemoved, proxy(name)), 1);
    }
    // The second page has a wave view of its own (zero wide); the name's one proxy now reaches it.
    auto* secondWave = as<WaveView>(at(page(), {10, 40}));
    ASSERT_NE(secondWave, nullptr);
    EXPECT_EQ(wave->getWrappedView(), static_cast<ICustomView*>(secondWave));
    EXPECT_EQ(proxy("CustomWaveView"), wave) << "one proxy per name";
    EXPECT_EQ(messages(msgCustomViewRemoved, wave), 0);

    // A dynamic label made inside a label on that page was dropped at once; the proxy keeps it alive
    // until the editor's next timer tick, which tells the core that it is gone.
    CustomViewController* orphan = proxy("Second orphan Quillon_DynamicLabel");
    ASSERT_NE(orphan, nullptr);
    ASSERT_NE(orphan->getWrappedView(), nullptr);
    orphan->refreshView();
    editor.timerUpdate();
    EXPECT_EQ(orphan->getWrappedView(), nullptr);
    EXPECT_EQ(messages(msgCustomViewRemoved, orphan), 1);

    // The core may go on calling the proxies of the views that went.
    DynamicViewMessage message;
    message.messageKind = DynamicViewMessage::kSetLabelText;
    message.text = "gone";
    for (const char* name : detachedByTheSwitch)
    {
        proxy(name)->pushValue(0.5);
        proxy(name)->receiveMessage(&message);
        proxy(name)->refreshView();
    }
    wave->pushValue(0.5);
    wave->refreshView();

    // Back to the first page: the same proxies reach the new views.
    const CustomViewController* menuProxy = proxy("Quillon_DynamicMenu");
    showPage(0);
    EXPECT_EQ(proxy("Quillon_DynamicMenu"), menuProxy);
    EXPECT_EQ(menuProxy->getWrappedView(), as<ICustomView>(at(page(), {110, 0})));
    EXPECT_EQ(messages(msgCustomViewRemoved, wave), 0);

    // Closing detaches every proxy before the core hears of it; they stay harmless afterwards.
    std::vector<CustomViewController*> all;
    for (const auto& entry : core.messages)
        if (entry.code == msgCustomViewAdded)
            all.push_back(dynamic_cast<CustomViewController*>(static_cast<ICustomView*>(entry.inData)));
    editor.close();
    EXPECT_EQ(core.messages.back().code, msgGuiClosing);
    for (CustomViewController* p : all)
    {
        EXPECT_EQ(p->getWrappedView(), nullptr);
        p->pushValue(1.0);
        p->receiveMessage(&message);
        p->refreshView();
    }
}

TEST_F(Factory, TheBuiltPageDrawsAndIsWrittenAsAPicture)
{
    // Give the views something to show: knobs and sliders part way, a wave, a dynamic menu and label.
    for (const CPoint origin :
         {CPoint(10, 10), CPoint(90, 10), CPoint(120, 10), CPoint(540, 10), CPoint(500, 60)})
        if (auto* control = as<CControl>(at(origin)))
            control->setValueNormalized(0.6f);
    as<CControl>(at({50, 10}))->setValueNormalized(0.5f);
    CustomViewController* wave = proxy("CustomWaveView");
    for (int i = 0; i < 100; ++i)
    {
        wave->pushValue(std::sin(i * 0.2) * 0.8);
        wave->refreshView();
    }
    DynamicViewMessage text;
    text.messageKind = DynamicViewMessage::kSetLabelText;
    text.text = "dynamic";
    proxy("Quillon_DynamicLabel")->receiveMessage(&text);
    DynamicViewMessage fill;
    fill.messageKind = DynamicViewMessage::kFillMenu;
    fill.strings = {"First", "Second"};
    fill.entryCount = 3;
    proxy("Quillon_DynamicMenu")->receiveMessage(&fill);
    for (const CPoint origin : {CPoint(230, 10), CPoint(250, 10), CPoint(270, 10), CPoint(320, 10),
                                CPoint(400, 60), CPoint(420, 60)})
        as<CControl>(at(origin))->setValue(0.7f);

    editor.getCFrame()->invalid();
    editor.platform()->render();
    const std::string path = testsupport::TestEnvironment::outputDir() + "/customviewfactory.png";
    ASSERT_TRUE(editor.platform()->getImage()->writePNG(path));

    // Nothing changed: nothing is drawn again.
    editor.platform()->render();
    EXPECT_TRUE(editor.platform()->getPendingRects().empty());
}

} // namespace
