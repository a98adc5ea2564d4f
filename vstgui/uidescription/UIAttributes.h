#pragma once

#include "vstgui/lib/CPoint.h"
#include "vstgui/lib/CRect.h"

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace VSTGUI
{

/** The attributes of one element of a GUI description: names to texts, in no particular order, with
    typed readers for the value syntaxes of the format. A typed reader answers false, and leaves its
    output alone, when the attribute is absent or its text is not of the type. */
class UIAttributes
{
public:
    using Map = std::map<std::string, std::string, std::less<>>;

    UIAttributes() = default;

    bool hasAttribute(std::string_view name) const;
    /** The text of the attribute, or null when absent. */
    const std::string* getAttributeValue(std::string_view name) const;
    void setAttribute(std::string_view name, std::string value);
    void removeAttribute(std::string_view name);
    std::size_t size() const { return attributes.size(); }
    bool empty() const { return attributes.empty(); }

    Map::const_iterator begin() const { return attributes.begin(); }
    Map::const_iterator end() const { return attributes.end(); }

    bool getPointAttribute(std::string_view name, CPoint& point) const;
    bool getRectAttribute(std::string_view name, CRect& rect) const;
    bool getDoubleAttribute(std::string_view name, double& value) const;
    bool getIntegerAttribute(std::string_view name, int32_t& value) const;
    bool getBooleanAttribute(std::string_view name, bool& value) const;
    /** Comma-separated parts, untrimmed; false only when the attribute is absent. */
    bool getStringArrayAttribute(std::string_view name, std::vector<std::string>& values) const;

    void setPointAttribute(std::string_view name, const CPoint& point);
    void setDoubleAttribute(std::string_view name, double value);
    void setIntegerAttribute(std::string_view name, int32_t value);
    void setBooleanAttribute(std::string_view name, bool value);

private:
    Map attributes;
};

} // namespace VSTGUI
