// Reading a GUI description: resources, tags, settings and template sizes, then building templates
// through a controller.

#include "DescriptionTestSupport.h"
#include "TestDescription.h"

#include "vstgui/lib/CBitmap.h"
#include "vstgui/lib/CFontDesc.h"
#include "vstgui/lib/CGradient.h"
#include "vstgui/lib/controls/CAnimKnob.h"
#include "vstgui/lib/controls/COnOffButton.h"
#include "vstgui/lib/controls/CTextLabel.h"
#include "vstgui/lib/platform/IPlatformBitmap.h"
#include "vstgui/uidescription/UIAttributes.h"
#include "vstgui/uidescription/UIDescription.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace VSTGUI;
using namespace DescriptionTest;

namespace
{

// Uses EXPECT rather than ASSERT because an ASSERT cannot return from a function that returns a
// value. A failed parse is therefore recorded, but the description is still handed back and the
// test goes on.
SharedPointer<UIDescription> parsed(const std::string& xml)
{
    auto description = makeOwned<UIDescription>(xml);
    EXPECT_TRUE(description->parse());
    return description;
}

} // namespace

TEST(UIDescriptionResources, ColoursFontsGradientsAndSettings)
{
    const auto description = parsed(testDescription());
    struct ColourCase
    {
        const char* name;
        bool found;
        CColor color;
    };
    // Hex literals starting with '#' and names starting with "~ " are looked up in addition to the
    // document's own entries. A name that is in neither gives false, and "#1122" is too short to
    // be read as a literal.
    const ColourCase colours[] = {
        {"Panel", true, {0x10, 0x20, 0x30, 0xff}},  // the first entry of a name wins
        {"Channels", true, {1, 2, 3, 4}},           // decimal channels
        {"~ RedCColor", true, {0, 255, 0, 255}},    // the document overrides a built-in
        {"~ CyanCColor", true, {0, 255, 255, 255}}, // built-in
        {"~ TransparentCColor", true, {255, 255, 255, 0}},
        {"#11223344", true, {0x11, 0x22, 0x33, 0x44}}, // literal with alpha
        {"#112233", true, {0x11, 0x22, 0x33, 0xff}},
        {"", true, {255, 255, 255, 0}}, // empty: transparent white
        {"Nowhere", false, {}},
        {"#1122", false, {}},
    };
    for (const auto& c : colours)
    {
        // Seeded with a colour that no case expects, so a lookup that reports a colour as found
        // without writing it fails the comparison.
        CColor color(9, 9, 9, 9);
        EXPECT_EQ(description->getColor(c.name, color), c.found) << c.name;
        if (c.found)
        {
            EXPECT_EQ(color, c.color) << c.name;
        }
    }

    const CFontDesc* title = description->getFont("Title");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->getName(), "DejaVu Sans");
    EXPECT_EQ(title->getSize(), 15.);
    EXPECT_EQ(title->getStyle(), kBoldFace);
    // "NoFamily" has no font-name, so no font is made for it.
    EXPECT_EQ(description->getFont("NoFamily"), nullptr);
    // A "~ " name returns the library's own built-in font object, compared here by pointer.
    EXPECT_EQ(description->getFont("~ NormalFontBig"), kNormalFontBig);

    const CGradient* flat = description->getGradient("Flat");
    ASSERT_NE(flat, nullptr);
    ASSERT_EQ(flat->getColorStops().size(), 2u);
    EXPECT_EQ(flat->getColorStops().begin()->second, CColor(0xc8, 0xc8, 0xc8, 0xff));
    // The second stop of "OneStop" has no start, which leaves one usable stop.
    EXPECT_EQ(description->getGradient("OneStop"), nullptr) << "fewer than two usable stops";

    const UIAttributes* settings = description->getCustomAttributes("Settings");
    ASSERT_NE(settings, nullptr);
    int32_t knobAction = 0;
    EXPECT_TRUE(settings->getIntegerAttribute("KnobAction", knobAction));
    EXPECT_EQ(knobAction, 2);
    EXPECT_EQ(description->getCustomAttributes("Other"), nullptr);
    // Passing true creates the missing set instead of returning null. The lookup just before this
    // one ran first, so it still saw none.
    EXPECT_NE(description->getCustomAttributes("Other", true), nullptr);
}

