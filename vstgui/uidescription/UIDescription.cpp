/*
 * Loads a GUI description from XML text and builds view trees from its templates. parse reads the
 * text once into maps of pictures, colours, fonts, gradients, control tags, variables, custom
 * blocks and templates, keeping the first entry of each name, and then adds the built-in colours
 * and fonts. Pictures are only located while parsing; bitmap checks a picture's PNG header and
 * makes a lazily decoded bitmap the first time it is asked for. createView builds a template
 * through buildElement, which resolves template references, sub-controllers and controller hooks
 * within depth and count limits, using build state that nested requests save and restore.
 */
#include "vstgui/uidescription/UIDescription.h"

#include "vstgui/lib/CBitmap.h"
#include "vstgui/lib/CColor.h"
#include "vstgui/lib/CFontDesc.h"
#include "vstgui/lib/CGradient.h"
#include "vstgui/lib/CView.h"
#include "vstgui/lib/CViewContainer.h"
#include "vstgui/uidescription/Base64Decoder.h"
#include "vstgui/uidescription/IController.h"
#include "vstgui/uidescription/PngImageHeader.h"
#include "vstgui/uidescription/TagExpression.h"
#include "vstgui/uidescription/UIAttributes.h"
#include "vstgui/uidescription/UIDescriptionLimits.h"
#include "vstgui/uidescription/UIValueSyntax.h"
#include "vstgui/uidescription/UIViewFactory.h"
#include "vstgui/uidescription/UIViewSwitchContainer.h"

#include "vstgui/uidescription/XmlDocument.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>

