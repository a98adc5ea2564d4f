// One element of a parsed XML document: its name, its attributes in document order, its child
// elements and the first run of text directly inside it. The strings view storage that the
// XmlDocument holding the element keeps alive; each is followed by a zero byte there.
#pragma once

#include <string_view>
#include <vector>

namespace VSTGUI
{

class XmlElement
{
public:
    struct Attribute
    {
        std::string_view name;
        std::string_view value;
    };

    std::string_view name;
    std::vector<Attribute> attributes;
    std::vector<XmlElement> children;
    // The first text (or CDATA section) among the element's children, entities resolved; text of
    // white space alone does not count.
    std::string_view text;

    // The value of the first attribute with that name; empty when there is none.
    std::string_view attribute(std::string_view attributeName) const
    {
        for (const auto& attribute : attributes)
            if (attribute.name == attributeName)
                return attribute.value;
        return {};
    }
    // The first child element with that name, or null.
    const XmlElement* child(std::string_view childName) const
    {
        for (const auto& element : children)
            if (element.name == childName)
                return &element;
        return nullptr;
    }
};

} // namespace VSTGUI