TEST(UIDescriptionResources, BitmapsAreUndecodedAndCarryTheirDoubleResolutionRendering)
{
    const auto description = parsed(testDescription());
    // The decode counter is read before any lookup. If it is unchanged at the end, getBitmap
    // decoded nothing.
    const auto decodedBefore = IPlatformBitmap::getDecodeCount();
    CBitmap* strip = description->getBitmap("Strip");
    ASSERT_NE(strip, nullptr);
    EXPECT_EQ(strip->getWidth(), 20.);
    // 60 = three frames × 20.
    EXPECT_EQ(strip->getHeight(), 60.);
    ASSERT_EQ(strip->getNumPlatformBitmaps(), 2u) << "the #2x entry travels with its base picture";
    // At scale 2 the 40×120 rendering from "Strip#2x" is chosen; at scale 1 the base 20×60.
    EXPECT_EQ(strip->getBestPlatformBitmapForScaleFactor(2.)->getPixelSize(), CPoint(40, 120));
    EXPECT_EQ(strip->getBestPlatformBitmapForScaleFactor(1.)->getPixelSize(), CPoint(20, 60));
    EXPECT_EQ(description->getBitmap("Strip"), strip) << "one bitmap object per name";
    EXPECT_EQ(description->getBitmap("Nothing"), nullptr);
    EXPECT_EQ(IPlatformBitmap::getDecodeCount(), decodedBefore) << "pictures are decoded when drawn";
}

// A description of text that outlives it (the library's own) copies the text without the pictures'
// data and reads each picture from the original when it is drawn: the same pictures, pixel for pixel.
TEST(UIDescriptionResources, LastingTextGivesTheSamePicturesReadInPlace)
{
    const std::string text = testDescription();
    const auto copied = parsed(text);
    // Takes a pointer and a length into `text`, which stays in scope for the whole test.
    const auto lasting = UIDescription::fromLastingText(text.data(), text.size());
    ASSERT_TRUE(lasting->parse());
    for (const double scale : {1., 2.})
    {
        SCOPED_TRACE(scale);
        CBitmap* expected = copied->getBitmap("Strip");
        CBitmap* found = lasting->getBitmap("Strip");
        ASSERT_TRUE(expected && found);
        ASSERT_EQ(found->getNumPlatformBitmaps(), 2u);
        // The same pixels encode to the same bytes.
        const auto a = expected->getBestPlatformBitmapForScaleFactor(scale)->encodePNG();
        const auto b = found->getBestPlatformBitmapForScaleFactor(scale)->encodePNG();
        ASSERT_FALSE(a.empty());
        EXPECT_EQ(a, b);
    }
    EXPECT_EQ(lasting->getTemplateNames(), copied->getTemplateNames());
}

TEST(UIDescriptionResources, ControlTagsInEveryForm)
{
    const auto description = parsed(testDescription());
    // 'a', 'b', 'c' and 'd' are 0x61 to 0x64, packed with 'a' in the high byte. LoopA, Broken and
    // Unknown all resolve to -1: a cycle, an unfinished expression and a name that is absent.
    const std::pair<const char*, int32_t> tags[] = {
        {"Gain", 4},          // first of two entries
        {"Code", 0x61626364}, // 'abcd', big-endian
        {"Sum", 11},          // tag.Gain * 2 + var.Offset
        {"LoopA", -1},        // refers to itself through LoopB
        {"Broken", -1},       {"Unknown", -1},
    };
    for (const auto& [name, tag] : tags)
        EXPECT_EQ(description->getTagForName(name), tag) << name;
}

TEST(UIDescriptionTemplates, SizeIsReadWithoutBuilding)
{
    const auto description = parsed(testDescription());
    CPoint size;
    // Read from the template's size attribute, not by building the template.
    EXPECT_TRUE(description->getTemplateSize("Editor", size));
    EXPECT_EQ(size, CPoint(200, 120));
    EXPECT_FALSE(description->getTemplateSize("Missing", size));
    const auto* attributes = description->getTemplateAttributes("Editor");
    ASSERT_NE(attributes, nullptr);
    EXPECT_EQ(*attributes->getAttributeValue("background-color"), "Panel") << "variables substituted";
    // The names come back in document order.
    EXPECT_EQ(description->getTemplateNames(),
              (std::vector<std::string>{"Editor", "PageA", "PageB", "PageC", "KnobGroup"}));
}

