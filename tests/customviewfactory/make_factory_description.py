#!/usr/bin/env python3
"""Writes CustomViewFactoryTest.uidesc: a GUI description that names every custom view the editor's
view factory knows, and the cases it must turn down.

Its images are flat colour blocks drawn here:
- "Strip": 32 x 160, 5 frames of 32 x 32, frame i a grey of level 40 + 50 * i;
- "Kick": 30 x 60, upper half (off) dark red, lower half (on) orange;
- "SliderBack": 100 x 100 dark green; "SliderHandle": 10 x 10 white;
- "MeterOn": 10 x 100 light green; "MeterOff": 10 x 100 dark grey;
- "Needle": 40 x 1240, 31 frames of 40 x 40, frame i a blue of level 8 * i with a light
  needle at x = 5 + i;
- "Lamp.png": 30 x 60, upper half purple, lower half cyan; a bitmap named like a resource file,
  which the attribute value "Lamp" does not name.

Run it again after changing the layout below; the output is committed.
"""
import base64
import struct
import sys
import zlib


def png(width, height, pixel):
    rows = b"".join(b"\x00" + b"".join(bytes(pixel(x, y)) for x in range(width)) for y in range(height))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b"")


def flat(colour):
    return lambda x, y: colour


def halves(height, upper, lower):
    return lambda x, y: upper if y < height // 2 else lower


