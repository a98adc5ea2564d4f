// Descriptions are outside input: broken documents are refused as a whole; broken parts of a good
// document leave out only what they spoil. Nothing crashes, hangs or grows without bound.

#include "DescriptionTestSupport.h"

#include "vstgui/lib/CBitmap.h"
#include "vstgui/lib/controls/CAnimKnob.h"
#include "vstgui/lib/controls/CControl.h"
#include "vstgui/lib/platform/offscreen/OffscreenFrame.h"
#include "vstgui/uidescription/UIDescription.h"
#include "vstgui/uidescription/UIDescriptionLimits.h"
#include "vstgui/uidescription/UIViewSwitchContainer.h"

#include <gtest/gtest.h>

using namespace VSTGUI;
using namespace DescriptionTest;

TEST(UIDescriptionBadInput, MalformedDocumentsDoNotLoad)
{
    // Each case must make the whole parse fail. "stranger in a later section" puts a valid, empty
    // bitmaps section first, so the check has to reach repeated sections as well. The zero-byte
    // case appends '\0' as a char to a std::string, so the NUL is part of the document's length
    // rather than ending it as a C string would.
    const std::pair<const char*, std::string> cases[] = {
        {"empty", ""},
        {"not XML", "hello"},
        {"unclosed", "<vstgui-ui-description><template name=\"T\">"},
        {"wrong root", "<ui-description><template name=\"T\"/></ui-description>"},
        {"two roots", "<vstgui-ui-description/><vstgui-ui-description/>"},
        {"unknown section", document("<pictures/>")},
        {"stranger in a section", document("<colors><font name=\"x\"/></colors>")},
        {"stranger in a later section", document("<bitmaps/><bitmaps><color/></bitmaps>")},
        {"zero byte", std::string("<vstgui-ui-description>") + '\0' + "</vstgui-ui-description>"},
    };
    for (const auto& [what, xml] : cases)
    {
        // Some of these texts do define a template "T", yet after a failed parse no view may come
        // from it.
        auto description = makeOwned<UIDescription>(xml);
        EXPECT_FALSE(description->parse()) << what;
        EXPECT_EQ(description->createView("T", nullptr), nullptr) << what;
    }

    // Entities declared by the document are never expanded.
    auto bomb = makeOwned<UIDescription>(
        std::string("<!DOCTYPE x [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;\">]>"
                    "<vstgui-ui-description><template name=\"&b;\"/></vstgui-ui-description>"));
    // The DOCTYPE may be either refused or accepted. If it is accepted, the template name must
    // stay the literal "&b;" and not become the 80 'a' characters that eight expansions of the
    // ten-character "&a;" would produce.
    if (bomb->parse())
    {
        EXPECT_EQ(bomb->getTemplateNames(), std::vector<std::string>{"&b;"});
    }
}

