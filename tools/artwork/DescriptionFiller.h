#pragma once

#include <filesystem>
#include <string>

namespace artwork
{

// Completes a GUI description whose bitmaps carry empty base64 "data" elements: each bitmap's
// data becomes the base64 text of the PNG file named by its "path" attribute in the picture
// folder. Everything else of the description is copied unchanged.
class DescriptionFiller
{
public:
    // Returns an empty text on success, otherwise what went wrong (the output is then not written).
    static std::string fill(const std::filesystem::path& source, const std::filesystem::path& output,
                            const std::filesystem::path& pictureFolder);
};

} // namespace artwork