namespace VSTGUI
{
namespace
{

using NameMap = std::less<>;

// Records where a picture's base64 text lies and the scale it is drawn at. hasData is false when
// the element has no base64 data child or its lasting-text reference is out of range, and then no
// bitmap is made.
struct BitmapEntry
{
    std::string_view data; // base64 text in the description's text (may hold white space)
    // Comes from a scale-factor attribute between 0.5 and 4, is 2 for a double-resolution name or
    // path, and is otherwise 1.
    double scaleFactor = 1.;
    bool hasData = false;
};

// Holds a variable's text as written and, for number variables whose text parses as a double, its
// value. var. references in tag expressions see only the number.
struct Variable
{
    std::optional<double> number;
    std::string text;
};

// node points into the parsed document, so a template is usable only while that document is held.
// attributes are the root element's attributes after variable substitution.
struct Template
{
    const XmlElement* node;
    UIAttributes attributes;
};

/** A resource name's base when it names a double-resolution rendering ("Knob#2x", "Knob_2x",
    also before an extension: "Knob#2x.png"). */
std::optional<std::string> doubleResolutionBase(std::string_view name)
{
    // Only the last extension is dropped, so "Knob#2x.png" gives the stem "Knob#2x" and the base
    // "Knob". "#2x.png" gives nothing, because the stem must be longer than the suffix.
    auto stem = name;
    if (const auto dot = stem.rfind('.'); dot != std::string_view::npos)
        stem = stem.substr(0, dot);
    for (const std::string_view suffix : {"#2x", "_2x"})
        if (stem.size() > suffix.size() && stem.ends_with(suffix))
            return std::string(stem.substr(0, stem.size() - suffix.size()));
    return std::nullopt;
}

/** A picture of the description, refused when its text is no PNG or declares a size beyond the
    limits. Only the header is read now; the text is turned into PNG bytes, and those into pixels,
    when the picture is first drawn (and again when it is needed at another scale), so pictures
    that are never drawn cost nothing but their text. `owner` keeps the text alive. */
PlatformBitmapPtr lazyPicture(const BitmapEntry& entry, double scaleFactor,
                              const std::shared_ptr<const void>& owner)
{
    // Without base64 data there is no picture, and bitmap caches that null as well.
    if (!entry.hasData)
        return nullptr;
    // The header chunk lies in the first 33 bytes: 44 characters of base64.
    std::string start;
    // Slices of 64 characters are compacted and appended until 44 characters are gathered, so a
    // large picture is not compacted whole just to read its header.
    for (std::size_t i = 0; i < entry.data.size() && start.size() < 44; i += 64)
        start += UIValueSyntax::compactText(entry.data.substr(i, 64));
    if (start.size() < 44)
        return nullptr;
    // Exactly 44 characters form 11 whole groups, so decode accepts them and yields 33 bytes.
    start.resize(44);
    const auto head = Base64Decoder::decode(start);
    const auto header = head ? PngImageHeader::read(head->data(), head->size()) : std::nullopt;
    // The pixel count is taken in 64 bits, so two large sides cannot wrap around before the
    // comparison.
    if (!header || header->width > UIDescriptionLimits::maxBitmapSide ||
        header->height > UIDescriptionLimits::maxBitmapSide ||
        std::uint64_t{header->width} * header->height > UIDescriptionLimits::maxBitmapPixels)
        return nullptr;
    // The lambda holds owner, which keeps the source and document that the text may point into
    // alive. Each time the lambda runs it compacts and decodes the whole text, and a failed decode
    // yields an empty byte vector.
    const std::string_view text = entry.data;
    auto picture =
        IPlatformBitmap::createLazy(header->width, header->height, scaleFactor,
                                    [owner, text]
                                    {
                                        auto bytes = Base64Decoder::decode(UIValueSyntax::compactText(text));
                                        return bytes ? std::move(*bytes) : std::vector<std::uint8_t>();
                                    });
    // createLazy may still produce an empty bitmap, which counts here as no picture.
    if (picture->isEmpty())
        return nullptr;
    return picture;
}

/** `text` without the contents of its <data> elements: each is replaced by "@<offset>,<length>",
    the place of the contents in `text`. Only for text this code itself hands in (the library's own
    description), whose data elements hold nothing but base64 text. */
std::string withoutPictureData(std::string_view text)
{
    std::string copy;
    std::size_t at = 0;
    // With "<data>QUJD</data>", tagEnd is 5 and close is 10, so the copy becomes "<data>@6,4" and
    // scanning resumes at "</data>". That closing tag is copied on a later pass, giving
    // "<data>@6,4</data>".
    for (;;)
    {
        const std::size_t open = text.find("<data", at);
        // open + 5 must lie inside the text so that the character after "<data" can be read.
        if (open == std::string_view::npos || open + 5 >= text.size())
            break;
        const char next = text[open + 5];
        const std::size_t tagEnd = text.find('>', open);
        if (tagEnd == std::string_view::npos)
            break;
        // Elements whose names only begin with "data", such as "<database", and self-closing data
        // elements are copied unchanged.
        if ((next != ' ' && next != '\t' && next != '\n' && next != '\r' && next != '>') ||
            text[tagEnd - 1] == '/')
        {
            copy.append(text.substr(at, tagEnd + 1 - at));
            at = tagEnd + 1;
            continue;
        }
        const std::size_t close = text.find("</data>", tagEnd);
        // An unclosed data element ends the scan, and the rest of the text is copied as it is.
        if (close == std::string_view::npos)
            break;
        copy.append(text.substr(at, tagEnd + 1 - at));
        // The offsets refer to the original text, which readBitmap later slices as the lasting
        // text.
        copy += '@' + std::to_string(tagEnd + 1) + ',' + std::to_string(close - tagEnd - 1);
        at = close;
    }
    copy.append(text.substr(at));
    return copy;
}

// parse adds these built-in colours only where the document defines no colour of the same name.
const std::pair<const char*, CColor> builtInColors[] = {
    {"~ BlackCColor", kBlackCColor},     {"~ WhiteCColor", kWhiteCColor},
    {"~ GreyCColor", kGreyCColor},       {"~ RedCColor", kRedCColor},
    {"~ GreenCColor", kGreenCColor},     {"~ BlueCColor", kBlueCColor},
    {"~ YellowCColor", kYellowCColor},   {"~ CyanCColor", kCyanCColor},
    {"~ MagentaCColor", kMagentaCColor}, {"~ TransparentCColor", kTransparentCColor},
};

} // namespace

struct UIDescription::Impl
{
    // The text; the parser works in it, so it is read once. Pictures keep it alive and read their
    // data from it when they are first drawn.
    std::shared_ptr<std::string> source = std::make_shared<std::string>();
    // The original text of a description made from lasting text, where the pictures' data stays.
    std::string_view lasting;
    // Set by the first Impl::parse, so the text is parsed at most once; loaded holds that parse's
    // answer.
    bool parsed = false;
    bool loaded = false;
    std::shared_ptr<XmlDocument> document;
    // What the pictures' text lies in (the source and, for readers that copy, the document).
    std::shared_ptr<const void> pictureText;

    // Records where each named picture's data lies; bitmap turns an entry into a CBitmap on
    // demand.
    std::map<std::string, BitmapEntry, NameMap> bitmapEntries;
    mutable std::map<std::string, SharedPointer<CBitmap>, NameMap> bitmaps; // made on first request
    std::map<std::string, CColor, NameMap> colors;
    std::map<std::string, SharedPointer<CFontDesc>, NameMap> fonts;
    std::map<std::string, SharedPointer<CGradient>, NameMap> gradients;
    // Tag texts as written, whether an integer, a four-character code or an expression. tagNumber
    // resolves them again on every lookup.
    std::map<std::string, std::string, NameMap> controlTags;
    std::map<std::string, Variable, NameMap> variables;
    std::map<std::string, std::unique_ptr<UIAttributes>, NameMap> customAttributes;
    std::map<std::string, Template, NameMap> templates;
    // Template names in document order, since the map alone would sort them.
    std::vector<std::string> templateOrder;

