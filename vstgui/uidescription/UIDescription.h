#pragma once

#include "vstgui/lib/CBaseObject.h"
#include "vstgui/lib/CPoint.h"
#include "vstgui/lib/SharedPointer.h"
#include "vstgui/uidescription/IUIDescription.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace VSTGUI
{

/** A GUI description in its XML form: named resources (bitmaps with base64 PNG data, colours,
    gradients, fonts), control tags, variables, blocks of custom settings, and templates of view
    trees that it builds on request through a controller.

    The description is outside input. `parse` accepts only a well-formed document of the format and
    reports anything else as not loaded; building never fails as a whole because of one bad element:
    the offending view (an unknown template, a self-referring template, a tree nested or multiplied
    beyond UIDescriptionLimits) is left out. */
class UIDescription : public CBaseObject, public IUIDescription
{
public:
    /** A description of the given XML bytes (copied); nothing is read until `parse`. */
    UIDescription(const void* xmlData, std::size_t size);
    explicit UIDescription(std::string xmlText);
    ~UIDescription() noexcept override;

    /** A description of bytes that stay valid and unchanged for as long as the description and
        its pictures live (a resource carried in the library): the pictures' base64 text is read
        from them when the pictures are drawn and is not copied. */
    static SharedPointer<UIDescription> fromLastingText(const void* xmlData, std::size_t size);

    /** A description of the file's bytes (an unreadable file gives one that does not parse). */
    static SharedPointer<UIDescription> fromFile(const std::string& path);

    /** Reads the document. False (and an empty description whose every request answers nothing)
        when it is not a well-formed GUI description. The text is read once: later calls answer as
        the first did. */
    bool parse();
    bool isLoaded() const;

    // Templates
    CView* createView(UTF8StringPtr name, IController* controller) const override;
    /** The attributes of the template's element (its "size" among them), without building it. */
    const UIAttributes* getTemplateAttributes(UTF8StringPtr name) const;
    /** The template's "size", without building it. */
    bool getTemplateSize(UTF8StringPtr name, CPoint& size) const;
    std::vector<std::string> getTemplateNames() const;

    // Settings
    const UIAttributes* getCustomAttributes(UTF8StringPtr name) const override;
    /** The block of that name; with `create`, an empty block is added when there is none. */
    UIAttributes* getCustomAttributes(UTF8StringPtr name, bool create);

    // Resources and tags
    CBitmap* getBitmap(UTF8StringPtr name) const override;
    /** The pictures that template `name` shows when built: those its views name, and those of the
        page each view-switch container in it shows, chosen by the normalized value that
        `normalizedValueOf` gives for the container's switch control tag (page 0 when it gives
        none). Double-resolution renderings travel with their base picture and are not named. */
    std::vector<std::string>
    getBitmapNamesShown(UTF8StringPtr name,
                        const std::function<std::optional<float>(int32_t)>& normalizedValueOf) const;
    CFontDesc* getFont(UTF8StringPtr name) const override;
    bool getColor(UTF8StringPtr name, CColor& color) const override;
    CGradient* getGradient(UTF8StringPtr name) const override;
    int32_t getTagForName(UTF8StringPtr name) const override;
    IControlListener* getControlListener(UTF8StringPtr name) const override;
    IController* getController() const override;
    bool getVariable(UTF8StringPtr name, double& value) const;
    bool getVariable(UTF8StringPtr name, std::string& value) const;

    /** The tag the control-tag table alone gives a name (-1 when it has none), before the
        controller's hook. */
    int32_t lookupControlTag(UTF8StringPtr name) const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl;
};

} // namespace VSTGUI
