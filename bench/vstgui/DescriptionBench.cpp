// Parsing a GUI description of the editor's size and building its window template: a 96 × 6048
// film strip and two 741 × 679 page pictures as base64 PNG, a page switcher with a page of knobs.

#include "vstgui/lib/platform/offscreen/OffscreenFrame.h"
#include "vstgui/uidescription/IController.h"
#include "vstgui/uidescription/UIDescription.h"

#include "vstgui/lib/platform/IPlatformBitmap.h"
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

using namespace VSTGUI;

namespace
{

/** A picture with enough detail that its PNG is of a realistic size (a flat one would compress to
    almost nothing and flatter the base64 and PNG work). */
std::vector<uint8_t> picture(int width, int height)
{
    // Every pixel is set below; the fixed seed 12345 and a linear congruential step give the same
    // PNG on every run.
    auto image = IPlatformBitmap::createBlank(static_cast<uint32_t>(width), static_cast<uint32_t>(height));
    uint32_t noise = 12345;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
        {
            noise = noise * 1664525u + 1013904223u;
            // Bits 28 to 30 of the state give a grain of 0 to 7, which is added to each channel.
            const uint32_t grain = (noise >> 28) & 7;
            // Red ramps across and green down; & 255 wraps an overflow, e.g. x = width - 1 gives
            // about 254, and a grain of up to 7 wraps it to a low value.
            const uint32_t r = (x * 255 / width + grain) & 255, g = (y * 255 / height + grain) & 255;
            // Blue is a 64-step checker pattern plus grain, at most 70.
            const uint32_t b = ((x ^ y) & 63) + grain;
            image->setPixel(
                static_cast<uint32_t>(x), static_cast<uint32_t>(y),
                CColor(static_cast<uint8_t>(r), static_cast<uint8_t>(g), static_cast<uint8_t>(b), 255));
        }
    return image->encodePNG();
}

std::string base64(const std::vector<uint8_t>& bytes)
{
    static const char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string text;
    // Each group of three bytes forms 24 bits, which become four 6-bit characters.
    for (size_t i = 0; i < bytes.size(); i += 3)
    {
        const uint32_t bits = (uint32_t{bytes[i]} << 16) | (i + 1 < bytes.size() ? bytes[i + 1] << 8 : 0) |
                              (i + 2 < bytes.size() ? bytes[i + 2] : 0);
        text += alphabet[(bits >> 18) & 63];
        text += alphabet[(bits >> 12) & 63];
        // A short last group is padded: one leftover byte gives two characters and "==", two give
        // three characters and "=".
        text += i + 1 < bytes.size() ? alphabet[(bits >> 6) & 63] : '=';
        text += i + 2 < bytes.size() ? alphabet[bits & 63] : '=';
        // True after every 19th group, that is, every 76 characters.
        if ((i / 3) % 19 == 18)
            text += "\n          "; // wrapped as tools write it
    }
    return text;
}

std::string bitmap(const char* name, int width, int height)
{
    // The path names the file name.png; the data element carries the encoded picture.
    return std::string("    <bitmap name=\"") + name + "\" path=\"" + name +
           ".png\"><data encoding=\"base64\">\n          " + base64(picture(width, height)) +
           "\n    </data></bitmap>\n";
}

const std::string& editorDescription()
{
    // Built once and returned by reference, so each iteration parses the same text without
    // painting the pictures again.
    static const std::string xml = []
    {
        std::string knobs;
        // Eight knobs in two rows of four: knob i sits at x 20 + 90·(i mod 4), y 100 + 120·(i div
        // 4), e.g. knob 5 at (110, 220); each uses 63 images of 96 rows, the whole 6048-row Knobs
        // strip.
        for (int i = 0; i < 8; ++i)
            knobs += "      <view class=\"CViewContainer\" origin=\"" + std::to_string(20 + 90 * (i % 4)) +
                     ", " + std::to_string(100 + 120 * (i / 4)) +
                     "\" size=\"104, 105\" transparent=\"true\">\n"
                     "        <view class=\"CAnimKnob\" origin=\"4, 10\" size=\"96, 96\" bitmap=\"Knobs\""
                     " height-of-one-image=\"96\" sub-pixmaps=\"63\" control-tag=\"Knob" +
                     std::to_string(i) +
                     "\"/>\n"
                     "        <view class=\"CTextLabel\" origin=\"15, 0\" size=\"75, 15\" title=\"Gain\""
                     " font=\"~ NormalFontBig\" transparent=\"true\"/>\n      </view>\n";
        std::string tags;
        for (int i = 0; i < 8; ++i)
            tags += "    <control-tag name=\"Knob" + std::to_string(i) + "\" tag=\"" + std::to_string(i) +
                    "\"/>\n";
        // The control tag View (39) is shared by the switch container and the segment button,
        // which pick between Main and About.
        return "<vstgui-ui-description version=\"1\">\n  <bitmaps>\n" + bitmap("Knobs", 96, 6048) +
               bitmap("Page", 741, 679) + bitmap("About", 741, 679) + "  </bitmaps>\n  <control-tags>\n" +
               tags +
               "    <control-tag name=\"View\" tag=\"39\"/>\n  </control-tags>\n"
               "  <custom><attributes name=\"Settings\" KnobAction=\"2\"/></custom>\n"
               "  <template name=\"Editor\" size=\"741, 700\" background-color=\"~ GreyCColor\">\n"
               "    <view class=\"UIViewSwitchContainer\" size=\"741, 679\" template-names=\"Main,About\""
               " template-switch-control=\"View\" animation-time=\"120\"/>\n"
               "    <view class=\"CSegmentButton\" origin=\"220, 680\" size=\"250, 20\" control-tag=\"View\""
               " segment-names=\"Main,About\" max-value=\"1\"/>\n  </template>\n"
               "  <template name=\"Main\" size=\"741, 679\" bitmap=\"Page\">\n" +
               knobs +
               "  </template>\n"
               "  <template name=\"About\" size=\"741, 679\" bitmap=\"About\"/>\n"
               "</vstgui-ui-description>\n";
    }();
    return xml;
}

// Only valueChanged is overridden, and it ignores changes.
class BenchController : public IController
{
public:
    void valueChanged(CControl*) override {}
};

void BM_ParseAndBuildEditor(benchmark::State& state)
{
    const std::string& xml = editorDescription();
    // The window and the controller are made once; each iteration parses a fresh description and
    // builds the editor into the same frame.
    OffscreenFrame window(CRect(0, 0, 741, 700));
    BenchController controller;
    for (auto _ : state)
    {
        auto description = makeOwned<UIDescription>(xml);
        if (!description->parse())
            state.SkipWithError("description did not parse");
        CView* editor = description->createView("Editor", &controller);
        window.frame()->addView(editor); // attaching builds the shown page
        benchmark::DoNotOptimize(editor);
        // Emptying the frame leaves it ready for the next iteration's editor.
        window.frame()->removeAll();
    }
    // Reports the description's size, so the cost can be related to the length of the text.
    state.counters["description_bytes"] = static_cast<double>(xml.size());
}
BENCHMARK(BM_ParseAndBuildEditor)->Unit(benchmark::kMillisecond);

} // namespace
