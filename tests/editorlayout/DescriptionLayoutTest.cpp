// The complete GUI description (pictures embedded by the build), read by our toolkit: it parses,
// each control tag is the id of the core parameter of that name, in the core's order, each picture
// has its size and frame structure at both resolutions, and each page, as built, holds its
// controls, labels and groups at their places.

#include "ControlId.h"
#include "PluginCore.h"

#include "TestEnvironment.h"
#include "vstgui/lib/CBitmap.h"
#include "vstgui/lib/CFontDesc.h"
#include "vstgui/lib/CViewContainer.h"
#include "vstgui/lib/controls/CAnimKnob.h"
#include "vstgui/lib/controls/COnOffButton.h"
#include "vstgui/lib/controls/COptionMenu.h"
#include "vstgui/lib/controls/CSegmentButton.h"
#include "vstgui/lib/controls/CTextLabel.h"
#include "vstgui/lib/platform/IPlatformBitmap.h"
#include "vstgui/lib/platform/PngDecoder.h"
#include "vstgui/uidescription/Base64Decoder.h"
#include "vstgui/uidescription/IController.h"
#include "vstgui/uidescription/UIAttributes.h"
#include "vstgui/uidescription/UIDescription.h"
#include "vstgui/uidescription/UIValueSyntax.h"
#include "vstgui/uidescription/UIViewSwitchContainer.h"

#include <cairo.h>
#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <algorithm>
#include <cstring>
#include <map>
#include <string>
#include <tuple>
#include <vector>

namespace
{

using namespace VSTGUI;

// createView needs a controller; this one ignores every value change, so building a page does
// nothing beyond creating the views.
class NullController : public IController
{
public:
    void valueChanged(CControl*) override {}
};

class DescriptionLayoutTest : public ::testing::Test
{
protected:
    // The description is read and parsed once for the whole suite. parsed stays false if the file
    // cannot be opened or does not parse, and every test then fails in SetUp, naming the path.
    static void SetUpTestSuite()
    {
        description = UIDescription::fromFile(testsupport::TestEnvironment::path("MT_GUI_DESCRIPTION_PATH"));
        parsed = description && description->parse();
    }
    // Drops the suite's reference, so the description is released at the end of the suite rather
    // than during static destruction.
    static void TearDownTestSuite() { description = nullptr; }

    void SetUp() override
    {
        ASSERT_TRUE(parsed) << testsupport::TestEnvironment::path("MT_GUI_DESCRIPTION_PATH");
    }