TEST(UIDescriptionBadInput, BrokenPicturesHaveNoImage)
{
    // Starts from a valid 2x2 red PNG, then overwrites its header's size bytes in place.
    auto huge = makePng(2, 2, [](int, int) { return kRedCColor; });
    // The header chunk's width and height (its CRC no longer matches, which no reader gets to).
    huge[16] = 0x00, huge[17] = 0x01, huge[18] = 0x00, huge[19] = 0x00; // 65536 wide
    huge[20] = 0x00, huge[21] = 0x01, huge[22] = 0x00, huge[23] = 0x00; // 65536 high
    // Only the height of "tall" is changed and its width stays 1. Its total pixel count is
    // therefore small, and only a limit on a single side can reject it, apart from the total-size
    // case that "huge" covers.
    auto tall = makePng(1, 1, [](int, int) { return kRedCColor; });
    tall[20] = 0x00, tall[21] = 0x00, tall[22] = 0x80, tall[23] = 0x00; // 32768 high: over the side limit

    // Seven entries, each broken in a different way: invalid base64, data cut short, bytes that
    // are not a PNG, two oversized headers, a path with no data, and an unknown encoding. Template
    // "T" refers to "Huge" so that building a view also meets a refused picture.
    const std::string xml =
        document("<bitmaps>\n"
                 "<bitmap name=\"BadBase64\" path=\"x\"><data encoding=\"base64\">@@@@</data></bitmap>\n"
                 "<bitmap name=\"Truncated\" path=\"x\"><data encoding=\"base64\">iVBORw0</data></bitmap>\n"
                 "<bitmap name=\"NotPng\" path=\"x\"><data encoding=\"base64\">" +
                 base64({'G', 'I', 'F', '8', '9', 'a', 0, 0}) +
                 "</data></bitmap>\n"
                 "<bitmap name=\"Huge\" path=\"x\"><data encoding=\"base64\">" +
                 base64(huge) +
                 "</data></bitmap>\n"
                 "<bitmap name=\"Tall\" path=\"x\"><data encoding=\"base64\">" +
                 base64(tall) +
                 "</data></bitmap>\n"
                 "<bitmap name=\"NoData\" path=\"nowhere.png\"/>\n"
                 "<bitmap name=\"OtherEncoding\" path=\"x\"><data encoding=\"hex\">00</data></bitmap>\n"
                 "</bitmaps>\n"
                 "<template name=\"T\" class=\"CAnimKnob\" bitmap=\"Huge\" size=\"20, 20\"/>\n");
    auto description = makeOwned<UIDescription>(xml);
    // Broken pictures must not fail the parse; only each broken entry is dropped.
    ASSERT_TRUE(description->parse());
    for (const char* name : {"BadBase64", "Truncated", "NotPng", "Huge", "Tall", "NoData", "OtherEncoding"})
        EXPECT_EQ(description->getBitmap(name), nullptr) << name;
    auto view = owned(description->createView("T", nullptr));
    ASSERT_NE(view, nullptr) << "the view is made without its picture";
    // The knob is still built but has no background, because its bitmap lookup gave nothing.
    EXPECT_EQ(view->getBackground(), nullptr);
}

TEST(UIDescriptionBadInput, AbsurdValuesAreIgnoredOrBounded)
{
    // Every attribute is out of range or unreadable: a width of 1e300, a negative width, extreme
    // min and max, a NaN default, an enormous sub-pixmap count, a negative frame height, zero zoom
    // and opacity 7. The 5000 commas give 5001 empty segment names, and the VU meter asks for a
    // negative LED count.
    const std::string xml = document(R"(
  <template name="T" class="CViewContainer" size="1.0e300, 10">
    <view class="CAnimKnob" origin="-5, -5" size="-20, 30" min-value="-1.0e300" max-value="1.0e300"
          default-value="nan" sub-pixmaps="99999999999" height-of-one-image="-3" zoom-factor="0"
          angle-range="1.0e308" opacity="7"/>
    <view class="CSegmentButton" segment-names=")" +
                                     std::string(5000, ',') + R"("/>
    <view class="CVuMeter" num-led="-4"/>
  </template>)");
    auto description = makeOwned<UIDescription>(xml);
    ASSERT_TRUE(description->parse());
    auto view = owned(description->createView("T", nullptr));
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->getViewSize(), CRect(0, 0, 100, 100)) << "an unreadable size leaves the initial one";
    auto* knob = findView<CAnimKnob>(view);
    ASSERT_NE(knob, nullptr);
    // The origin of -5, -5 is kept. The width of -20 becomes 0, so right equals left at -5, while
    // the height of 30 gives bottom = -5 + 30 = 25.
    EXPECT_EQ(knob->getViewSize(), CRect(-5, -5, -5, 25)) << "negative sizes become zero";
    EXPECT_TRUE(std::isfinite(knob->getMin()) && std::isfinite(knob->getMax()));
    // The NaN default and opacity 7 are both refused. The test expects 0.5 and 1 in their place.
    EXPECT_EQ(knob->getDefaultValue(), 0.5f);
    EXPECT_EQ(knob->getAlphaValue(), 1.f);

    // Drawing all of it stays inside the frame's memory.
    OffscreenFrame window(CRect(0, 0, 50, 50));
    window.frame()->addView(view.take());
    window.renderAll();
}

