/*
 * Parses a UI description and fills each bitmap's data element with the base64 of the PNG that its
 * path attribute names, relative to the picture folder. The result is saved through a temporary
 * file. It returns an empty string on success, or a message naming the first problem, and nothing
 * is written if any bitmap fails.
 */
#include "DescriptionFiller.h"

#include "Base64.h"

#include <pugixml.hpp>

#include <fstream>
#include <iterator>
#include <sstream>

namespace artwork
{

namespace
{

// Returns false when the file cannot be opened or a read error sets badbit. An empty file gives
// true and empty bytes.
bool readFile(const std::filesystem::path& path, std::string& bytes)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

} // namespace

std::string DescriptionFiller::fill(const std::filesystem::path& source, const std::filesystem::path& output,
                                    const std::filesystem::path& pictureFolder)
{
    pugi::xml_document document;
    const pugi::xml_parse_result parsed = document.load_file(
        source.c_str(), pugi::parse_default | pugi::parse_comments | pugi::parse_declaration);
    if (!parsed)
        return source.string() + ": " + parsed.description() + " at offset " + std::to_string(parsed.offset);
    const pugi::xml_node root = document.child("vstgui-ui-description");
    if (!root)
        return source.string() + ": no vstgui-ui-description root element";

    int filled = 0;
    // Only bitmap elements under the root's bitmaps child are visited. A missing bitmaps element
    // yields none, which the filled == 0 check reports.
    for (pugi::xml_node bitmap : root.child("bitmaps").children("bitmap"))
    {
        const std::string name = bitmap.attribute("name").value();
        const std::string path = bitmap.attribute("path").value();
        if (path.empty())
            return "bitmap \"" + name + "\" has no path";
        std::string png;
        if (!readFile(pictureFolder / path, png))
            return "bitmap \"" + name + "\": cannot read " + (pictureFolder / path).string();

        pugi::xml_node data = bitmap.child("data");
        if (!data)
            data = bitmap.append_child("data");
        // An existing encoding value is overwritten and a missing one is added.
        if (data.attribute("encoding"))
            data.attribute("encoding").set_value("base64");
        else
            data.append_attribute("encoding").set_value("base64");
        // Clears every earlier child so the element ends up holding only the new text.
        while (data.first_child())
            data.remove_child(data.first_child());
        data.append_child(pugi::node_pcdata)
            .set_value(base64Encode(png, 96, "\t\t\t\t").append("\n\t\t\t").c_str());
        ++filled;
    }
    if (filled == 0)
        return source.string() + ": no bitmaps to fill";

    std::ostringstream text;
    document.save(text, "\t", pugi::format_default, pugi::encoding_utf8);
    // Written beside the target and renamed, so a failed run never leaves half a description.
    const std::filesystem::path partial = output.string() + ".partial";
    std::ofstream out(partial, std::ios::binary | std::ios::trunc);
    out << text.str();
    out.close();
    std::error_code error;
    // The comma operator runs the rename and then tests its error, while !out catches a failed
    // write.
    if (!out || (std::filesystem::rename(partial, output, error), error))
    {
        // The leftover partial file is removed, and any error from that removal is ignored.
        std::filesystem::remove(partial, error);
        return "cannot write " + output.string();
    }
    // An empty string signals success.
    return {};
}

} // namespace artwork