    // Build state; a build may start another (a controller hook building a template), so each
    // request saves and restores it.
    struct Build
    {
        IController* controller = nullptr;
        int depth = 0;
        std::size_t views = 0;
        std::vector<std::string_view> templates; // being built, for cycles
    };
    // Mutable because building happens in const methods. UIDescription::createView saves and
    // replaces it for each request.
    mutable Build build;
    // Counts the createView requests running inside one another, bounded by maxSwitchPageNesting.
    mutable int buildNesting = 0;
    // Names of the tags whose expressions are being evaluated, innermost last, held as views of
    // controlTags keys.
    mutable std::vector<std::string_view> tagsBeingResolved;

    // Drops every parsed result but leaves source, parsed and lasting, so a cleared description is
    // not parsed again. Bitmaps already handed out keep their own share of the text.
    void clear()
    {
        loaded = false;
        document.reset();
        pictureText.reset();
        bitmapEntries.clear();
        bitmaps.clear();
        colors.clear();
        fonts.clear();
        gradients.clear();
        controlTags.clear();
        variables.clear();
        customAttributes.clear();
        templates.clear();
        templateOrder.clear();
    }

    // Copies an element's attributes with variable substitution, and for duplicate names the first
    // occurrence wins. With a variable "accent" whose text is "#ff8000", background-color="accent"
    // reads "#ff8000", while "accent2" stays as written.
    UIAttributes attributesOf(const XmlElement& node) const
    {
        UIAttributes attributes;
        for (const auto& attribute : node.attributes)
        {
            std::string_view value = attribute.value;
            // An attribute whose whole text names a variable takes the variable's text.
            if (const auto it = variables.find(value); it != variables.end())
                value = it->second.text;
            const std::string name(attribute.name);
            if (!attributes.hasAttribute(name))
                attributes.setAttribute(name, std::string(value));
        }
        return attributes;
    }

    // Every child must carry entryName, otherwise the section fails and with it the whole parse.
    // Entries are read only when first is set; later sections of the same kind are checked but not
    // read.
    bool readSection(const XmlElement& section, std::string_view entryName, bool first,
                     void (Impl::*readEntry)(const XmlElement&))
    {
        for (const auto& child : section.children)
        {
            if (entryName != child.name)
                return false;
            if (first)
                (this->*readEntry)(child);
        }
        return true;
    }

    void readBitmap(const XmlElement& node)
    {
        const std::string name(node.attribute("name"));
        // The first definition of a name wins, and entries without a name are skipped.
        if (name.empty() || bitmapEntries.contains(name))
            return;
        BitmapEntry entry;
        if (const auto* data = node.child("data"))
        {
            if (data->attribute("encoding") == "base64")
            {
                entry.data = data->text;
                entry.hasData = true;
                // A place in the lasting text: "@<offset>,<length>".
                if (!lasting.empty() && entry.data.starts_with('@'))
                {
                    // Only in descriptions made by fromLastingText does data of the form
                    // "@offset,length" stand for a slice of the lasting text, so "@6,4" takes the
                    // four characters from offset 6.
                    const std::size_t comma = entry.data.find(',');
                    const auto offset = UIValueSyntax::leadingInteger(entry.data.substr(1));
                    const auto length = comma == std::string_view::npos
                                            ? std::nullopt
                                            : UIValueSyntax::leadingInteger(entry.data.substr(comma + 1));
                    // Both numbers must be present and non-negative, and the slice must end within
                    // the lasting text; otherwise the entry keeps no data.
                    entry.hasData = offset && length && *offset >= 0 && *length >= 0 &&
                                    static_cast<std::size_t>(*offset) + static_cast<std::size_t>(*length) <=
                                        lasting.size();
                    entry.data = entry.hasData ? lasting.substr(static_cast<std::size_t>(*offset),
                                                                static_cast<std::size_t>(*length))
                                               : std::string_view();
                }
            }
        }
        // An explicit scale-factor between 0.5 and 4 wins. Otherwise a "#2x" or "_2x" name or path
        // means 2, so path "knob_2x.png" gives 2.
        if (auto scale = UIValueSyntax::toDouble(node.attribute("scale-factor"));
            scale && *scale >= 0.5 && *scale <= 4.)
            entry.scaleFactor = *scale;
        else if (doubleResolutionBase(name) || doubleResolutionBase(node.attribute("path")))
            entry.scaleFactor = 2.;
        bitmapEntries.emplace(name, std::move(entry));
    }