TEST(UIDescriptionBadInput, TemplatesThatReferToThemselvesStop)
{
    // Four kinds of self-reference. "Self" includes itself. A and B include each other. "Root"
    // consists only of a reference to itself. "Page" hosts a switcher whose only page is "Page",
    // chosen by tag 1, which the button also carries.
    const std::string xml = document(R"(
  <template name="Self" class="CViewContainer"><view template="Self"/><view class="CView"/></template>
  <template name="A" class="CViewContainer"><view template="B"/></template>
  <template name="B" class="CViewContainer"><view template="A"/><view class="CView"/></template>
  <template name="Root" template="Root"/>
  <template name="Page" class="CViewContainer">
    <view class="UIViewSwitchContainer" template-names="Page" template-switch-control="1"/>
    <view class="COnOffButton" control-tag="1"/>
  </template>)");
    auto description = makeOwned<UIDescription>(xml);
    ASSERT_TRUE(description->parse());

    auto self = owned(description->createView("Self", nullptr));
    ASSERT_NE(self, nullptr);
    // "Self" is built once: its container plus the plain CView gives 2.
    EXPECT_EQ(countViews(self), 2u) << "the reference to itself is left out";
    auto a = owned(description->createView("A", nullptr));
    // A contains B. B's reference back to A is dropped because A is already being built, and B's
    // own CView is kept, for 3 views in all.
    EXPECT_EQ(countViews(a), 3u) << "A, B, and B's plain view";
    // "Root" has nothing except the reference to itself, so nothing at all is built.
    EXPECT_EQ(description->createView("Root", nullptr), nullptr);

    // A page that shows itself, page after page, as each switcher attaches.
    OffscreenFrame window(CRect(0, 0, 100, 100));
    window.frame()->addView(description->createView("Page", nullptr));
    // Advancing time lets each switcher attach, and every attach builds another "Page" inside the
    // previous one.
    window.advance(100);
    // Each level of "Page" holds at most four views. The total must stay within that per-level
    // count for the page-nesting limit plus two more levels.
    EXPECT_LE(countViews(window.frame()), 4u * (UIDescriptionLimits::maxSwitchPageNesting + 2));
}

TEST(UIDescriptionBadInput, DeepAndMultiplyingTreesAreBounded)
{
    // Thousands of nested views.
    std::string nested = "<template name=\"Deep\">";
    // Builds 5000 nested unnamed views, far deeper than the depth limit. The test expects the tree
    // to be cut at exactly maxViewDepth, not the whole template to be refused.
    for (int i = 0; i < 5000; ++i)
        nested += "<view>";
    for (int i = 0; i < 5000; ++i)
        nested += "</view>";
    nested += "</template>";

    // Templates that multiply each other: ten to the eighth views if nothing stopped them.
    std::string fanOut;
    // F0 to F7 each refer ten times to the next level, and F8 is one plain view. Without a cap
    // that would be 10^8 leaf views.
    for (int level = 0; level < 8; ++level)
    {
        fanOut += "<template name=\"F" + std::to_string(level) + "\">";
        for (int i = 0; i < 10; ++i)
            fanOut += "<view template=\"F" + std::to_string(level + 1) + "\"/>";
        fanOut += "</template>";
    }
    fanOut += "<template name=\"F8\" class=\"CView\"/>";

    auto description = makeOwned<UIDescription>(document(nested + fanOut));
    ASSERT_TRUE(description->parse());
    auto deep = owned(description->createView("Deep", nullptr));
    ASSERT_NE(deep, nullptr);
    EXPECT_EQ(treeDepth(deep), static_cast<size_t>(UIDescriptionLimits::maxViewDepth));
    auto wide = owned(description->createView("F0", nullptr));
    ASSERT_NE(wide, nullptr);
    // Both bounds together show the build stops near the cap: not above it, and not cut off at
    // less than half of it.
    EXPECT_LE(countViews(wide), UIDescriptionLimits::maxViewsPerBuild);
    EXPECT_GE(countViews(wide), UIDescriptionLimits::maxViewsPerBuild / 2);
}

TEST(UIDescriptionBadInput, UnknownClassesBecomeContainers)
{
    // "CMysteryView" is not a known class. The test expects a container that still takes its size,
    // its background and its CControl child.
    auto description = makeOwned<UIDescription>(document(R"(
  <template name="T" class="CMysteryView" size="30, 40" background-color="~ RedCColor">
    <view class="CControl"/>
  </template>)"));
    ASSERT_TRUE(description->parse());
    auto view = owned(description->createView("T", nullptr));
    ASSERT_NE(view, nullptr);
    auto* container = view->asViewContainer();
    ASSERT_NE(container, nullptr);
    EXPECT_EQ(container->getViewSize(), CRect(0, 0, 30, 40));
    EXPECT_EQ(container->getBackgroundColor(), kRedCColor);
    EXPECT_EQ(container->getNbViews(), 1u);
}
