// The toolkit's Direct2D back end against its cairo back end: d2d_drawcases.exe draws every case
// of the shared table (tests/drawcases) offscreen on Direct2D under Wine, in one Wine process;
// each of its pictures must agree with cairo's picture of the same case under the case's rule:
//   shapes:   every pixel off the edges within 16 levels per channel (an edge pixel: one whose
//             3 x 3 neighbourhood in cairo's picture spans more than 16 levels), >= 90 % of all
//             pixels, the ink (alpha) within 5 % and its box within 1 px. Wine's Direct2D draws
//             shapes aliased, cairo antialiased: edge pixels may differ by a whole level range,
//             nothing else may.
//   pictures: >= 99.5 % within 16 levels, ink within 2 %, box within 1 px: both resample alike.
//   text:     >= 85 % within 16 levels, ink within 15 %, each line's left, right and baseline
//             within 2 px and its top within 3 px: the same face at the same place, but
//             FreeType's and Wine's DirectWrite's glyph edges differ, Wine fits glyph heights to
//             the pixel grid and does not kern.
// The pictures (cairo, Direct2D, their difference, side by side) go into the test's folder.
#include "DrawCases.h"
#include "ShellCommand.h"
#include "TestDisplay.h"
#include "TestEnvironment.h"
#include "vstgui/lib/CFontDesc.h"
#include "vstgui/lib/platform/IPlatformFont.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

namespace
{

using namespace drawcases;
using testsupport::ShellCommand;

std::string winePath(const std::string& path)
{
    std::string p = "Z:" + std::filesystem::absolute(path).string();
    for (char& c : p)
        if (c == '/')
            c = '\\';
    return p;
}

// cairo | Direct2D | difference, one picture.
void writeSideBySide(const std::string& path, const Pixels& a, const Pixels& b, IPlatformBitmap& diff)
{
    const int w = a.width, h = a.height;
    auto image = IPlatformBitmap::createBlank(static_cast<uint32>(3 * w + 8), static_cast<uint32>(h));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
        {
            image->setPixel(static_cast<uint32>(x), static_cast<uint32>(y), a.at(x, y));
            if (x < b.width && y < b.height)
                image->setPixel(static_cast<uint32>(w + 4 + x), static_cast<uint32>(y), b.at(x, y));
            image->setPixel(static_cast<uint32>(2 * w + 8 + x), static_cast<uint32>(y),
                            diff.getPixel(static_cast<uint32>(x), static_cast<uint32>(y)));
        }
    image->writePNG(path);
}

Pixels readPng(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)),
                                           std::istreambuf_iterator<char>());
    auto bitmap = IPlatformBitmap::createFromPNG(bytes.data(), bytes.size());
    return readPixels(*bitmap);
}

struct Compared
{
    Agreement agreement;
    std::string name;
};

Compared compareCase(const DrawCase& drawCase, const std::string& d2dPicture, const std::string& folder,
                     const std::string& label)
{
    auto cairoImage = render(drawCase);
    const Pixels reference = readPixels(*cairoImage);
    const Pixels actual = readPng(d2dPicture);
    Compared result{comparePictures(drawCase.rule, reference, actual), label};
    cairoImage->writePNG(folder + "/" + label + ".cairo.png");
    auto diff = differencePicture(reference, actual);
    diff->writePNG(folder + "/" + label + ".diff.png");
    if (reference.width == actual.width && reference.height == actual.height)
        writeSideBySide(folder + "/" + label + ".side_by_side.png", reference, actual, *diff);
    return result;
}