    static SharedPointer<UIDescription> description;
    static bool parsed;
};

SharedPointer<UIDescription> DescriptionLayoutTest::description;
bool DescriptionLayoutTest::parsed = false;

// ---------------------------------------------------------------------------------------------
// Control tags

// Each enumerator with its name as text, so the name a tag carries is tied to the id by the
// compiler, not by a second copy of the numbers.
#define MT_ID(name)                                                                                          \
    {                                                                                                        \
#name, toId(controlID::name)                                                                         \
    }
// Built once by an immediately called lambda, it maps each enumerator's id to its name, so a tag's
// name can be checked against the id the compiler assigns. If two enumerators shared an id, the
// later entry would win.
const std::map<int32_t, std::string> enumeratorNames = []
{
    const std::pair<const char*, int32_t> table[] = {
        MT_ID(m_dVolume),        MT_ID(m_dTone),          MT_ID(m_dGain),           MT_ID(m_uGuitarType),
        MT_ID(m_uInputChannel),  MT_ID(m_dTrim),          MT_ID(m_uLS1GCondOFFON),  MT_ID(m_dLS1GCTh),
        MT_ID(m_dLS1CompConst),  MT_ID(m_dLS1TubeGain),   MT_ID(m_dLS1OffsetBoost), MT_ID(m_dLS1GridLPFc),
        MT_ID(m_dLS1MakeupGain), MT_ID(m_dLS1Push),       MT_ID(m_uLS2GCondOFFON),  MT_ID(m_dLS2GCTh),
        MT_ID(m_dLS2CompConst),  MT_ID(m_dLS2TubeGain),   MT_ID(m_dLS2OffsetBoost), MT_ID(m_dLS2GridLPFc),
        MT_ID(m_dLS2MakeupGain), MT_ID(m_dLS2Push),       MT_ID(m_uS3GCondOFFON),   MT_ID(m_dLS3GCTh),
        MT_ID(m_dLS3CompConst),  MT_ID(m_dLS3TubeGain),   MT_ID(m_dLS3OffsetBoost), MT_ID(m_dLS3GridLPFc),
        MT_ID(m_dLS3MakeupGain), MT_ID(m_dLS3Push),       MT_ID(m_uView),           MT_ID(m_uS4GCondOFFON),
        MT_ID(m_dLS4GCTh),       MT_ID(m_dLS4CompConst),  MT_ID(m_dLS4TubeGain),    MT_ID(m_dLS4OffsetBoost),
        MT_ID(m_dLS4GridLPFc),   MT_ID(m_dLS4MakeupGain), MT_ID(m_dLS4Push),        MT_ID(m_uOutputChannel),
        MT_ID(m_uPowerOnOff),    MT_ID(m_dVolumeR),       MT_ID(m_dToneR),          MT_ID(m_dGainR),
        MT_ID(m_dTrimR)};
    std::map<int32_t, std::string> names;
    for (const auto& [name, id] : table)
        names[id] = name;
    return names;
}();
#undef MT_ID

// Reads the XML directly with pugixml because the order of the control-tag elements in the file is
// under test. If loading fails, the expectation is recorded and an empty list comes back, which
// then fails the size check.
std::vector<std::string> controlTagNamesInOrder()
{
    pugi::xml_document document;
    EXPECT_TRUE(document.load_file(testsupport::TestEnvironment::path("MT_GUI_DESCRIPTION_PATH").c_str()));
    std::vector<std::string> names;
    for (const auto tag :
         document.child("vstgui-ui-description").child("control-tags").children("control-tag"))
        names.emplace_back(tag.attribute("name").value());
    return names;
}

TEST_F(DescriptionLayoutTest, ControlTagsAreTheCoreParametersInTheirOrderThenTheEditorTags)
{
    PluginCore core;
    const auto parameters = core.copyParameterList(false);
    const auto names = controlTagNamesInOrder();
    // There are 46 core parameters but 50 tags. The first 45 parameters each have a controlID::
    // tag at the same position, and the five editor tags follow (45 + 5 = 50). The 46th parameter
    // shares the number of the last editor tag instead of having a tag of its own.
    ASSERT_EQ(parameters.size(), 46u);
    ASSERT_EQ(names.size(), 50u);

    for (std::size_t i = 0; i < 45; ++i)
    {
        const int32_t id = parameters[i]->id;
        ASSERT_TRUE(enumeratorNames.count(id)) << "parameter " << parameters[i]->name;
        EXPECT_EQ(names[i], "controlID::" + enumeratorNames.at(id)) << "position " << i;
        // Each name must also resolve through the parsed description to the same id, not only
        // appear in the file.
        EXPECT_EQ(description->lookupControlTag(names[i].c_str()), id) << names[i];
    }
    // Editor tags are checked by fixed name, number and position after the parameter tags.
    const std::pair<const char*, int32_t> editorTags[] = {{"XY_TRACKPAD", 131073},
                                                          {"VECTOR_JOYSTICK", 131074},
                                                          {"PRESET_NAME", 131075},
                                                          {"WRITE_PRESET_FILE", 131076},
                                                          {"SCALE_GUI_SIZE", 131077}};
    for (std::size_t i = 0; i < 5; ++i)
    {
        EXPECT_EQ(names[45 + i], editorTags[i].first);
        EXPECT_EQ(description->lookupControlTag(editorTags[i].first), editorTags[i].second);
    }
    // The size menu reaches the core's last parameter through the editor tag of the same number.
    EXPECT_EQ(parameters[45]->id, description->lookupControlTag("SCALE_GUI_SIZE"));
}

TEST_F(DescriptionLayoutTest, SettingsColoursAndGradients)
{
    const UIAttributes* settings = description->getCustomAttributes("Settings");
    ASSERT_NE(settings, nullptr);
    int32_t knobAction = -1;
    EXPECT_TRUE(settings->getIntegerAttribute("KnobAction", knobAction));
    EXPECT_EQ(knobAction, 2);

    // Each grey must be opaque, with equal red, green and blue at its level, and a gradient of the
    // same name must also exist.
    const std::tuple<const char*, uint8_t> greys[] = {{"kLightGreyCColor", 200}, {"kDarkGreyCColor", 100}};
    for (const auto& [name, level] : greys)
    {
        CColor colour;
        ASSERT_TRUE(description->getColor(name, colour)) << name;
        EXPECT_EQ(colour, CColor(level, level, level, 255)) << name;
        EXPECT_NE(description->getGradient(name), nullptr) << name;
    }
}

// ---------------------------------------------------------------------------------------------
// Pictures

uint32_t transparentPixelsMissing(IPlatformBitmap& bitmap)
{
    // Returns the count of pixels with non-zero alpha, so 0 means fully see-through. If the bitmap
    // cannot be encoded to PNG, the all-ones value is returned instead, so an expectation of 0
    // fails.
    if (bitmap.encodePNG().empty())
        return ~0u;
    const CPoint size = bitmap.getPixelSize();
    uint32_t opaque = 0;
    for (uint32_t y = 0; y < static_cast<uint32_t>(size.y); ++y)
        for (uint32_t x = 0; x < static_cast<uint32_t>(size.x); ++x)
            if (bitmap.getPixel(x, y).alpha != 0)
                ++opaque;
    return opaque;
}

TEST_F(DescriptionLayoutTest, EveryPictureHasItsSizeAtBothResolutions)
{
    // Sizes are in points, and the scale-2 bitmap must have twice as many pixels in each
    // direction. Knobs is 96 wide and 6048 = 63 x 96 high, one strip of the 63 frames the knob
    // checks below expect.
    const std::tuple<const char*, int, int> table[] = {
        {"Knobs", 96, 6048},
        {"Red", 32, 64},
        {"Transparent_Pedal_Switch", 290, 428},
        {"Marrowtone_Container_Power", 741, 679},
        {"Marrowtone_About_Power", 741, 679},
        {"Marrowtone_Page_Strip", 741, 21},
    };
    for (const auto& [name, width, height] : table)
    {
        SCOPED_TRACE(name);
        CBitmap* bitmap = description->getBitmap(name);
        ASSERT_NE(bitmap, nullptr);
        EXPECT_EQ(bitmap->getWidth(), width);
        EXPECT_EQ(bitmap->getHeight(), height);
        // Exactly two platform bitmaps, one per resolution; the one chosen for scale 2 must report
        // a scale factor of 2.
        ASSERT_EQ(bitmap->getNumPlatformBitmaps(), 2u);
        const auto normal = bitmap->getBestPlatformBitmapForScaleFactor(1.0);
        const auto sharp = bitmap->getBestPlatformBitmapForScaleFactor(2.0);
        ASSERT_TRUE(normal && sharp);
        EXPECT_EQ(normal->getPixelSize(), CPoint(width, height));
        EXPECT_EQ(sharp->getPixelSize(), CPoint(2 * width, 2 * height));
        EXPECT_EQ(sharp->getScaleFactor(), 2.0);
        // The embedded data decodes, not only its header.
        EXPECT_FALSE(normal->encodePNG().empty()) << "decodes";
        EXPECT_FALSE(sharp->encodePNG().empty()) << "decodes";
    }
    // Both frames of the pedal switch are see-through at both resolutions.
    CBitmap* pedal = description->getBitmap("Transparent_Pedal_Switch");
    EXPECT_EQ(transparentPixelsMissing(*pedal->getBestPlatformBitmapForScaleFactor(1.0)), 0u);
    EXPECT_EQ(transparentPixelsMissing(*pedal->getBestPlatformBitmapForScaleFactor(2.0)), 0u);
}

// Every picture the description embeds, read by our PNG reader straight into image rows, is
// bit for bit what cairo's own PNG reader makes of it (premultiplied ARGB32); and our reader reads
// each one itself rather than leaving it to cairo's.
TEST_F(DescriptionLayoutTest, EveryPictureDecodesToCairosPixelsBitForBit)
{
    // The test reads the raw bitmap data from the XML itself, so it covers every picture the file
    // holds, not only those looked up by name.
    pugi::xml_document document;
    ASSERT_TRUE(document.load_file(testsupport::TestEnvironment::path("MT_GUI_DESCRIPTION_PATH").c_str()));
    int pictures = 0;
    for (const auto bitmap : document.child("vstgui-ui-description").child("bitmaps").children("bitmap"))
    {
        const std::string name = bitmap.attribute("name").value();
        SCOPED_TRACE(name);
        // The element's text goes through compactText before Base64 decoding, and the result must
        // be a non-empty PNG byte string.
        const auto png = Base64Decoder::decode(UIValueSyntax::compactText(bitmap.child_value("data")));
        ASSERT_TRUE(png && !png->empty());
        // Cursor lets cairo's read callback consume the PNG from memory; at counts how many bytes
        // have been handed out.
        struct Cursor
        {
            const std::vector<std::uint8_t>& bytes;
            std::size_t at = 0;
        } cursor{*png};
        cairo_surface_t* reference = cairo_image_surface_create_from_png_stream(
            [](void* closure, unsigned char* out, unsigned int length)
            {
                auto* c = static_cast<Cursor*>(closure);
                // at never exceeds the size, so the remaining count cannot wrap. A request larger
                // than what is left ends the read with an error, which the status check below
                // reports.
                if (c->bytes.size() - c->at < length)
                    return CAIRO_STATUS_READ_ERROR;
                std::memcpy(out, c->bytes.data() + c->at, length);
                c->at += length;
                return CAIRO_STATUS_SUCCESS;
            },
            &cursor);
        ASSERT_EQ(cairo_surface_status(reference), CAIRO_STATUS_SUCCESS);
        EXPECT_EQ(cairo_image_surface_get_format(reference), CAIRO_FORMAT_ARGB32);
        const auto width = static_cast<std::uint32_t>(cairo_image_surface_get_width(reference));
        const auto height = static_cast<std::uint32_t>(cairo_image_surface_get_height(reference));
        const auto stride = static_cast<std::size_t>(cairo_image_surface_get_stride(reference));
        // Both images are compared with one stride, so cairo's rows must carry no padding: exactly
        // 4 bytes per pixel.
        ASSERT_EQ(stride, 4 * std::size_t{width});
        // PngDecoder::decode writes into this buffer, and the row comparison assumes it lays rows
        // out at the same 4 x width stride.
        std::vector<std::uint8_t> rows(PngDecoder::bufferSize(width, height), 0);
        EXPECT_TRUE(PngDecoder::decode(png->data(), png->size(), width, height, rows.data()));
        // Flushing is required before reading cairo's pixel data directly.
        cairo_surface_flush(reference);
        const std::uint8_t* expected = cairo_image_surface_get_data(reference);
        std::uint32_t rowsDifferent = 0;
        // Counting differing rows instead of stopping at the first gives one message per picture,
        // with its size.
        for (std::uint32_t y = 0; y < height; ++y)
            if (std::memcmp(rows.data() + y * stride, expected + y * stride, 4 * width) != 0)
                ++rowsDifferent;
        EXPECT_EQ(rowsDifferent, 0u) << width << " x " << height;
        cairo_surface_destroy(reference);
        ++pictures;
    }
    EXPECT_EQ(pictures, 12); // six pictures, each at both resolutions
}

// ---------------------------------------------------------------------------------------------
// Pages

// One view of a built page, in page coordinates.
struct Placed
{
    std::string kind; // "knob", "switch", "menu", "label", "group"
    int x, y, w, h;
    int32_t tag;      // controls; -1 otherwise
    std::string text; // label title, or the control's picture name
    // Orders by kind first, then position, so two lists of the same views compare equal after
    // sorting, whatever order the page built them in.
    bool operator<(const Placed& o) const
    {
        return std::tie(kind, y, x, w, h, tag, text) < std::tie(o.kind, o.y, o.x, o.w, o.h, o.tag, o.text);
    }
    bool operator==(const Placed& o) const = default;
};

std::ostream& operator<<(std::ostream& out, const Placed& p)
{
    return out << p.kind << " " << p.x << "," << p.y << " " << p.w << "x" << p.h << " tag " << p.tag << " \""
               << p.text << "\"";
}

// Identifies the picture by pointer identity against the three bitmaps controls use. "?" marks an
// unknown picture and the empty string marks no picture, so a wrong background shows in the
// failure output.
std::string pictureName(const UIDescription& description, CBitmap* bitmap)
{
    for (const char* name : {"Knobs", "Red", "Transparent_Pedal_Switch"})
        if (bitmap && description.getBitmap(name) == bitmap)
            return name;
    return bitmap ? "?" : "";
}

// Walks a page depth first, turning each child into a Placed in page coordinates. A group's
// children get the group's page position as their offset, so offsets add up through nesting.
void collect(const UIDescription& description, const CViewContainer& container, CPoint offset,
             std::vector<Placed>& out)
{
    for (const auto& child : container.getChildren())
    {
        const CRect r = child->getViewSize();
        Placed p{"",
                 static_cast<int>(r.left + offset.x),
                 static_cast<int>(r.top + offset.y),
                 static_cast<int>(r.getWidth()),
                 static_cast<int>(r.getHeight()),
                 -1,
                 ""};
        // Every knob must use 63 frames of 96 pixels and turn through 270 degrees starting at 135;
        // failures print the view.
        if (auto* knob = dynamic_cast<CAnimKnob*>(child.get()))
        {
            p.kind = "knob";
            p.tag = knob->getTag();
            p.text = pictureName(description, knob->getBackground());
            EXPECT_EQ(knob->getNumSubPixmaps(), 63) << p;
            EXPECT_EQ(knob->getHeightOfOneImage(), 96) << p;
            EXPECT_FLOAT_EQ(knob->getStartAngle(), 135.f) << p;
            EXPECT_FLOAT_EQ(knob->getRangeAngle(), 270.f) << p;
        }
        else if (auto* button = dynamic_cast<COnOffButton*>(child.get()))
        {
            p.kind = "switch";
            p.tag = button->getTag();
            p.text = pictureName(description, button->getBackground());
        }
        else if (auto* menu = dynamic_cast<COptionMenu*>(child.get()))
        {
            p.kind = "menu";
            p.tag = menu->getTag();
        }
        else if (auto* label = dynamic_cast<CTextLabel*>(child.get()))
        {
            p.kind = "label";
            p.text = label->getText();
            // The font size is appended as " @N", so a label with the right text but the wrong
            // size still differs.
            if (label->getFont())
                p.text += " @" + std::to_string(static_cast<int>(label->getFont()->getSize()));
            // Labels and groups must be transparent so the page background shows through.
            EXPECT_TRUE(label->getTransparency()) << p;
        }
        else if (auto* group = dynamic_cast<CViewContainer*>(child.get()))
        {
            p.kind = "group";
            EXPECT_TRUE(group->getTransparency()) << p;
            // The group is pushed after its children; the order does not matter because both lists
            // are sorted before the comparison.
            collect(description, *group, CPoint(p.x, p.y), out);
        }
        else
            p.kind = "other";
        out.push_back(p);
    }
}

// Main and MainR share this layout and differ only in the four knob tags and the channel label
// passed in; the lamp entries repeat the ones expectedPage uses for the other pages.
std::vector<Placed> channelPage(int32_t trim, int32_t gain, int32_t tone, int32_t volume, Placed channel)
{
    return {
        {"group", 225, 93, 104, 105, -1, ""},
        {"knob", 230, 105, 96, 96, trim, "Knobs"},
        {"label", 240, 95, 75, 15, -1, "Input @14"},
        {"group", 390, 95, 104, 105, -1, ""},
        {"knob", 395, 107, 96, 96, gain, "Knobs"},
        {"label", 405, 97, 75, 15, -1, "Gain @14"},
        {"group", 225, 215, 104, 105, -1, ""},
        {"knob", 230, 227, 96, 96, tone, "Knobs"},
        {"label", 240, 217, 75, 15, -1, "Tone @14"},
        {"group", 395, 215, 104, 105, -1, ""},
        {"knob", 400, 227, 96, 96, volume, "Knobs"},
        {"label", 410, 217, 75, 15, -1, "Volume @14"},
        {"group", 216, 370, 300, 232, -1, ""},
        {"switch", 221, 375, 290, 214, 50, "Transparent_Pedal_Switch"},
        {"group", 330, 60, 75, 53, -1, ""},
        {"switch", 353, 62, 32, 32, 50, "Red"},
        {"label", 330, 96, 75, 15, -1, "On/Off @12"},
        channel,
    };
}

std::vector<Placed> expectedPage(const std::string& name)
{
    // Options and About start from this lamp group.
    const Placed lamp[] = {{"group", 330, 60, 75, 53, -1, ""},
                           {"switch", 353, 62, 32, 32, 50, "Red"},
                           {"label", 330, 96, 75, 15, -1, "On/Off @12"}};
    if (name == "Main")
        return channelPage(9, 4, 1, 0, {"label", 200, 75, 20, 16, -1, "L @18"});
    if (name == "MainR")
        return channelPage(69, 64, 61, 60, {"label", 500, 70, 20, 16, -1, "R @18"});
    std::vector<Placed> page{std::begin(lamp), std::end(lamp)};
    if (name == "Options")
    {
        // Options adds four label and menu rows 40 pixels apart, plus its own pedal position; the
        // menu tags are checked as plain numbers.
        const std::vector<Placed> options{{"label", 195, 125, 100, 16, -1, "Options @18"},
                                          {"label", 225, 170, 100, 16, -1, "GUI Size @14"},
                                          {"menu", 340, 170, 60, 20, 131077, ""},
                                          {"label", 225, 210, 100, 16, -1, "Guitar Type @14"},
                                          {"menu", 340, 210, 60, 20, 7, ""},
                                          {"label", 225, 250, 100, 16, -1, "Input @14"},
                                          {"menu", 340, 250, 60, 20, 8, ""},
                                          {"label", 220, 290, 114, 16, -1, "Output @14"},
                                          {"menu", 340, 290, 60, 20, 49, ""},
                                          {"group", 215, 365, 300, 232, -1, ""},
                                          {"switch", 220, 375, 290, 214, 50, "Transparent_Pedal_Switch"}};
        page.insert(page.end(), options.begin(), options.end());
    }
    else
    {
        // About holds only the lamp and the pedal; its pedal switch sits 5 pixels higher than on
        // Options (370 against 375).
        page.push_back({"group", 215, 365, 300, 232, -1, ""});
        page.push_back({"switch", 220, 370, 290, 214, 50, "Transparent_Pedal_Switch"});
    }
    return page;
}

TEST_F(DescriptionLayoutTest, EachPageHoldsItsControlsAtTheirPlaces)
{
    const std::pair<const char*, const char*> pages[] = {{"Main", "Marrowtone_Container_Power"},
                                                         {"MainR", "Marrowtone_Container_Power"},
                                                         {"Options", "Marrowtone_Container_Power"},
                                                         {"About", "Marrowtone_About_Power"}};
    NullController controller;
    for (const auto& [name, background] : pages)
    {
        SCOPED_TRACE(name);
        // Each page is built from its template, and its size, background bitmap and opacity are
        // checked before its children.
        CView* view = description->createView(name, &controller);
        ASSERT_NE(view, nullptr);
        auto* page = dynamic_cast<CViewContainer*>(view);
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->getViewSize(), CRect(0, 0, 741, 679));
        EXPECT_EQ(page->getBackground(), description->getBitmap(background));
        EXPECT_FALSE(page->getTransparency());

        std::vector<Placed> found;
        collect(*description, *page, CPoint(0, 0), found);
        std::vector<Placed> expected = expectedPage(name);
        // Sorting both lists makes the comparison ignore build order while still counting
        // duplicates.
        std::sort(found.begin(), found.end());
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(found, expected);
        // forget releases the view that createView returned.
        view->forget();
    }
}

