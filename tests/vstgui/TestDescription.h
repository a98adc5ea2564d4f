// The small description the description tests share: every resource kind, control tags of each
// form, settings, and an editor whose page switcher follows a segment button.
#pragma once

#include "DescriptionTestSupport.h"

namespace DescriptionTest
{

// Every includer shares this one inline array. Its order is the frame order of "Strip" and
// "Strip#2x", so frame 0 is the first entry.
inline const CColor stripColors[] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}};

// Returns a new string on each call. Several entries are duplicated or broken on purpose and the
// tests rely on them: the first "Panel" colour and the first "Gain" tag must win over the later
// ones, LoopA and LoopB refer to each other, "Broken" ends mid-expression, "OneStop" has one stop
// without a start, and KnobGroup's angle-start names a variable that is never declared.
inline std::string testDescription()
{
    const std::vector<CColor> frames(std::begin(stripColors), std::end(stripColors));
    std::string bitmaps = "  <bitmaps>\n";
    // Each frame of "Strip" is 20 by 20 and there are three frames, so the tests expect a picture
    // 20 wide and 60 high. "Strip#2x" uses the same three frames at 40 by 40, giving the 40 by 120
    // rendering that is paired with the base picture.
    bitmaps += bitmapElement("Strip", makeStrip(20, 20, frames));
    bitmaps += bitmapElement("Strip#2x", makeStrip(40, 40, frames));
    // Two frames, one per state of the COnOffButton on PageB.
    bitmaps += bitmapElement("Lamp", makeStrip(10, 10, {{40, 40, 40}, {250, 250, 0}}));
    bitmaps += "  </bitmaps>\n";
    // "Sum" works out to 4 * 2 + 3 = 11, from the first "Gain" entry and the "Offset" variable.
    // The switcher and the segment button share tag "Page" (39), so segments 0, 1 and 2 select
    // PageA, PageB and PageC. The Editor's background "PanelColour" is a variable whose value
    // names the colour "Panel".
    return document(R"(  <variables>
    <var name="Offset" type="number" value="3"/>
    <var name="PanelColour" value="Panel"/>
  </variables>
)" + bitmaps + R"(  <fonts>
    <font name="Title" font-name="DejaVu Sans" size="15" bold="true" italic="false"/>
    <font name="NoFamily" size="15"/>
  </fonts>
  <colors>
    <color name="Panel" rgba="#102030ff"/>
    <color name="Channels" red="1" green="2" blue="3" alpha="4"/>
    <color name="~ RedCColor" rgba="#00ff00ff"/>
    <color name="Panel" rgba="#ffffffff"/>
  </colors>
  <gradients>
    <gradient name="Flat">
      <color-stop start="0" rgba="#c8c8c8ff"/>
      <color-stop start="1" rgba="#646464ff"/>
    </gradient>
    <gradient name="OneStop">
      <color-stop start="0" rgba="#000000ff"/>
      <color-stop rgba="#000000ff"/>
    </gradient>
  </gradients>
  <control-tags>
    <control-tag name="Gain" tag="4"/>
    <control-tag name="Code" tag="'abcd'"/>
    <control-tag name="Sum" tag="tag.Gain * 2 + var.Offset"/>
    <control-tag name="Page" tag="39"/>
    <control-tag name="LoopA" tag="tag.LoopB + 1"/>
    <control-tag name="LoopB" tag="tag.LoopA"/>
    <control-tag name="Broken" tag="4 +"/>
    <control-tag name="Gain" tag="5"/>
  </control-tags>
  <custom>
    <attributes name="Settings" KnobAction="2"/>
  </custom>
  <template name="Editor" class="CViewContainer" size="200, 120" minSize="200, 120" background-color="PanelColour">
    <view class="UIViewSwitchContainer" origin="0, 0" size="200, 100" template-names="PageA,PageB,PageC"
          template-switch-control="Page" animation-time="0"/>
    <view class="CSegmentButton" origin="0, 100" size="150, 20" control-tag="Page" segment-names="A,B,C"
          min-value="0" max-value="2" default-value="0"/>
  </template>
  <template name="PageA" class="CViewContainer" size="200, 100" autosize="left right top bottom">
    <view template="KnobGroup" origin="10, 10" background-color="~ BlueCColor"/>
  </template>
  <template name="PageB" class="CViewContainer" size="50, 50" background-color="~ WhiteCColor">
    <view class="COnOffButton" origin="5, 5" size="10, 10" bitmap="Lamp" control-tag="Gain"/>
  </template>
  <template name="PageC" class="CViewContainer" size="200, 100">
    <view class="CTextLabel" origin="0, 0" size="100, 20" title="Third\npage" font="Title"/>
  </template>
  <template name="KnobGroup" class="CViewContainer" size="40, 40" background-color="~ BlackCColor">
    <view class="CAnimKnob" origin="5, 5" size="20, 20" bitmap="Strip" height-of-one-image="20"
          control-tag="Gain" angle-start="var.Missing" min-value="0" max-value="1" default-value="0.25"/>
  </template>
)");
}

} // namespace DescriptionTest
