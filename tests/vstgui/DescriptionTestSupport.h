// Helpers for the GUI description tests: PNG pictures drawn here, base64 text for them, the
// pieces of a description, and a controller that writes down every hook call.
#pragma once

#include "vstgui/lib/CColor.h"
#include "vstgui/lib/CViewContainer.h"
#include "vstgui/lib/controls/CControl.h"
#include "vstgui/uidescription/IController.h"
#include "vstgui/uidescription/UIAttributes.h"

#include "vstgui/lib/platform/IPlatformBitmap.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace DescriptionTest
{

using namespace VSTGUI;

/** A PNG of `width` × `height` pixels, each pixel coloured by `color(x, y)`. */
inline std::vector<uint8_t> makePng(int width, int height, const std::function<CColor(int, int)>& color)
{
    // The colour callback runs once per pixel, row by row from the top; `width` and `height` are
    // cast to unsigned as they are, so they are expected to be non-negative.
    auto image = IPlatformBitmap::createBlank(static_cast<uint32_t>(width), static_cast<uint32_t>(height));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image->setPixel(static_cast<uint32_t>(x), static_cast<uint32_t>(y), color(x, y));
    return image->encodePNG();
}

/** A film strip: `frames.size()` frames of `width` × `frameHeight`, each one colour. */
inline std::vector<uint8_t> makeStrip(int width, int frameHeight, const std::vector<CColor>& frames)
{
    // The picture is `frameHeight` times the frame count tall, and row y takes frame y /
    // frameHeight. For example, with frameHeight 10, row 25 falls in frame 2.
    return makePng(width, frameHeight * static_cast<int>(frames.size()),
                   [&](int, int y) { return frames[static_cast<size_t>(y / frameHeight)]; });
}

// Standard base64 with '=' padding: every 3 input bytes become 4 characters, and empty input gives
// an empty string.
inline std::string base64(const std::vector<uint8_t>& bytes)
{
    static const char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string text;
    // A last group of one or two bytes is read with zeros in place of the missing bytes, and their
    // characters are then replaced by '='. For example, the single byte 0x4D gives indices 19 and
    // 16, so "TQ==".
    for (size_t i = 0; i < bytes.size(); i += 3)
    {
        const uint32_t b0 = bytes[i];
        const uint32_t b1 = i + 1 < bytes.size() ? bytes[i + 1] : 0;
        const uint32_t b2 = i + 2 < bytes.size() ? bytes[i + 2] : 0;
        const uint32_t bits = (b0 << 16) | (b1 << 8) | b2;
        text += alphabet[(bits >> 18) & 63];
        text += alphabet[(bits >> 12) & 63];
        text += i + 1 < bytes.size() ? alphabet[(bits >> 6) & 63] : '=';
        text += i + 2 < bytes.size() ? alphabet[bits & 63] : '=';
    }
    return text;
}

/** A "bitmap" element with the picture as wrapped, indented base64 text. */
inline std::string bitmapElement(const std::string& name, const std::vector<uint8_t>& png)
{
    // The base64 text is cut into lines of 76 characters, each on its own line behind 8 spaces. A
    // 100-character text gives one line of 76 and one of 24.
    std::string text = base64(png);
    std::string wrapped;
    for (size_t i = 0; i < text.size(); i += 76)
        wrapped += "\n        " + text.substr(i, 76);
    // The path attribute is the name plus ".png", and the data sits in a base64 "data" child.
    return "    <bitmap name=\"" + name + "\" path=\"" + name + ".png\">\n      <data encoding=\"base64\">" +
           wrapped + "\n      </data>\n    </bitmap>\n";
}

inline std::string document(const std::string& body)
{
    // Wraps the given elements in the XML declaration and a version 1 root element. `body` must
    // already end in a newline for the closing tag to start a line.
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<vstgui-ui-description version=\"1\">\n" + body +
           "</vstgui-ui-description>\n";
}

/** Views in the tree below and including `view`. */
inline size_t countViews(const CView* view)
{
    // A null view counts as no views, so callers may pass an empty result straight in.
    if (!view)
        return 0;
    // The view itself counts as one and each container adds its whole subtree. A container with
    // two plain children gives 3.
    size_t count = 1;
    if (const auto* container = view->asViewContainer())
        for (const auto& child : container->getChildren())
            count += countViews(child.get());
    return count;
}

// The number of views on the longest path down from `view`: 0 for null, 1 for a single view, 2 for
// a container whose children have none.
inline size_t treeDepth(const CView* view)
{
    if (!view)
        return 0;
    size_t deepest = 0;
    if (const auto* container = view->asViewContainer())
        for (const auto& child : container->getChildren())
            deepest = std::max(deepest, treeDepth(child.get()));
    return deepest + 1;
}

/** The first view below `root` (depth first) of type T that satisfies `match`. */
template <typename T>
T* findView(
    CView* root, const std::function<bool(T*)>& match = [](T*) { return true; })
{
    // The root itself is tested first, so the search is depth first in pre-order and the first
    // match in child order wins.
    if (auto* typed = dynamic_cast<T*>(root); typed && match(typed))
        return typed;
    if (auto* container = root ? root->asViewContainer() : nullptr)
        for (const auto& child : container->getChildren())
            if (auto* found = findView<T>(child.get(), match))
                return found;
    return nullptr;
}

/** Writes every hook call as one line of text; optional behaviour for single tests. */
class RecordingController : public IController
{
public:
    // One line per hook call, in call order, for the tests to compare whole.
    std::vector<std::string> log;
    // When set, decides the tag getTagForName returns; when empty, the registered tag is returned
    // unchanged.
    std::function<int32_t(const char*, int32_t)> remapTag;
    // When empty, createView returns nullptr.
    std::function<CView*(const UIAttributes&)> makeView;
    std::function<IController*(const char*)> makeSubController;
    // When empty, verifyView returns the view it was given.
    std::function<CView*(CView*)> replaceView;
    // Controls that reported a value change, kept apart from `log` so that the text lines hold
    // only hook calls.
    std::vector<CControl*> valueChanges;

    // Picks the label by priority: custom-view-name, then class, then "template" plus the template
    // name, else "?".
    static std::string nameOf(const UIAttributes& attributes)
    {
        if (const auto* name = attributes.getAttributeValue("custom-view-name"))
            return *name;
        if (const auto* name = attributes.getAttributeValue("class"))
            return *name;
        if (const auto* name = attributes.getAttributeValue("template"))
            return "template " + *name;
        return "?";
    }

    void valueChanged(CControl* control) override { valueChanges.push_back(control); }
    void controlTagWillChange(CControl* control) override { log.push_back(tagLine("will", control)); }
    void controlTagDidChange(CControl* control) override { log.push_back(tagLine("did", control)); }
    int32_t getTagForName(UTF8StringPtr name, int32_t registeredTag) const override
    {
        // getTagForName is const in the interface, so the cast is what lets the call be logged.
        const_cast<RecordingController*>(this)->log.push_back("tag " + std::string(name) + " " +
                                                              std::to_string(registeredTag));
        return remapTag ? remapTag(name, registeredTag) : registeredTag;
    }
    IControlListener* getControlListener(UTF8StringPtr name) override
    {
        log.push_back("listener " + std::string(name));
        // Returning this controller makes every named listener report back to valueChanged.
        return this;
    }
    CView* createView(const UIAttributes& attributes, const IUIDescription*) override
    {
        log.push_back("create " + nameOf(attributes));
        return makeView ? makeView(attributes) : nullptr;
    }
    CView* verifyView(CView* view, const UIAttributes& attributes, const IUIDescription*) override
    {
        log.push_back("verify " + nameOf(attributes));
        return replaceView ? replaceView(view) : view;
    }
    IController* createSubController(UTF8StringPtr name, const IUIDescription*) override
    {
        log.push_back("sub-controller " + std::string(name));
        return makeSubController ? makeSubController(name) : nullptr;
    }

private:
    // A line such as "will 5 size 40x20 bitmap". The sizes are cast to int, so fractional sizes
    // are cut off.
    static std::string tagLine(const char* when, CControl* control)
    {
        const CRect& r = control->getViewSize();
        return std::string(when) + " " + std::to_string(control->getTag()) + " size " +
               std::to_string(static_cast<int>(r.getWidth())) + "x" +
               std::to_string(static_cast<int>(r.getHeight())) +
               (control->getBackground() ? " bitmap" : " no-bitmap");
    }
};

} // namespace DescriptionTest
