/*
 * Keeps an element's attributes as a map from names to texts with a transparent comparator, so
 * lookups by string_view need no temporary string. Each typed getter finds the text, hands it to
 * the matching UIValueSyntax parser and writes its output only on success. Each typed setter
 * formats the value in the description's syntax, with numbers going through numberText at 17
 * significant digits.
 */
#include "vstgui/uidescription/UIAttributes.h"

#include "vstgui/uidescription/UIValueSyntax.h"

#include <sstream>

namespace VSTGUI
{
namespace
{

std::string numberText(double value)
{
    std::ostringstream stream;
    // The classic locale keeps '.' as the decimal mark whatever the process locale is.
    stream.imbue(std::locale::classic());
    // 17 significant digits keep every double distinct, so 0.1 is written as 0.10000000000000001.
    stream.precision(17);
    stream << value;
    // 1e+20 is written as "1e+20" and becomes "1.0e+20" below, while "1.5e+20" already holds a
    // point and stays as it is.
    std::string text = stream.str();
    // The description's double syntax needs a "." before any exponent.
    if (const auto e = text.find('e'); e != std::string::npos && text.find('.') == std::string::npos)
        text.insert(e, ".0");
    return text;
}

} // namespace

bool UIAttributes::hasAttribute(std::string_view name) const
{
    return attributes.find(name) != attributes.end();
}

const std::string* UIAttributes::getAttributeValue(std::string_view name) const
{
    const auto it = attributes.find(name);
    return it == attributes.end() ? nullptr : &it->second;
}

// An existing name has its text replaced in place and a new name is added, so a name is never held
// twice.
void UIAttributes::setAttribute(std::string_view name, std::string value)
{
    const auto it = attributes.find(name);
    if (it != attributes.end())
        it->second = std::move(value);
    else
        attributes.emplace(std::string(name), std::move(value));
}

void UIAttributes::removeAttribute(std::string_view name)
{
    if (const auto it = attributes.find(name); it != attributes.end())
        attributes.erase(it);
}

bool UIAttributes::getPointAttribute(std::string_view name, CPoint& point) const
{
    const auto* text = getAttributeValue(name);
    if (!text)
        return false;
    const auto value = UIValueSyntax::toPoint(*text);
    if (!value)
        return false;
    // The output is written only after the whole text has parsed, so a failed read leaves point
    // unchanged.
    point = CPoint(value->x, value->y);
    return true;
}

bool UIAttributes::getRectAttribute(std::string_view name, CRect& rect) const
{
    const auto* text = getAttributeValue(name);
    if (!text)
        return false;
    const auto value = UIValueSyntax::toRect(*text);
    if (!value)
        return false;
    // The parsed edges are copied in the order left, top, right, bottom.
    rect = CRect(value->left, value->top, value->right, value->bottom);
    return true;
}

bool UIAttributes::getDoubleAttribute(std::string_view name, double& value) const
{
    const auto* text = getAttributeValue(name);
    if (!text)
        return false;
    const auto number = UIValueSyntax::toDouble(*text);
    if (!number)
        return false;
    value = *number;
    return true;
}

bool UIAttributes::getIntegerAttribute(std::string_view name, int32_t& value) const
{
    const auto* text = getAttributeValue(name);
    if (!text)
        return false;
    const auto number = UIValueSyntax::toInteger(*text);
    if (!number)
        return false;
    value = *number;
    return true;
}

bool UIAttributes::getBooleanAttribute(std::string_view name, bool& value) const
{
    const auto* text = getAttributeValue(name);
    if (!text)
        return false;
    const auto flag = UIValueSyntax::toBool(*text);
    if (!flag)
        return false;
    value = *flag;
    return true;
}

bool UIAttributes::getStringArrayAttribute(std::string_view name, std::vector<std::string>& values) const
{
    const auto* text = getAttributeValue(name);
    if (!text)
        return false;
    // Once the attribute is found this never fails; an empty text yields whatever toStringList
    // makes of it.
    values = UIValueSyntax::toStringList(*text);
    return true;
}

void UIAttributes::setPointAttribute(std::string_view name, const CPoint& point)
{
    // A point is written as "x, y" in the same number format as doubles.
    setAttribute(name, numberText(point.x) + ", " + numberText(point.y));
}

void UIAttributes::setDoubleAttribute(std::string_view name, double value)
{
    setAttribute(name, numberText(value));
}

void UIAttributes::setIntegerAttribute(std::string_view name, int32_t value)
{
    setAttribute(name, std::to_string(value));
}

void UIAttributes::setBooleanAttribute(std::string_view name, bool value)
{
    // Booleans are written as the words true and false.
    setAttribute(name, value ? "true" : "false");
}

} // namespace VSTGUI
