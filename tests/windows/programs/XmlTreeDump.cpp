// Prints the tree the toolkit's XML reader makes of each file named on the command line, in one
// canonical text form, so that the readers of two platforms can be compared line by line:
//   xmltreedump FILE...
// For each file a line "== NAME" (the file's name without folders), then "unreadable" or the
// elements, one per line, indented by depth: the name, each attribute as name="value", and the
// text as text="..." — bytes outside printable ASCII as \xNN, long text as its length and hash.
#include "vstgui/uidescription/XmlDocument.h"

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

namespace
{

std::string quoted(std::string_view text)
{
    if (text.size() > 80)
    {
        std::uint64_t hash = 14695981039346656037ull; // FNV-1a
        for (const unsigned char c : text)
            hash = (hash ^ c) * 1099511628211ull;
        char summary[64];
        std::snprintf(summary, sizeof summary, "<%zu bytes, hash %016llx>", text.size(),
                      static_cast<unsigned long long>(hash));
        return summary;
    }
    std::string out = "\"";
    for (const unsigned char c : text)
    {
        if (c >= 0x20 && c < 0x7f && c != '"' && c != '\\')
            out += static_cast<char>(c);
        else
        {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\x%02x", c);
            out += escape;
        }
    }
    return out + "\"";
}

void dump(const VSTGUI::XmlElement& element, int depth)
{
    std::string line(static_cast<std::size_t>(depth) * 2, ' ');
    line += element.name;
    for (const auto& attribute : element.attributes)
        line += " " + std::string(attribute.name) + "=" + quoted(attribute.value);
    if (!element.text.empty())
        line += " text=" + quoted(element.text);
    std::printf("%s\n", line.c_str());
    for (const auto& child : element.children)
        dump(child, depth + 1);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2)
    {
        std::fprintf(stderr, "usage: xmltreedump FILE...\n");
        return 2;
    }
    for (int i = 1; i < argc; ++i)
    {
        const std::string path = argv[i];
        std::printf("== %s\n", path.substr(path.find_last_of("/\\") + 1).c_str());
        std::ifstream file(path, std::ios::binary);
        if (!file)
        {
            std::fprintf(stderr, "cannot read %s\n", path.c_str());
            return 1;
        }
        std::string text{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
        const auto document = VSTGUI::XmlDocument::parse(text);
        if (document)
            dump(document->root(), 0);
        else
            std::printf("unreadable\n");
    }
    return 0;
}