def strip_pixel(x, y):
    level = 40 + 50 * (y // 32)
    return (level, level, level, 255)


def needle_pixel(x, y):
    # frame i: a light needle at x = 5 + i on a blue ground of level 8 * i
    frame = y // 40
    return (240, 240, 240, 255) if x == 5 + frame else (20, 30, 8 * frame, 255)


def bitmap(name, data):
    text = base64.b64encode(data).decode("ascii")
    wrapped = "\n".join(text[i:i + 96] for i in range(0, len(text), 96))
    return f'    <bitmap name="{name}" path="{name}">\n      <data encoding="base64">\n{wrapped}\n      </data>\n    </bitmap>\n'


LAYOUT = """  <control-tags>
    <control-tag name="Knob" tag="0"/>
    <control-tag name="Switch" tag="1"/>
    <control-tag name="SliderV" tag="2"/>
    <control-tag name="SliderH" tag="3"/>
    <control-tag name="MeterA" tag="4"/>
    <control-tag name="MeterB" tag="5"/>
    <control-tag name="Link1" tag="6"/>
    <control-tag name="Link2" tag="7"/>
    <control-tag name="Link3" tag="8"/>
    <control-tag name="LinkSwitch" tag="9"/>
    <control-tag name="ImageKnob" tag="10"/>
    <control-tag name="VIEW" tag="20"/>
    <control-tag name="Kick0" tag="30"/>
    <control-tag name="Kick1" tag="31"/>
    <control-tag name="Kick2" tag="32"/>
    <control-tag name="Kick3" tag="33"/>
    <control-tag name="Text0" tag="40"/>
    <control-tag name="Text1" tag="41"/>
    <control-tag name="Text2" tag="42"/>
    <control-tag name="Text3" tag="43"/>
    <control-tag name="NoParam" tag="99"/>
    <control-tag name="XY_TRACKPAD" tag="131073"/>
  </control-tags>
  <custom>
    <attributes name="Settings" KnobAction="2"/>
  </custom>
  <template name="Editor" class="CViewContainer" size="640, 480" background-color="~ GreyCColor"
            background-color-draw-style="filled">
    <view custom-view-name="UniversalAPIKnob" class="CAnimKnob" origin="10, 10" size="32, 32" control-tag="Knob"
          bitmap="Strip" height-of-one-image="32" sub-pixmaps="5"/>
    <view custom-view-name="KnobSwitchView" class="CAnimKnob" origin="50, 10" size="32, 32" control-tag="Switch"
          bitmap="Strip" height-of-one-image="32" sub-pixmaps="5"/>
    <view custom-view-name="UniversalAPISlider" class="CSlider" origin="90, 10" size="20, 100" control-tag="SliderV"
          bitmap="SliderBack" handle-bitmap="SliderHandle" orientation="vertical" handle-offset="5, 0"/>
    <view custom-view-name="UniversalAPISlider" class="CSlider" origin="120, 10" size="100, 20" control-tag="SliderH"
          bitmap="SliderBack" handle-bitmap="SliderHandle" orientation="horizontal"/>
    <view custom-view-name="MeterView" class="CVuMeter" origin="230, 10" size="10, 100" control-tag="MeterA"
          bitmap="MeterOn" off-bitmap="MeterOff" num-led="10"/>
    <view custom-view-name="InvertedMeterView" class="CVuMeter" origin="250, 10" size="10, 100" control-tag="MeterA"
          bitmap="MeterOn" off-bitmap="MeterOff" num-led="10"/>
    <view custom-view-name="MyMeter InvertedAnalogMeterView_H40_Z12" class="CVuMeter" origin="270, 10" size="40, 40"
          control-tag="MeterB" bitmap="Needle" off-bitmap="MeterOff" num-led="31"/>
    <view custom-view-name="AnalogMeterView" class="CVuMeter" origin="320, 10" size="40, 40" control-tag="MeterB"
          bitmap="Needle" off-bitmap="MeterOff" num-led="31"/>

    <view custom-view-name="CustomKickButton" class="CKickButton" origin="10, 130" size="30, 30" control-tag="Kick0"
          bitmap="Kick"/>
    <view custom-view-name="CustomKickButtonDU" class="CKickButton" origin="50, 130" size="30, 30" control-tag="Kick1"
          bitmap="Kick"/>
    <view custom-view-name="CustomKickButtonU" class="CKickButton" origin="90, 130" size="30, 30" control-tag="Kick2"
          bitmap="Kick"/>
    <view custom-view-name="CustomKickButtonD" class="CKickButton" origin="130, 130" size="30, 30" control-tag="Kick3"
          bitmap="Kick"/>
    <view custom-view-name="CustomKickButtonX" class="CKickButton" origin="170, 130" size="30, 30" control-tag="Kick0"
          bitmap="Kick"/>
    <view custom-view-name="CustomKickButton" class="CKickButton" origin="210, 130" size="30, 30" control-tag="Kick0"
          bitmap="Lamp"/>

    <view custom-view-name="CustomTextButton" class="CTextButton" origin="10, 170" size="60, 20" control-tag="Text0"
          title="Release"/>
    <view custom-view-name="CustomTextButtonDU" class="CTextButton" origin="80, 170" size="60, 20" control-tag="Text1"
          title="Both"/>
    <view custom-view-name="CustomTextButtonU" class="CTextButton" origin="150, 170" size="60, 20" control-tag="Text2"
          title="Up"/>
    <view custom-view-name="CustomTextButtonD" class="CTextButton" origin="220, 170" size="60, 20" control-tag="Text3"
          title="Down"/>

    <view custom-view-name="TrackPad_X12_Y13" class="CXYPad" origin="10, 200" size="60, 60" control-tag="XY_TRACKPAD"
          back-color="~ BlackCColor"/>
    <view custom-view-name="TrackPad_Y13_X12" class="CXYPad" origin="80, 200" size="60, 60" control-tag="XY_TRACKPAD"
          back-color="~ BlackCColor"/>
    <view custom-view-name="TrackPad_X_Y13" class="CXYPad" origin="150, 200" size="60, 60" control-tag="XY_TRACKPAD"
          back-color="~ BlackCColor"/>
    <view custom-view-name="UnitsLabel" class="CTextLabel" origin="220, 200" size="60, 20" title="dB"
          font-color="~ BlackCColor" transparent="true"/>
    <view custom-view-name="Quillon_DynamicMenu Quillon_DynamicLabel" class="COptionMenu" origin="290, 200"
          size="80, 20" back-color="~ WhiteCColor" font-color="~ BlackCColor"/>

    <view custom-view-name="UniversalAPIKnob" class="CAnimKnob" origin="400, 10" size="32, 32" control-tag="Knob"
          height-of-one-image="32" sub-pixmaps="5"/>
    <view custom-view-name="UniversalAPIKnob" class="CAnimKnob" origin="440, 10" size="32, 32" control-tag="NoParam"
          bitmap="Strip" height-of-one-image="32" sub-pixmaps="5"/>
    <view custom-view-name="UniversalAPIKnob" class="CAnimKnob" origin="480, 10" size="32, 32" control-tag="Knob"
          bitmap="Missing" height-of-one-image="32" sub-pixmaps="5"/>
    <view custom-view-name="MeterView" class="CVuMeter" origin="520, 10" size="10, 100" control-tag="NoParam"
          bitmap="MeterOn" off-bitmap="MeterOff" num-led="10"/>
    <view custom-view-name="UniversalAPIKnob" class="CAnimKnob" origin="540, 10" size="32, 32" control-tag="Knob"
          bitmap="Strip" height-of-one-image="-4" sub-pixmaps="0"/>
    <view custom-view-name="KnobSwitchView" class="CAnimKnob" origin="580, 10" size="32, 32" control-tag="Switch"
          bitmap="Strip" height-of-one-image="1e400" sub-pixmaps="-3"/>
    <view custom-view-name="MeterView" class="CVuMeter" origin="400, 60" size="10, 0" control-tag="MeterA"
          bitmap="MeterOn" off-bitmap="MeterOff" num-led="0"/>
    <view custom-view-name="Zero InvertedAnalogMeterView_H0_Z99999999999999999999" class="CVuMeter" origin="420, 60"
          size="40, 40" control-tag="MeterB" bitmap="Needle" off-bitmap="MeterOff" num-led="99999999999"/>
    <view custom-view-name="UniversalAPIKnob" class="CAnimKnob" origin="500, 60" size="32, 32" control-tag="Knob"
          bitmap="Strip" height-of-one-image="abc" sub-pixmaps="2147483648"/>

    <view class="CTextLabel" origin="400, 120" size="100, 20" title="not a container" font-color="~ BlackCColor"
          transparent="true">
      <view custom-view-name="Orphan Quillon_DynamicLabel" class="CTextLabel" origin="0, 0" size="50, 20"/>
    </view>

    <view class="CViewContainer" origin="10, 280" size="200, 40" sub-controller="KnobLinkController"
          background-color="~ WhiteCColor">
      <view class="CTextButton" origin="0, 5" size="40, 20" control-tag="LinkSwitch" title="Link"
            kick-style="false"/>
      <view custom-view-name="UniversalAPIKnob" class="CAnimKnob" origin="50, 4" size="32, 32" control-tag="Link1"
            bitmap="Strip" height-of-one-image="32" sub-pixmaps="5"/>
      <view custom-view-name="UniversalAPIKnob" class="CAnimKnob" origin="90, 4" size="32, 32" control-tag="Link2"
            bitmap="Strip" height-of-one-image="32" sub-pixmaps="5"/>
      <view custom-view-name="UniversalAPIKnob" class="CAnimKnob" origin="130, 4" size="32, 32" control-tag="Link3"
            bitmap="Strip" height-of-one-image="32" sub-pixmaps="5"/>
      <view class="UIViewSwitchContainer" origin="165, 0" size="35, 40" template-names="LinkPageA,LinkPageB"
            template-switch-control="VIEW" animation-time="0"/>
    </view>

    <view class="UIViewSwitchContainer" origin="300, 300" size="300, 150" template-names="PageA,PageB"
          template-switch-control="VIEW" animation-time="0"/>
    <view class="COptionMenu" origin="300, 455" size="100, 20" control-tag="VIEW" back-color="~ WhiteCColor"
          font-color="~ BlackCColor"/>
  </template>
  <template name="PageA" class="CViewContainer" size="300, 150" background-color="~ WhiteCColor">
    <view custom-view-name="CustomWaveView" origin="0, 0" size="100, 40"/>
    <view custom-view-name="CustomSpectrumView" origin="0, 50" size="100, 40"/>
    <view custom-view-name="Quillon_DynamicMenu" class="COptionMenu" origin="110, 0" size="80, 20"
          back-color="~ GreyCColor" font-color="~ BlackCColor"/>
    <view custom-view-name="Quillon_DynamicLabel" class="CTextLabel" origin="110, 30" size="120, 20"
          text-alignment="left" back-color="~ BlackCColor" font-color="~ WhiteCColor" title="-"/>
    <view custom-view-name="CustomKnobView" class="CAnimKnob" origin="200, 60" size="32, 32" control-tag="ImageKnob"
          bitmap="Strip" height-of-one-image="32" sub-pixmaps="5"/>
  </template>
  <template name="LinkPageA" class="CViewContainer" size="35, 40" background-color="~ WhiteCColor">
    <view custom-view-name="UniversalAPIKnob" class="CAnimKnob" origin="0, 4" size="32, 32" control-tag="Knob"
          bitmap="Strip" height-of-one-image="32" sub-pixmaps="5"/>
  </template>
  <template name="LinkPageB" class="CViewContainer" size="35, 40" background-color="~ BlackCColor"/>
  <template name="PageB" class="CViewContainer" size="300, 150" background-color="~ WhiteCColor">
    <view class="CTextLabel" origin="10, 10" size="100, 20" title="Page B" font-color="~ BlackCColor"
          transparent="true"/>
    <view custom-view-name="CustomWaveView" origin="10, 40" size="-20, 40"/>
    <view class="CTextLabel" origin="10, 100" size="100, 20" title="holds a label" font-color="~ BlackCColor"
          transparent="true">
      <view custom-view-name="Second orphan Quillon_DynamicLabel" class="CTextLabel" origin="0, 0" size="50, 20"/>
    </view>
  </template>
"""


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else "CustomViewFactoryTest.uidesc"
    with open(out, "w", encoding="ascii", newline="\n") as f:
        f.write('<?xml version="1.0" encoding="UTF-8"?>\n<vstgui-ui-description version="1">\n  <bitmaps>\n')
        f.write(bitmap("Strip", png(32, 160, strip_pixel)))
        f.write(bitmap("Kick", png(30, 60, halves(60, (120, 10, 10, 255), (250, 150, 20, 255)))))
        f.write(bitmap("SliderBack", png(100, 100, flat((20, 90, 40, 255)))))
        f.write(bitmap("SliderHandle", png(10, 10, flat((250, 250, 250, 255)))))
        f.write(bitmap("MeterOn", png(10, 100, flat((90, 230, 90, 255)))))
        f.write(bitmap("MeterOff", png(10, 100, flat((50, 50, 50, 255)))))
        f.write(bitmap("Needle", png(40, 1240, needle_pixel)))
        f.write(bitmap("Lamp.png", png(30, 60, halves(60, (140, 40, 160, 255), (40, 220, 220, 255)))))
        f.write("  </bitmaps>\n")
        f.write(LAYOUT)
        f.write("</vstgui-ui-description>\n")


if __name__ == "__main__":
    main()
