// XmlDocument::parse with pugixml. The text is parsed in place: names, values and text stay in it
// (pugixml ends each with a zero byte there), so the tree copies none of them and pugixml's own
// nodes are freed once the tree is made.
#include "vstgui/uidescription/XmlDocument.h"

#include <pugixml.hpp>

#include <algorithm>

namespace VSTGUI
{
namespace
{

bool copyElement(pugi::xml_node node, XmlElement& element, int depth)
{
    element.name = node.name();
    for (const auto attribute : node.attributes())
    {
        // pugixml takes a repeated attribute; XML does not.
        if (std::any_of(element.attributes.begin(), element.attributes.end(),
                        [&](const auto& seen) { return seen.name == attribute.name(); }))
            return false;
        element.attributes.push_back({attribute.name(), attribute.value()});
    }
    bool hasText = false;
    for (const auto child : node.children())
    {
        switch (child.type())
        {
        case pugi::node_element:
            if (depth < XmlDocument::kMaxDepth &&
                !copyElement(child, element.children.emplace_back(), depth + 1))
                return false;
            break;
        case pugi::node_pcdata:
        case pugi::node_cdata:
            if (!hasText)
                element.text = child.value();
            hasText = true;
            break;
        default:
            break;
        }
    }
    return true;
}

} // namespace

std::unique_ptr<XmlDocument> XmlDocument::parse(std::string& text)
{
    // Document type declarations are read only to refuse them, as the Windows reader does.
    pugi::xml_document document;
    if (!document.load_buffer_inplace(text.data(), text.size(), pugi::parse_default | pugi::parse_doctype,
                                      pugi::encoding_utf8))
        return nullptr;
    pugi::xml_node root;
    for (const auto node : document.children())
    {
        if (node.type() == pugi::node_doctype)
            return nullptr;
        if (node.type() != pugi::node_element)
            continue;
        if (root)
            return nullptr;
        root = node;
    }
    if (!root)
        return nullptr;
    auto result = std::make_unique<XmlDocument>();
    if (!copyElement(root, result->root(), 1))
        return nullptr;
    return result;
}

} // namespace VSTGUI