TEST(Direct2DUnderWine, EveryDrawingCaseAgreesWithCairoAndTheWindowsOnlyChecksPass)
{
    const std::string exe = testsupport::TestEnvironment::path("MT_D2D_DRAWCASES_EXE");
    const std::string prefix = testsupport::TestEnvironment::path("MT_D2D_WINEPREFIX");
    const std::string folder = testsupport::TestEnvironment::outputDir() + "/direct2d";
    ASSERT_TRUE(std::filesystem::exists(exe))
        << exe << " missing: build the Windows tree (scripts/build-windows.sh)";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    std::filesystem::create_directories(prefix);

    std::string wine = "/usr/lib/wine/wine64";
    if (!std::filesystem::exists(wine))
        wine = ShellCommand::run("dpkg -L wine64 | grep 'wine/wine64$' | head -n 1").output;
    while (!wine.empty() && (wine.back() == '\n' || wine.back() == ' '))
        wine.pop_back();
    ASSERT_TRUE(std::filesystem::exists(wine)) << "wine64 not found (package wine64)";

    // Direct2D needs GLX on the X server: the test's own Xvfb has it through Mesa.
    const std::string display = testsupport::TestDisplay::name();
    const std::string command =
        "DISPLAY=" + ShellCommand::quote(display) + " WINEPREFIX=" + ShellCommand::quote(prefix) +
        " WINEDEBUG=-all WINEDLLOVERRIDES='mscoree,mshtml=;winemenubuilder.exe=d' MESA_SHADER_CACHE_DIR=" +
        ShellCommand::quote(prefix + "/mesa-shader-cache") + " " + ShellCommand::quote(wine) + " " +
        ShellCommand::quote(exe) + " " + ShellCommand::quote(winePath(folder)) + " 2>&1";
    const ShellCommand::Result run = ShellCommand::run(command);
    {
        std::ofstream log(folder + "/d2d_drawcases.log");
        log << run.output;
    }
    ASSERT_NE(run.output.find("done "), std::string::npos)
        << "d2d_drawcases.exe did not finish (exit " << run.exitStatus << "):\n"
        << run.output;

    // The checks only the Windows side can make: lost device, COM, the module's face.
    std::istringstream lines(run.output);
    int checks = 0;
    for (std::string line; std::getline(lines, line);)
        if (line.rfind("check ", 0) == 0)
        {
            ++checks;
            EXPECT_NE(line.find(" ok "), std::string::npos) << line;
        }
    EXPECT_GE(checks, 10) << run.output;
    EXPECT_EQ(run.exitStatus, 0) << run.output;

    // Text is measured alike: both place each glyph on a whole unit, so widths agree but for
    // kerning, which Wine's DirectWrite leaves out (3 %: 2 px of a 67 px bold "Tone 7.5").
    std::map<std::string, double> windowsWidths;
    std::istringstream widthLines(run.output);
    for (std::string line; std::getline(widthLines, line);)
        if (line.rfind("width ", 0) == 0 && line.find('|') != std::string::npos)
            windowsWidths[line.substr(6, line.find('|') - 6)] = std::stod(line.substr(line.find('|') + 1));
    std::ostringstream table;
    for (const auto& [size, style, text] : measuredTexts())
    {
        char key[64];
        std::snprintf(key, sizeof key, "%g %d ", size, style);
        const auto found = windowsWidths.find(key + text);
        ASSERT_NE(found, windowsWidths.end()) << "no width of " << text << " from Windows";
        const double linux =
            makeOwned<CFontDesc>("DejaVu Sans", size, style)->getPlatformFont().getStringWidth(text);
        table << "width of '" << text << "' at " << size << (style ? " bold" : "") << ": cairo " << linux
              << ", Direct2D " << found->second << "\n";
        EXPECT_NEAR(found->second, linux, 0.03 * linux) << text;
    }
    for (const DrawCase& drawCase : allCases())
    {
        const Compared c =
            compareCase(drawCase, folder + "/" + drawCase.name + ".png", folder, drawCase.name);
        table << drawCase.name << ": " << c.agreement.detail << "\n";
        EXPECT_TRUE(c.agreement.passed) << drawCase.name << ": " << c.agreement.detail;
        const std::string lost = folder + "/lost_device_" + drawCase.name + ".png";
        if (std::filesystem::exists(lost))
        {
            // Drawn on a new target after the first one was lost: as good as the first drawing.
            const Compared l = compareCase(drawCase, lost, folder, "lost_device_" + drawCase.name);
            table << "lost_device_" << drawCase.name << ": " << l.agreement.detail << "\n";
            EXPECT_TRUE(l.agreement.passed)
                << "after the lost device, " << drawCase.name << ": " << l.agreement.detail;
        }
    }
    std::ofstream(folder + "/agreement.txt") << table.str();
    std::cout << table.str();
}

} // namespace
