// mt_artwork: draws the editor's pictures and writes the complete GUI description.
//
//   mt_artwork <picture folder> [<description source> <complete description>]
//   mt_artwork --icon <png file> <pixels>
//
// Writes every picture as NAME.png and NAME#2x.png into the folder, and a preview of the editor's
// first page as editor-preview.png; with the two description paths, also fills each bitmap's
// base64 data in the source description from the picture of the same path and writes the result.

#include "AppIcon.h"
#include "DescriptionFiller.h"
#include "EditorPreview.h"
#include "KnobStrip.h"
#include "PageStrip.h"
#include "PedalPage.h"
#include "PowerLamp.h"
#include "Raster.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{

struct Picture
{
    const char* name;
    std::function<std::unique_ptr<artwork::Raster>(int scale)> render;
};

std::unique_ptr<artwork::Raster> transparentPedalSwitch(int scale)
{
    // Two fully transparent frames of 290 x 214: the switch is invisible over the pedal artwork.
    return std::make_unique<artwork::Raster>(290, 2 * 214, scale);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 4 && std::string(argv[1]) == "--icon")
    {
        // The standalone program's desktop icon at a size of a multiple of 64 pixels.
        const int pixels = std::atoi(argv[3]);
        if (pixels < artwork::AppIcon::size || pixels % artwork::AppIcon::size != 0)
        {
            std::fprintf(stderr, "mt_artwork: the icon size must be a multiple of %d pixels\n",
                         artwork::AppIcon::size);
            return 2;
        }
        if (!artwork::AppIcon::render(pixels / artwork::AppIcon::size)->writePng(argv[2]))
        {
            std::fprintf(stderr, "mt_artwork: cannot write %s\n", argv[2]);
            return 1;
        }
        return 0;
    }
    if (argc != 2 && argc != 4)
    {
        std::fprintf(stderr,
                     "usage: mt_artwork <picture folder> [<description source> <complete description>]\n");
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::error_code error;
    std::filesystem::create_directories(folder, error);

    const std::vector<Picture> pictures{
        {"Knobs", artwork::KnobStrip::render},
        {"Red", artwork::PowerLamp::render},
        {"Transparent_Pedal_Switch", transparentPedalSwitch},
        {"Marrowtone_Container_Power",
         [](int s) { return artwork::PedalPage::render(artwork::PedalPage::Kind::controls, s); }},
        {"Marrowtone_About_Power",
         [](int s) { return artwork::PedalPage::render(artwork::PedalPage::Kind::about, s); }},
        {"Marrowtone_Page_Strip", artwork::PageStrip::render},
    };
    auto write = [&](const artwork::Raster& raster, const std::string& file)
    {
        if (raster.writePng((folder / file).string()))
            return true;
        std::fprintf(stderr, "mt_artwork: cannot write %s\n", (folder / file).c_str());
        return false;
    };
    std::vector<std::unique_ptr<artwork::Raster>> normal;
    for (const auto& picture : pictures)
        for (int scale : {1, 2})
        {
            auto raster = picture.render(scale);
            if (!write(*raster, std::string(picture.name) + (scale == 2 ? "#2x" : "") + ".png"))
                return 1;
            if (scale == 1)
                normal.push_back(std::move(raster));
        }
    if (!write(*artwork::EditorPreview::render(*normal[3], *normal[0], *normal[1]), "editor-preview.png"))
        return 1;

    if (argc == 4)
    {
        const std::string problem = artwork::DescriptionFiller::fill(argv[2], argv[3], folder);
        if (!problem.empty())
        {
            std::fprintf(stderr, "mt_artwork: %s\n", problem.c_str());
            return 1;
        }
    }
    return 0;
}
