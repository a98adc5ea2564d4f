/*
 * Implements the typed reads every creator uses. All but point start from the raw string that text
 * returns, then parse it with UIValueSyntax or resolve it through the description, and then bound
 * the result. An absent attribute yields nullopt or null, so the caller skips that setting. bitmap
 * and gradient separate an absent attribute (nullopt) from a present but unresolved one (a null
 * pointer), which lets a creator clear a resource.
 */
#include "vstgui/uidescription/viewcreator/ViewCreatorAttributes.h"

#include "vstgui/uidescription/IUIDescription.h"
#include "vstgui/uidescription/UIAttributes.h"
#include "vstgui/uidescription/UIDescriptionLimits.h"
#include "vstgui/uidescription/UIValueSyntax.h"

#include <algorithm>

namespace VSTGUI
{

const std::string* ViewCreatorAttributes::text(std::string_view name) const
{
    // Callers treat a null result as an absent attribute.
    return attributes.getAttributeValue(name);
}

std::optional<bool> ViewCreatorAttributes::flag(std::string_view name) const
{
    const auto* value = text(name);
    // Text that toBool cannot parse gives nullopt, the same result as an absent attribute.
    return value ? UIValueSyntax::toBool(*value) : std::nullopt;
}

std::optional<double> ViewCreatorAttributes::number(std::string_view name) const
{
    const auto* value = text(name);
    const auto result = value ? UIValueSyntax::toDouble(*value) : std::nullopt;
    if (!result)
        return std::nullopt;
    // e.g. text of 1e300 comes back as maxCoordinate.
    return std::clamp(*result, -UIDescriptionLimits::maxCoordinate, UIDescriptionLimits::maxCoordinate);
}

std::optional<float> ViewCreatorAttributes::value(std::string_view name) const
{
    const auto* valueText = text(name);
    const auto result = valueText ? UIValueSyntax::toDouble(*valueText) : std::nullopt;
    if (!result)
        return std::nullopt;
    // The clamp is done in double before the cast, so 1e40, which is beyond float range, becomes
    // 1e9 rather than infinity.
    return static_cast<float>(std::clamp(*result, -maxControlValue, maxControlValue));
}

std::optional<int32_t> ViewCreatorAttributes::count(std::string_view name, int32_t minimum) const
{
    const auto* value = text(name);
    const auto result = value ? UIValueSyntax::toInteger(*value) : std::nullopt;
    if (!result)
        return std::nullopt;
    // e.g. with a minimum of 1, the text "0" gives 1; text that does not parse gives nullopt.
    return std::clamp(*result, minimum, UIDescriptionLimits::maxCount);
}

std::optional<CPoint> ViewCreatorAttributes::point(std::string_view name) const
{
    CPoint result;
    if (!attributes.getPointAttribute(name, result))
        return std::nullopt;
    return result;
}

std::optional<CColor> ViewCreatorAttributes::color(std::string_view name) const
{
    const auto* value = text(name);
    CColor result;
    // A colour needs both the attribute and a description; a name that getColor rejects gives
    // nullopt, so the view keeps its colour.
    if (!value || !description || !description->getColor(value->c_str(), result))
        return std::nullopt;
    return result;
}

std::optional<CBitmap*> ViewCreatorAttributes::bitmap(std::string_view name) const
{
    const auto* value = text(name);
    if (!value)
        return std::nullopt;
    // An empty name, or a missing description, gives a present null, so the caller sets a null
    // bitmap instead of skipping.
    if (value->empty() || !description)
        return static_cast<CBitmap*>(nullptr);
    // Whatever getBitmap returns is wrapped as present, including its result for a name it cannot
    // resolve.
    return description->getBitmap(value->c_str());
}

CFontDesc* ViewCreatorAttributes::font(std::string_view name) const
{
    const auto* value = text(name);
    // Unlike bitmap, there is no separate absent case here: an absent attribute and a missing
    // description both give null.
    return value && description ? description->getFont(value->c_str()) : nullptr;
}

std::optional<CGradient*> ViewCreatorAttributes::gradient(std::string_view name) const
{
    const auto* value = text(name);
    if (!value)
        return std::nullopt;
    // Without a description, a present attribute still yields a null gradient rather than nullopt.
    return description ? description->getGradient(value->c_str()) : nullptr;
}

std::optional<CHoriTxtAlign> ViewCreatorAttributes::alignment(std::string_view name) const
{
    const auto* value = text(name);
    if (!value)
        return std::nullopt;
    if (*value == "left")
        return kLeftText;
    if (*value == "right")
        return kRightText;
    // Any other text, such as "center" or a misspelling, gives kCenterText.
    return kCenterText;
}

} // namespace VSTGUI