TEST(UIDescriptionBuild, HooksRunInElementOrderAndTagsReachTheControllerDuringCreation)
{
    const auto description = parsed(testDescription());
    RecordingController controller;
    auto view = owned(description->createView("KnobGroup", &controller));
    ASSERT_NE(view, nullptr);

    // The tag arrives while the knob still has its fresh size and no bitmap; verification runs
    // for the child before its container.
    const std::vector<std::string> expected = {
        "create CViewContainer",      "create CAnimKnob",         "tag Gain 4",       "listener Gain",
        "will -1 size 0x0 no-bitmap", "did 4 size 0x0 no-bitmap", "verify CAnimKnob", "verify CViewContainer",
    };
    EXPECT_EQ(controller.log, expected);

    auto* knob = findView<CAnimKnob>(view);
    ASSERT_NE(knob, nullptr);
    EXPECT_EQ(knob->getViewSize(), CRect(5, 5, 25, 25));
    EXPECT_EQ(knob->getListener(), &controller);
    EXPECT_EQ(knob->getDefaultValue(), 0.25f);
    // Strip's height of 60 divided by a frame height of 20 gives 3.
    EXPECT_EQ(knob->getNumSubPixmaps(), 3) << "frame count from the bitmap and the frame height";
    EXPECT_EQ(knob->getBackground(), description->getBitmap("Strip"));
}

TEST(UIDescriptionBuild, ControlTagResolution)
{
    struct Case
    {
        const char* tagText;
        int32_t remapped; // what the controller answers for "Gain" (0: unchanged)
        int32_t tag;
        bool listener;
    };
    // "12 apples" is not a tag name, so its leading 12 is used as the tag. "apples" and "" give -1
    // and no listener is set.
    const Case cases[] = {
        {"Gain", 0, 4, true},
        {"Gain", 104, 104, true}, // the controller's hook has the last word
        {"Sum", 0, 11, true},
        {"12 apples", 0, 12, true}, // not in the table: a leading integer is the tag
        {"apples", 0, -1, false},
        {"", 0, -1, false},
    };
    for (const auto& c : cases)
    {
        const std::string xml = document(R"(<control-tags><control-tag name="Gain" tag="4"/>
            <control-tag name="Sum" tag="tag.Gain * 2 + 3"/></control-tags>
            <template name="T" class="COnOffButton" control-tag=")" +
                                         std::string(c.tagText) + "\"/>");
        const auto tagged = parsed(xml);
        RecordingController controller;
        // The hook replaces only tag 4, so "Sum", which resolves to 11, is unaffected. The lambda
        // captures `c` by reference, which is safe because createView runs inside the same loop
        // pass.
        if (c.remapped)
            controller.remapTag = [&](const char*, int32_t tag) { return tag == 4 ? c.remapped : tag; };
        auto view = owned(tagged->createView("T", &controller));
        auto* button = dynamic_cast<COnOffButton*>(view.get());
        ASSERT_NE(button, nullptr) << c.tagText;
        EXPECT_EQ(button->getTag(), c.tag) << c.tagText;
        EXPECT_EQ(button->getListener() == &controller, c.listener) << c.tagText;
    }
}

TEST(UIDescriptionBuild, NestedTemplatesTakeTheReferringElementsAttributes)
{
    const auto description = parsed(testDescription());
    auto page = owned(description->createView("PageA", nullptr));
    ASSERT_NE(page, nullptr);
    auto* container = page->asViewContainer();
    ASSERT_NE(container, nullptr);
    ASSERT_EQ(container->getNbViews(), 1u);
    auto* group = container->getView(0)->asViewContainer();
    ASSERT_NE(group, nullptr);
    // The reference supplies the origin 10, 10 and KnobGroup supplies the size 40×40, giving 10,
    // 10, 50, 50.
    EXPECT_EQ(group->getViewSize(), CRect(10, 10, 50, 50))
        << "origin from the reference, size from the template";
    // KnobGroup's own background is black; the blue from the reference is applied after it.
    EXPECT_EQ(group->getBackgroundColor(), kBlueCColor) << "the reference's attributes come last";
    EXPECT_NE(findView<CAnimKnob>(group), nullptr);
    // "left right top bottom" is read as every autosize flag.
    EXPECT_EQ(page->getAutosizeFlags(), kAutosizeAll);

    // Every request builds new views.
    auto again = owned(description->createView("PageA", nullptr));
    EXPECT_NE(again.get(), page.get());
}