TEST_F(DescriptionLayoutTest, EditorWindowHoldsThePageSwitcherAndThePageButtons)
{
    CPoint size;
    // The Editor template is 741 x 700: the 679-pixel page area plus the 21-pixel band below it.
    ASSERT_TRUE(description->getTemplateSize("Editor", size));
    EXPECT_EQ(size, CPoint(741, 700));

    NullController controller;
    CView* view = description->createView("Editor", &controller);
    ASSERT_NE(view, nullptr);
    auto* editor = dynamic_cast<CViewContainer*>(view);
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->getViewSize(), CRect(0, 0, 741, 700));
    // Exactly three children, in this order: the page switcher, the band and the page buttons; the
    // indices below rely on that order.
    ASSERT_EQ(editor->getNbViews(), 3u);

    auto* switcher = dynamic_cast<UIViewSwitchContainer*>(editor->getView(0));
    ASSERT_NE(switcher, nullptr);
    EXPECT_EQ(switcher->getViewSize(), CRect(0, 0, 741, 679));
    EXPECT_EQ(switcher->getTemplateNames(), (std::vector<std::string>{"Main", "MainR", "Options", "About"}));
    // The switcher and the buttons share the m_uView tag, with four templates and four segments
    // whose range is 0 to 3, so segment i lines up with template i.
    EXPECT_EQ(switcher->getSwitchControlTag(), toId(controlID::m_uView));
    EXPECT_EQ(switcher->getAnimationTime(), 120u);

    // The band under the page, drawn whole, holds the page buttons clear of the window's edge.
    auto* band = dynamic_cast<CViewContainer*>(editor->getView(1));
    ASSERT_NE(band, nullptr);
    EXPECT_EQ(band->getViewSize(), CRect(0, 679, 741, 700));
    ASSERT_NE(band->getBackground(), nullptr);
    // The band's background is 741 x 21, the same size as the page strip picture checked earlier.
    EXPECT_EQ(band->getBackground()->getSize(), CPoint(741, 21));
    auto* buttons = dynamic_cast<CSegmentButton*>(editor->getView(2));
    ASSERT_NE(buttons, nullptr);
    EXPECT_EQ(buttons->getViewSize(), CRect(220, 681, 470, 698));
    EXPECT_EQ(buttons->getTag(), toId(controlID::m_uView));
    std::vector<std::string> segments;
    for (const auto& segment : buttons->getSegments())
        segments.emplace_back(segment.name);
    EXPECT_EQ(segments, (std::vector<std::string>{"Left", "Right", "Options", "About"}));
    EXPECT_EQ(buttons->getMin(), 0.f);
    EXPECT_EQ(buttons->getMax(), 3.f);
    view->forget();
}

} // namespace