    void readColor(const XmlElement& node)
    {
        const std::string name(node.attribute("name"));
        if (name.empty() || colors.contains(name))
            return;
        // The colour starts as opaque black. Each channel attribute then applies on its own and is
        // ignored unless it is an integer from 0 to 255.
        CColor color(0, 0, 0, 255);
        const auto channel = [&](const char* attribute, uint8& target)
        {
            if (auto value = UIValueSyntax::toInteger(node.attribute(attribute));
                value && *value >= 0 && *value <= 255)
                target = static_cast<uint8>(*value);
        };
        channel("red", color.red);
        channel("green", color.green);
        channel("blue", color.blue);
        channel("alpha", color.alpha);
        // rgb counts only with exactly seven characters, the "#rrggbb" form, and forces alpha to
        // 255. rgba is applied last, so it overrides both rgb and the channels.
        if (auto rgb = UIValueSyntax::toColorLiteral(node.attribute("rgb"));
            rgb && node.attribute("rgb").size() == 7)
            color = CColor(rgb->red, rgb->green, rgb->blue, 255);
        if (auto rgba = UIValueSyntax::toColorLiteral(node.attribute("rgba")))
            color = CColor(rgba->red, rgba->green, rgba->blue, rgba->alpha);
        colors.emplace(name, color);
    }

    void readFont(const XmlElement& node)
    {
        const std::string name(node.attribute("name"));
        const std::string family(node.attribute("font-name"));
        if (name.empty() || family.empty() || fonts.contains(name))
            return;
        // Sizes beyond a screenful would only make the text engine allocate huge glyphs.
        double size = 12.;
        // size="5000" becomes 1000 and size="0" becomes 1, while a missing or non-integer size
        // keeps 12.
        if (auto value = UIValueSyntax::toInteger(node.attribute("size")); value)
            size = std::clamp(*value, 1, 1000);
        int32 style = kNormalFace;
        const auto flag = [&](const char* attribute, int32 bit)
        {
            // Only the exact text "true" sets a style bit.
            if (node.attribute(attribute) == "true")
                style |= bit;
        };
        flag("bold", kBoldFace);
        flag("italic", kItalicFace);
        flag("underline", kUnderlineFace);
        flag("strike-through", kStrikethroughFace);
        fonts.emplace(name, makeOwned<CFontDesc>(family.c_str(), size, style));
    }

    void readGradient(const XmlElement& node)
    {
        const std::string name(node.attribute("name"));
        if (name.empty() || gradients.contains(name))
            return;
        CGradient::ColorStopMap stops;
        for (const auto& stop : node.children)
        {
            if (stop.name != "color-stop")
                continue;
            const auto start = UIValueSyntax::toDouble(stop.attribute("start"));
            const auto rgba = UIValueSyntax::toColorLiteral(stop.attribute("rgba"));
            if (!start || !rgba)
                continue;
            // Stop positions are clamped into 0 to 1, and stops without a parsable start or rgba
            // are skipped above.
            stops.emplace(std::clamp(*start, 0., 1.),
                          CColor(rgba->red, rgba->green, rgba->blue, rgba->alpha));
            if (stops.size() >= UIDescriptionLimits::maxStringListEntries)
                break;
        }
        // With fewer than two stops no gradient is made, so getGradient answers null for that
        // name.
        if (stops.size() >= 2)
            gradients.emplace(name, owned(CGradient::create(stops)));
    }

    void readControlTag(const XmlElement& node)
    {
        const std::string name(node.attribute("name"));
        // The tag text is stored unparsed, and a later definition of the same name is ignored.
        if (!name.empty() && !controlTags.contains(name))
            controlTags.emplace(name, std::string(node.attribute("tag")));
    }

    void readVariable(const XmlElement& node)
    {
        const std::string name(node.attribute("name"));
        if (name.empty() || variables.contains(name))
            return;
        Variable variable;
        variable.text = std::string(node.attribute("value"));
        const std::string_view type = node.attribute("type");
        // Only number-typed or untyped variables get a number, and only when their text parses as
        // a double; other types keep just their text.
        if (type == "number" || type.empty())
            variable.number = UIValueSyntax::toDouble(variable.text);
        variables.emplace(name, std::move(variable));
    }

    void readCustom(const XmlElement& section)
    {
        // Each "attributes" block becomes one named UIAttributes, and other children are skipped.
        // Within a block a repeated attribute name keeps its last value, because setAttribute
        // overwrites.
        for (const auto& block : section.children)
        {
            if (block.name != "attributes")
                continue;
            const std::string name(block.attribute("name"));
            if (name.empty() || customAttributes.contains(name))
                continue;
            auto attributes = std::make_unique<UIAttributes>();
            for (const auto& attribute : block.attributes)
                attributes->setAttribute(std::string(attribute.name), std::string(attribute.value));
            customAttributes.emplace(name, std::move(attributes));
        }
    }