TEST(UIDescriptionBuild, CustomViewsSubControllersAndVerification)
{
    const auto description = parsed(document(R"(
  <template name="T" class="CViewContainer" size="100, 100">
    <view custom-view-name="Special" class="CTextLabel" title="from the description" origin="1, 2" size="30, 10"/>
    <view custom-view-name="Odd" class="CAnimKnob" height-of-one-image="7" origin="3, 4" size="5, 5"/>
    <view class="CViewContainer" sub-controller="Group" origin="0, 50" size="50, 50">
      <view class="COnOffButton" control-tag="7"/>
    </view>
    <view class="CTextLabel" custom-view-name="Drop"/>
  </template>)"));

    // The counter is static because a local class cannot capture locals, and this one counts how
    // many sub-controllers are still alive, to check when they are released.
    static int liveSubControllers = 0;
    struct SubController : RecordingController
    {
        SubController() { ++liveSubControllers; }
        ~SubController() override { --liveSubControllers; }
    };
    RecordingController controller;
    SubController* sub = nullptr;
    // "Special" is replaced by a label made in code, yet the description's attributes are still
    // applied to it, so its title and frame come from the XML. "Odd" gets a plain CView even
    // though its class is CAnimKnob.
    controller.makeView = [](const UIAttributes& attributes) -> CView*
    {
        const auto* name = attributes.getAttributeValue("custom-view-name");
        if (name && *name == "Special")
            return new CTextLabel(CRect(0, 0, 1, 1), "from code");
        if (name && *name == "Odd")
            return new CView(CRect(0, 0, 1, 1)); // not a knob: the knob's creators refuse it
        return nullptr;
    };
    // Keeps a pointer to the last sub-controller made, so the test can compare it with the
    // button's listener.
    controller.makeSubController = [&](const char*) -> IController* { return sub = new SubController; };
    // Drops any label whose text is empty. Only "Drop" has no title, so 3 of the 4 children
    // remain.
    controller.replaceView = [](CView* view) -> CView*
    {
        auto* label = dynamic_cast<CTextLabel*>(view);
        return label && label->getText().empty() ? nullptr : view;
    };

    auto view = owned(description->createView("T", &controller));
    ASSERT_NE(view, nullptr);
    auto* container = view->asViewContainer();
    ASSERT_EQ(container->getNbViews(), 3u) << "the verify hook dropped the empty label";

    auto* label = dynamic_cast<CTextLabel*>(container->getView(0));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getText(), "from the description") << "class attributes reach a custom view";
    EXPECT_EQ(label->getViewSize(), CRect(1, 2, 31, 12));

    // Odd's origin 3, 4 and size 5, 5 are not applied; the CView keeps the 0, 0, 1, 1 frame it was
    // made with.
    EXPECT_EQ(container->getView(1)->getViewSize(), CRect(0, 0, 1, 1))
        << "the chain stops at the first creator that refuses the view";

    ASSERT_NE(sub, nullptr);
    EXPECT_EQ(liveSubControllers, 1);
    auto* button = findView<COnOffButton>(container->getView(2));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->getListener(), sub) << "the group's controls belong to its sub-controller";
    EXPECT_EQ(button->getTag(), 7);
    // The button's verify call goes to the sub-controller's log and not to the main controller's.
    EXPECT_NE(std::find(sub->log.begin(), sub->log.end(), "verify COnOffButton"), sub->log.end());
    EXPECT_EQ(std::find(controller.log.begin(), controller.log.end(), "verify COnOffButton"),
              controller.log.end());

    // Releasing the last reference to the view must also release the sub-controller it received.
    view = nullptr;
    EXPECT_EQ(liveSubControllers, 0) << "the view that got the sub-controller released it";
}

TEST(UIDescriptionBuild, UnloadedDescriptionBuildsNothing)
{
    // The template is never closed, so parsing fails.
    auto description = makeOwned<UIDescription>(std::string("<vstgui-ui-description><template name=\"T\">"));
    EXPECT_FALSE(description->parse());
    EXPECT_FALSE(description->isLoaded());
    RecordingController controller;
    EXPECT_EQ(description->createView("T", &controller), nullptr);
    EXPECT_EQ(description->getTemplateAttributes("T"), nullptr);
    EXPECT_TRUE(controller.log.empty());
    CColor color;
    // Even built-in colours are refused while the description is not loaded.
    EXPECT_FALSE(description->getColor("~ BlackCColor", color));
}
