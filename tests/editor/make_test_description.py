#!/usr/bin/env python3
"""Writes EditorTest.uidesc: the small GUI description the editor tests build.

Its images are flat colour blocks, so a test can tell a control's state from one pixel:
- "Switch": 40 x 80, upper half (off) dark blue, lower half (on) yellow;
- "Strip": 48 x 528, 11 frames of 48 x 48, frame i filled with grey level 20 + 20 * i.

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


def switch_pixel(x, y):
    return (20, 30, 140, 255) if y < 40 else (250, 230, 20, 255)


def strip_pixel(x, y):
    level = 20 + 20 * (y // 48)
    return (level, level, level, 255)


def bitmap(name, data):
    text = base64.b64encode(data).decode("ascii")
    wrapped = "\n".join(text[i:i + 96] for i in range(0, len(text), 96))
    return f'    <bitmap name="{name}" path="{name}.png">\n      <data encoding="base64">\n{wrapped}\n      </data>\n    </bitmap>\n'


LAYOUT = """  <control-tags>
    <control-tag name="controlID::m_dVolume" tag="0"/>
    <control-tag name="controlID::m_dGain" tag="4"/>
    <control-tag name="controlID::m_uPowerOnOff" tag="50"/>
    <control-tag name="VECTOR_JOYSTICK" tag="131074"/>
    <control-tag name="WRITE_PRESET_FILE" tag="131076"/>
    <control-tag name="SCALE_GUI_SIZE" tag="131077"/>
  </control-tags>
  <custom>
    <attributes name="Settings" KnobAction="2"/>
  </custom>
  <template name="Editor" class="CViewContainer" size="741, 700" minSize="741, 700" maxSize="741, 700"
            background-color="~ GreyCColor" background-color-draw-style="filled and stroked">
    <view class="COnOffButton" origin="20, 20" size="40, 40" control-tag="controlID::m_uPowerOnOff" bitmap="Switch"
          min-value="0" max-value="1" default-value="0"/>
    <view class="COnOffButton" origin="80, 20" size="40, 40" control-tag="controlID::m_uPowerOnOff" bitmap="Switch"
          min-value="0" max-value="1" default-value="0"/>
    <view class="CAnimKnob" origin="20, 100" size="48, 48" control-tag="controlID::m_dGain" bitmap="Strip"
          height-of-one-image="48" sub-pixmaps="11" min-value="0" max-value="1" default-value="0.5"/>
    <view class="CAnimKnob" origin="80, 100" size="48, 48" control-tag="controlID::m_dGain" bitmap="Strip"
          height-of-one-image="48" sub-pixmaps="11" min-value="0" max-value="1" default-value="0.5"/>
    <view class="COptionMenu" origin="20, 200" size="100, 20" control-tag="SCALE_GUI_SIZE" back-color="~ GreyCColor"
          font="~ NormalFont" font-color="~ BlackCColor" frame-color="~ BlackCColor" style-round-rect="true"/>
    <view class="CTextEdit" origin="20, 240" size="100, 20" control-tag="controlID::m_dVolume"
          font="~ NormalFont" font-color="~ WhiteCColor" back-color="~ BlackCColor"/>
    <view class="CKickButton" origin="20, 280" size="40, 40" control-tag="WRITE_PRESET_FILE" bitmap="Switch"
          height-of-one-image="40"/>
    <view class="COnOffButton" origin="80, 280" size="40, 40" control-tag="VECTOR_JOYSTICK" bitmap="Switch"/>
    <view class="CTextLabel" origin="200, 20" size="300, 20" title="Editor test" custom-view-name="UnitsLabel"
          font="~ NormalFontBig" font-color="~ WhiteCColor" transparent="true"/>
  </template>
"""


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else "EditorTest.uidesc"
    with open(out, "w", encoding="ascii", newline="\n") as f:
        f.write('<?xml version="1.0" encoding="UTF-8"?>\n<vstgui-ui-description version="1">\n  <bitmaps>\n')
        f.write(bitmap("Switch", png(40, 80, switch_pixel)))
        f.write(bitmap("Strip", png(48, 528, strip_pixel)))
        f.write("  </bitmaps>\n")
        f.write(LAYOUT)
        f.write("</vstgui-ui-description>\n")


if __name__ == "__main__":
    main()