    bool parse()
    {
        // The reader may parse in place, in source, which saves a copy of several megabytes of
        // picture data; a second call answers as the first did.
        if (parsed)
            return loaded;
        parsed = true;
        clear();
        // The document may work on the text of source in place, so the two are kept together in
        // pictureText below.
        document = XmlDocument::parse(*source);
        if (!document)
            return false;
        // A shared pair of source and document, so any picture made later keeps both alive through
        // its decode lambda.
        pictureText = std::make_shared<std::pair<std::shared_ptr<std::string>, std::shared_ptr<XmlDocument>>>(
            source, document);
        const XmlElement& root = document->root();
        // A wrong root element fails the parse after the document is made, and
        // UIDescription::parse then clears everything.
        if (root.name != "vstgui-ui-description")
            return false;

        // Variables first: every attribute read later may refer to one.
        if (const auto* section = root.child("variables"))
            if (!readSection(*section, "var", true, &Impl::readVariable))
                return false;

        // Records the kinds met so far; only the first section of each kind has its entries read.
        std::vector<std::string_view> seen;
        for (const auto& section : root.children)
        {
            const std::string_view kind = section.name;
            const bool first = std::find(seen.begin(), seen.end(), kind) == seen.end();
            seen.push_back(kind);
            bool ok = true;
            // A section of unknown kind fails the whole parse. Variable sections are only checked
            // here, because the first one was read above.
            if (kind == "bitmaps")
                ok = readSection(section, "bitmap", first, &Impl::readBitmap);
            else if (kind == "fonts")
                ok = readSection(section, "font", first, &Impl::readFont);
            else if (kind == "colors")
                ok = readSection(section, "color", first, &Impl::readColor);
            else if (kind == "control-tags")
                ok = readSection(section, "control-tag", first, &Impl::readControlTag);
            else if (kind == "variables")
                ok = readSection(section, "var", false, &Impl::readVariable);
            else if (kind == "gradients")
                ok = readSection(section, "gradient", first, &Impl::readGradient);
            else if (kind == "custom")
            {
                if (first)
                    readCustom(section);
            }
            else if (kind == "template")
            {
                // Each template section is one template, and the first of a name wins. A template
                // without a name is stored under the empty name.
                const std::string name(section.attribute("name"));
                if (!templates.contains(name))
                {
                    templates.emplace(name, Template{&section, attributesOf(section)});
                    templateOrder.push_back(name);
                }
            }
            else
                ok = false;
            if (!ok)
                return false;
        }

        // Built-in colours and fonts come after the document's own, which win on equal names.
        for (const auto& [name, color] : builtInColors)
            colors.try_emplace(name, color);
        // Added with try_emplace, so a document font of the same name wins.
        const std::pair<const char*, CFontRef> builtInFonts[] = {
            {"~ SystemFont", kSystemFont},
            {"~ NormalFontVeryBig", kNormalFontVeryBig},
            {"~ NormalFontBig", kNormalFontBig},
            {"~ NormalFont", kNormalFont},
            {"~ NormalFontSmall", kNormalFontSmall},
            {"~ NormalFontSmaller", kNormalFontSmaller},
            {"~ NormalFontVerySmall", kNormalFontVerySmall},
            {"~ SymbolFont", kSymbolFont},
        };
        for (const auto& [name, font] : builtInFonts)
            fonts.try_emplace(name, SharedPointer<CFontDesc>(font));
        return true;
    }

    // Returns the cached bitmap, including a cached null for a name whose picture failed, so a bad
    // picture is checked only once. Otherwise it makes a lazy bitmap at the entry's scale and
    // adds, as scale-2 renderings, every entry whose double-resolution base is this name; asking
    // for "Knob" also attaches "Knob#2x".
    CBitmap* bitmap(std::string_view name) const
    {
        if (const auto it = bitmaps.find(name); it != bitmaps.end())
            return it->second;
        const auto entry = bitmapEntries.find(name);
        if (entry == bitmapEntries.end())
            return nullptr;
        SharedPointer<CBitmap> result;
        if (const auto picture = lazyPicture(entry->second, entry->second.scaleFactor, pictureText))
        {
            result = makeOwned<CBitmap>(picture);
            // Double-resolution renderings of the same picture travel with it.
            for (const auto& [otherName, other] : bitmapEntries)
            {
                if (doubleResolutionBase(otherName) != name)
                    continue;
                if (const auto rendering = lazyPicture(other, 2., pictureText))
                    result->addBitmap(rendering);
            }
        }
        bitmaps.emplace(std::string(name), result);
        return result;
    }

    // Resolves the tag text in order: as an integer, as a four-character code, and then as an
    // expression whose tag. references recurse here and whose var. references read number
    // variables.
    std::optional<double> tagNumber(std::string_view name) const
    {
        const auto it = controlTags.find(name);
        if (it == controlTags.end())
            return std::nullopt;
        const std::string& text = it->second;
        if (const auto number = UIValueSyntax::toInteger(text))
            return *number;
        if (const auto code = UIValueSyntax::fourCharCode(text))
            return *code;
        // An expression may refer to other tags; a cycle or a chain too deep is a failure.
        if (tagsBeingResolved.size() >= static_cast<std::size_t>(UIDescriptionLimits::maxExpressionDepth) ||
            std::find(tagsBeingResolved.begin(), tagsBeingResolved.end(), name) != tagsBeingResolved.end())
            return std::nullopt;
        // With A = "tag.B + 1" and B = "tag.A", resolving A pushes A; B's expression then asks for
        // A, finds it in the list and fails, so A fails too.
        tagsBeingResolved.push_back(it->first);
        const auto value = TagExpression::evaluate(
            text, [this](std::string_view other) { return tagNumber(other); },
            [this](std::string_view variable) -> std::optional<double>
            {
                const auto found = variables.find(variable);
                return found == variables.end() ? std::nullopt : found->second.number;
            });
        // The name is popped once evaluate returns, so the list is empty again between top-level
        // lookups.
        tagsBeingResolved.pop_back();
        return value;
    }

