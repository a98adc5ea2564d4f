/*
 * Reads one description element for the view factory: the attribute texts, the rectangle, counts,
 * lengths, the tag with its listener, and bitmaps. Every number goes through leadingInteger or
 * leadingNumber, which take only the start of the text, and is then clamped to
 * UIDescriptionLimits, so bad text yields a bounded value instead of an error or an overflow.
 */
#include "pluginkernel/plugingui/CustomViewAttributes.h"

#include "vstgui/lib/CBitmap.h"
#include "vstgui/uidescription/IUIDescription.h"
#include "vstgui/uidescription/UIAttributes.h"
#include "vstgui/uidescription/UIDescriptionLimits.h"
#include "vstgui/uidescription/UIValueSyntax.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

namespace VSTGUI
{

namespace
{

// Saturating here keeps value * 10 + 9 far below the int64 maximum (about 9.2e18), so the digit
// loop can never overflow.
constexpr int64_t integerLimit = 1'000'000'000'000'000;

bool isSpace(char c)
{
    // The range '\t' to '\r' covers tab, newline, vertical tab, form feed and carriage return.
    return c == ' ' || (c >= '\t' && c <= '\r');
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

std::string_view skipSpace(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size() && isSpace(text[i]))
        ++i;
    return text.substr(i);
}

} // namespace

CustomViewAttributes::CustomViewAttributes(const UIAttributes& elementAttributes,
                                           const IUIDescription* elementDescription)
    : attributes(elementAttributes), description(elementDescription)
{
}

const std::string* CustomViewAttributes::text(std::string_view name) const
{
    return attributes.getAttributeValue(name);
}

bool CustomViewAttributes::has(std::initializer_list<std::string_view> names) const
{
    // An empty list of names gives true.
    return std::all_of(names.begin(), names.end(),
                       [this](std::string_view name) { return text(name) != nullptr; });
}

CRect CustomViewAttributes::rect() const
{
    const CPoint origin = pointAttribute("origin");
    const CPoint size = pointAttribute("size");
    // Example: origin "10, 20" and size "-5, 30" give the rectangle (10, 20, 10, 50).
    return CRect(origin.x, origin.y, origin.x + std::max(size.x, 0.0), origin.y + std::max(size.y, 0.0));
}

CPoint CustomViewAttributes::pointAttribute(std::string_view name) const
{
    const std::string* value = text(name);
    return value ? point(*value) : CPoint(0, 0);
}

int32_t CustomViewAttributes::countAttribute(std::string_view name) const
{
    const std::string* value = text(name);
    return value ? count(*value) : 0;
}

double CustomViewAttributes::lengthAttribute(std::string_view name) const
{
    const std::string* value = text(name);
    return value ? length(*value) : 0.0;
}

int32_t CustomViewAttributes::tag(IControlListener*& listener, IControlListener* fallback) const
{
    // The listener is assigned before any return, so every path leaves it set.
    listener = fallback;
    const std::string* name = text("control-tag");
    if (!name || !description)
        return -1;
    int32_t found = description->getTagForName(name->c_str());
    // A name the description does not know as a tag falls back to the number at its start, as
    // UIValueSyntax reads it, or -1.
    if (found == -1)
        found = UIValueSyntax::leadingInteger(*name).value_or(-1);
    // The listener comes from the description even when the tag came from the number.
    listener = description->getControlListener(name->c_str());
    return found;
}

CBitmap* CustomViewAttributes::bitmap(std::string_view name) const
{
    const std::string* value = text(name);
    if (!value || value->empty() || !description)
        return nullptr;
    CBitmap* found = description->getBitmap(value->c_str());
    // A bitmap with no picture counts as absent.
    return found && !found->isEmpty() ? found : nullptr;
}

std::optional<int64_t> CustomViewAttributes::leadingInteger(std::string_view text)
{
    text = skipSpace(text);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-'))
    {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    // A lone sign or a leading non-digit, such as "-x", gives no value.
    if (text.empty() || !isDigit(text.front()))
        return std::nullopt;
    int64_t value = 0;
    for (const char c : text)
    {
        if (!isDigit(c))
            break;
        // Example: "  -12abc" reads 12 and returns -12; twenty nines return 1e15.
        value = std::min(value * 10 + (c - '0'), integerLimit);
    }
    return negative ? -value : value;
}

double CustomViewAttributes::leadingNumber(std::string_view text)
{
    text = skipSpace(text);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-'))
    {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    // from_chars takes no sign and no white space of its own, and would read "inf" and "nan".
    if (text.empty() ||
        !(isDigit(text.front()) || (text.front() == '.' && text.size() > 1 && isDigit(text[1]))))
        return 0.0;
    double value = 0.0;
    const auto result =
        std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
    if (result.ec != std::errc() || !std::isfinite(value))
        return 0.0;
    // Example: ".5" gives 0.5, "." alone gives 0, and "1e400" overflows, so from_chars reports an
    // error and 0 is returned.
    return negative ? -value : value;
}

CPoint CustomViewAttributes::point(std::string_view text)
{
    const std::size_t comma = text.find(',');
    if (comma == std::string_view::npos)
        return CPoint(0, 0);
    const auto coordinate = [](std::string_view part)
    {
        const double limit = UIDescriptionLimits::maxCoordinate;
        // leadingInteger stops at the point, so "3.7, 4" gives (3, 4).
        return std::clamp(static_cast<double>(leadingInteger(part).value_or(0)), -limit, limit);
    };
    // Only the first comma splits the text: "1,2,3" leaves "2,3" for y, which reads 2.
    return CPoint(coordinate(text.substr(0, comma)), coordinate(text.substr(comma + 1)));
}

int32_t CustomViewAttributes::count(std::string_view text)
{
    const int64_t value = leadingInteger(text).value_or(0);
    // A negative count becomes 0.
    return static_cast<int32_t>(std::clamp<int64_t>(value, 0, UIDescriptionLimits::maxCount));
}

double CustomViewAttributes::length(std::string_view text)
{
    return std::clamp(leadingNumber(text), 0.0, UIDescriptionLimits::maxCoordinate);
}

int32_t CustomViewAttributes::tagNumber(std::string_view text)
{
    const std::optional<int64_t> value = leadingInteger(text);
    // Example: "12abc" gives 12; "-1" and anything above the int32 maximum give -1.
    if (!value || *value < 0 || *value > std::numeric_limits<int32_t>::max())
        return -1;
    return static_cast<int32_t>(*value);
}

} // namespace VSTGUI
