#pragma once

#include "vstgui/lib/CColor.h"
#include "vstgui/lib/CPoint.h"
#include "vstgui/lib/vstguifwd.h"

#include <optional>
#include <string_view>

namespace VSTGUI
{

class IUIDescription;
class UIAttributes;

/** Typed attribute reads for the view creators, with the resource lookups of the description and
    the bounds that keep absurd values out of the views. Each answers nothing when the attribute is
    absent or unusable, and the creator then leaves the view's setting alone. */
class ViewCreatorAttributes
{
public:
    ViewCreatorAttributes(const UIAttributes& source, const IUIDescription* resources)
        : attributes(source), description(resources)
    {
    }

    const std::string* text(std::string_view name) const;
    std::optional<bool> flag(std::string_view name) const;
    /** A number bounded to ±UIDescriptionLimits::maxCoordinate. */
    std::optional<double> number(std::string_view name) const;
    /** A number for a float setting, bounded to ±maxControlValue. */
    std::optional<float> value(std::string_view name) const;
    /** A count between `minimum` and UIDescriptionLimits::maxCount. */
    std::optional<int32_t> count(std::string_view name, int32_t minimum = 0) const;
    std::optional<CPoint> point(std::string_view name) const;
    std::optional<CColor> color(std::string_view name) const;
    /** Present attribute: the named bitmap or null (empty or unknown name); absent: nothing. */
    std::optional<CBitmap*> bitmap(std::string_view name) const;
    CFontDesc* font(std::string_view name) const;
    /** Present attribute: the named gradient or null; absent: nothing. */
    std::optional<CGradient*> gradient(std::string_view name) const;
    /** "left" / "right" / anything else centre. */
    std::optional<CHoriTxtAlign> alignment(std::string_view name) const;

    /** Largest magnitude of a control's range, default or step. */
    static constexpr double maxControlValue = 1.0e9;

private:
    const UIAttributes& attributes;
    const IUIDescription* description;
};

} // namespace VSTGUI