    int32_t registeredTag(std::string_view name) const
    {
        const auto value = tagNumber(name);
        // The bounds admit every double that truncates into int32: 2147483647.9 gives 2147483647
        // and -2147483648.9 gives -2147483648, while 2147483648 or NaN gives -1.
        if (!value || !(*value > -2147483649.0 && *value < 2147483648.0))
            return -1;
        return static_cast<int32_t>(*value);
    }

    /** One element (a template's root or a nested "view") as a view with one reference, or null
        when it yields none. */
    CView* buildElement(const UIDescription& description, const XmlElement& node) const
    {
        // Past the depth or view limit the element yields nothing and its parent carries on
        // without it. Every element tried counts against the view budget, template references and
        // elements that end without a view included.
        if (build.depth >= UIDescriptionLimits::maxViewDepth ||
            build.views >= UIDescriptionLimits::maxViewsPerBuild)
            return nullptr;
        ++build.views;
        // Raises build.depth now and lowers it again on every return path.
        struct Depth
        {
            int& depth;
            explicit Depth(int& d) : depth(++d) {}
            ~Depth() { --depth; }
        } depthGuard(build.depth);

        const UIAttributes attributes = attributesOf(node);
        const auto& factory = UIViewFactory::instance();

        // A reference to a template: that template's tree, with this element's attributes on top.
        if (const auto* templateName = attributes.getAttributeValue("template"))
        {
            // A template already on the build stack is refused, so a template that refers to
            // itself, directly or through others, yields null instead of recursing.
            const auto it = templates.find(std::string_view(*templateName));
            if (it == templates.end() ||
                std::find(build.templates.begin(), build.templates.end(), it->first) != build.templates.end())
                return nullptr;
            build.templates.push_back(it->first);
            // The referenced template's root runs its own controller hooks in the recursive call.
            // This referencing element runs none; its attributes are only applied on top through
            // the factory, under the referenced template's class.
            CView* view = buildElement(description, *it->second.node);
            build.templates.pop_back();
            if (view)
            {
                const auto* className = it->second.attributes.getAttributeValue("class");
                factory.applyAttributes(view, className ? *className : std::string_view{}, attributes,
                                        &description);
            }
            return view;
        }

        // A sub-controller takes over for this element and its subtree, and the previous
        // controller is put back before returning.
        IController* const previousController = build.controller;
        IController* subController = nullptr;
        if (build.controller)
            if (const auto* name = attributes.getAttributeValue("sub-controller"))
                if ((subController = build.controller->createSubController(name->c_str(), &description)))
                    build.controller = subController;

        CView* view = nullptr;
        // The controller may make the view itself, and attributes are applied to that view only
        // when the element names a class.
        if (build.controller)
        {
            view = build.controller->createView(attributes, &description);
            if (view)
                if (const auto* className = attributes.getAttributeValue("class"))
                    factory.applyAttributes(view, *className, attributes, &description);
        }
        if (!view)
            view = factory.createView(attributes, &description);

        if (view)
        {
            auto* container = view->asViewContainer();
            // Only "view" children become child views. A child of a view that is not a container
            // is built and then released, so its subtree still counts against the budget.
            for (const auto& child : node.children)
            {
                if (child.name != "view")
                    continue;
                CView* childView = buildElement(description, child);
                if (!childView)
                    continue;
                if (container)
                    container->addView(childView);
                else
                    childView->forget();
            }
            if (build.controller)
            {
                // verifyView runs after the children are attached. A replacement view releases the
                // original, and a null answer drops the view.
                CView* verified = build.controller->verifyView(view, attributes, &description);
                if (verified != view)
                {
                    view->forget();
                    view = verified;
                }
            }
        }

        // The view owns the sub-controller for its lifetime, and when no view was made the
        // sub-controller is deleted here.
        if (subController)
        {
            if (view)
                view->addOwnedObject(std::shared_ptr<IController>(subController));
            else
                delete subController;
        }
        build.controller = previousController;
        return view;
    }
};

UIDescription::UIDescription(const void* xmlData, std::size_t size) : impl(std::make_unique<Impl>())
{
    // The bytes are copied; null data or a zero size leaves the text empty.
    if (xmlData && size > 0)
        impl->source->assign(static_cast<const char*>(xmlData), size);
}

UIDescription::UIDescription(std::string xmlText) : impl(std::make_unique<Impl>())
{
    *impl->source = std::move(xmlText);
}

UIDescription::~UIDescription() noexcept = default;

// The caller's bytes are not copied: lasting views them and pictures read their data from them, so
// they must stay valid as long as the description or its bitmaps may decode. The text that gets
// parsed is a copy with the base64 data replaced by "@offset,length" references.
SharedPointer<UIDescription> UIDescription::fromLastingText(const void* xmlData, std::size_t size)
{
    auto description = makeOwned<UIDescription>(std::string());
    if (xmlData && size > 0)
    {
        description->impl->lasting = std::string_view(static_cast<const char*>(xmlData), size);
        *description->impl->source = withoutPictureData(description->impl->lasting);
    }
    return description;
}

SharedPointer<UIDescription> UIDescription::fromFile(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    std::string text;
    if (file)
        text.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    // A file that cannot be opened leaves the text empty, and the description is made regardless.
    return makeOwned<UIDescription>(std::move(text));
}

bool UIDescription::parse()
{
    // A failed parse clears all partial results, and calling parse again repeats the first answer
    // without parsing again.
    impl->loaded = impl->parse();
    if (!impl->loaded)
        impl->clear();
    return impl->loaded;
}

bool UIDescription::isLoaded() const
{
    return impl->loaded;
}

const UIAttributes* UIDescription::getTemplateAttributes(UTF8StringPtr name) const
{
    if (!name)
        return nullptr;
    const auto it = impl->templates.find(std::string_view(name));
    return it == impl->templates.end() ? nullptr : &it->second.attributes;
}

bool UIDescription::getTemplateSize(UTF8StringPtr name, CPoint& size) const
{
    const auto* attributes = getTemplateAttributes(name);
    // True only when the template exists and its size attribute reads as a point.
    return attributes && attributes->getPointAttribute("size", size);
}

std::vector<std::string> UIDescription::getTemplateNames() const
{
    // Returns a copy in document order.
    return impl->templateOrder;
}

const UIAttributes* UIDescription::getCustomAttributes(UTF8StringPtr name) const
{
    if (!name)
        return nullptr;
    const auto it = impl->customAttributes.find(std::string_view(name));
    return it == impl->customAttributes.end() ? nullptr : it->second.get();
}

UIAttributes* UIDescription::getCustomAttributes(UTF8StringPtr name, bool create)
{
    if (!name)
        return nullptr;
    auto it = impl->customAttributes.find(std::string_view(name));
    if (it == impl->customAttributes.end())
    {
        if (!create)
            return nullptr;
        // With create set, a new name gets an empty block that the description then owns.
        it = impl->customAttributes.emplace(name, std::make_unique<UIAttributes>()).first;
    }
    return it->second.get();
}

// Lists the pictures a template shows for given control values. It walks the template's element
// tree and collects attribute values that name a picture, and for a UIViewSwitchContainer it
// follows only the page that the switch control's value selects. Each template is walked at most
// once, and double-resolution names whose base picture exists are left out.
std::vector<std::string> UIDescription::getBitmapNamesShown(
    UTF8StringPtr name, const std::function<std::optional<float>(int32_t)>& normalizedValueOf) const
{
    std::vector<std::string> names;
    std::vector<std::string_view> templatesSeen;
    const std::function<void(const XmlElement&, int)> walk = [&](const XmlElement& node, int depth)
    {
        if (depth > UIDescriptionLimits::maxViewDepth)
            return;
        for (const auto& attribute : node.attributes)
        {
            // Any attribute whose whole text is a picture name counts, whatever the attribute;
            // each name is listed once, in the order found.
            const std::string_view value = attribute.value;
            if (impl->bitmapEntries.contains(value) &&
                std::find(names.begin(), names.end(), value) == names.end())
                names.emplace_back(value);
        }
        if (node.attribute("class") == "UIViewSwitchContainer")
        {
            const auto pages = UIValueSyntax::toStringList(node.attribute("template-names"));
            const int32_t tag =
                lookupControlTag(std::string(node.attribute("template-switch-control")).c_str());
            // An unknown control tag, or a missing value from normalizedValueOf, selects the page
            // as if the value were 0.
            const std::optional<float> value = tag == -1 ? std::nullopt : normalizedValueOf(tag);
            const int32_t page = UIViewSwitchContainer::pageIndexFor(value.value_or(0.f), pages.size());
            // A negative page index follows no page.
            if (page >= 0)
            {
                const std::string_view pageName = pages[static_cast<std::size_t>(page)];
                const auto it = impl->templates.find(pageName);
                if (it != impl->templates.end() &&
                    std::find(templatesSeen.begin(), templatesSeen.end(), pageName) == templatesSeen.end())
                {
                    templatesSeen.push_back(it->first);
                    walk(*it->second.node, depth + 1);
                }
            }
        }
        for (const auto& child : node.children)
            walk(child, depth + 1);
    };
    if (name)
        if (const auto it = impl->templates.find(std::string_view(name)); it != impl->templates.end())
        {
            templatesSeen.push_back(it->first);
            // The starting template is marked as seen, so a switch page that points back to it is
            // not walked again.
            walk(*it->second.node, 0);
        }
    // Double-resolution renderings are reached through their base picture.
    std::erase_if(names,
                  [&](const std::string& picture)
                  {
                      // "Knob#2x" is removed whenever "Knob" is a picture entry, even when "Knob"
                      // itself was not found in the tree.
                      const auto base = doubleResolutionBase(picture);
                      return base && impl->bitmapEntries.contains(*base);
                  });
    return names;
}

CBitmap* UIDescription::getBitmap(UTF8StringPtr name) const
{
    // The cache holds the bitmap, and the caller gets no reference of its own.
    return name ? impl->bitmap(name) : nullptr;
}

CFontDesc* UIDescription::getFont(UTF8StringPtr name) const
{
    if (!name)
        return nullptr;
    const auto it = impl->fonts.find(std::string_view(name));
    return it == impl->fonts.end() ? nullptr : it->second.get();
}

bool UIDescription::getColor(UTF8StringPtr name, CColor& color) const
{
    if (!name)
        return false;
    const std::string_view text(name);
    // Empty text means transparent, and document and built-in names are tried before "#rrggbb"
    // literals.
    if (text.empty())
    {
        color = kTransparentCColor;
        return true;
    }
    if (const auto it = impl->colors.find(text); it != impl->colors.end())
    {
        color = it->second;
        return true;
    }
    if (const auto literal = UIValueSyntax::toColorLiteral(text))
    {
        color = CColor(literal->red, literal->green, literal->blue, literal->alpha);
        return true;
    }
    return false;
}

CGradient* UIDescription::getGradient(UTF8StringPtr name) const
{
    if (!name)
        return nullptr;
    const auto it = impl->gradients.find(std::string_view(name));
    return it == impl->gradients.end() ? nullptr : it->second.get();
}

int32_t UIDescription::lookupControlTag(UTF8StringPtr name) const
{
    // Answers the description's own tag and ignores any controller.
    return name ? impl->registeredTag(name) : -1;
}

int32_t UIDescription::getTagForName(UTF8StringPtr name) const
{
    if (!name)
        return -1;
    const int32_t tag = impl->registeredTag(name);
    // During a build the current controller may remap the tag, for example by answering its own
    // tag where the table has none (-1).
    if (auto* controller = impl->build.controller)
        return controller->getTagForName(name, tag);
    return tag;
}

IControlListener* UIDescription::getControlListener(UTF8StringPtr name) const
{
    auto* controller = impl->build.controller;
    // Gives null outside a build or for a null name.
    return controller && name ? controller->getControlListener(name) : nullptr;
}

IController* UIDescription::getController() const
{
    return impl->build.controller;
}

bool UIDescription::getVariable(UTF8StringPtr name, double& value) const
{
    if (!name)
        return false;
    const auto it = impl->variables.find(std::string_view(name));
    // A variable whose text is not a number cannot be read as a double here, though the text
    // overload still finds it.
    if (it == impl->variables.end() || !it->second.number)
        return false;
    value = *it->second.number;
    return true;
}

bool UIDescription::getVariable(UTF8StringPtr name, std::string& value) const
{
    if (!name)
        return false;
    const auto it = impl->variables.find(std::string_view(name));
    if (it == impl->variables.end())
        return false;
    value = it->second.text;
    return true;
}

CView* UIDescription::createView(UTF8StringPtr name, IController* controller) const
{
    // Needs a successful parse, and an unknown template name gives null.
    if (!name || !impl->loaded)
        return nullptr;
    const auto it = impl->templates.find(std::string_view(name));
    if (it == impl->templates.end())
        return nullptr;
    // A controller hook may build a template while one is being built; each request gets a
    // fresh budget, and requests nested inside each other are bounded too.
    if (impl->buildNesting >= UIDescriptionLimits::maxSwitchPageNesting)
        return nullptr;
    // Nested requests come from controller hooks that call createView during a build. Each gets
    // its own controller, depth and view budget, and the outer build's state is put back
    // afterwards.
    ++impl->buildNesting;
    auto saved = std::move(impl->build);
    impl->build = Impl::Build{};
    impl->build.controller = controller;
    // The template is on the stack from the start, so its own subtree cannot refer back to it.
    impl->build.templates.push_back(it->first);
    // The returned view carries one reference for the caller, or is null.
    CView* view = impl->buildElement(*this, *it->second.node);
    impl->build = std::move(saved);
    --impl->buildNesting;
    return view;
}

} // namespace VSTGUI
