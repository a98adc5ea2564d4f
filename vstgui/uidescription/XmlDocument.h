// A parsed XML document: its one root element and the text its strings view. Made by
// XmlDocument::parse, which reads with the platform's XML reader (pugixml on Linux, XmlLite on
// Windows); both give the same tree for the same well-formed text.
#pragma once

#include "vstgui/uidescription/XmlElement.h"

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace VSTGUI
{

class XmlDocument
{
public:
    // Elements nested deeper than this are left out of the tree, with everything inside them (a
    // document is outside input, and the tree is walked recursively).
    static constexpr int kMaxDepth = 256;

    // Reads `text`, which the reader may change and the document's strings may view: keep it
    // alive and unchanged as long as the document. Null for text that is not well-formed XML with
    // exactly one root element, or that declares a document type.
    static std::unique_ptr<XmlDocument> parse(std::string& text);

    XmlDocument() = default;
    XmlDocument(const XmlDocument&) = delete;
    XmlDocument& operator=(const XmlDocument&) = delete;

    XmlElement& root() { return rootElement; }
    const XmlElement& root() const { return rootElement; }

    // A copy of `text` (zero-terminated) that lives as long as the document, for readers whose
    // own strings do not last.
    std::string_view keep(std::string_view text);

private:
    XmlElement rootElement;
    std::vector<std::unique_ptr<char[]>> blocks;
    std::size_t blockUsed = 0;
    std::size_t blockSize = 0;
};

} // namespace VSTGUI
