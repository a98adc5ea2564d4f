// Helpers for the toolkit core tests: pictures made here as PNG bytes, a view that draws
// through a function, and screenshots into the build folder.
#pragma once

#include "TestEnvironment.h"
#include "vstgui/lib/CDrawContext.h"
#include "vstgui/lib/CView.h"
#include "vstgui/lib/platform/offscreen/OffscreenFrame.h"

#include "vstgui/lib/platform/IPlatformBitmap.h"

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace CoreTest
{

using namespace VSTGUI;

// A PNG of width × height pixels coloured by color(x, y).
inline std::vector<uint8_t> makePng(int width, int height, const std::function<CColor(int, int)>& color)
{
    auto image = IPlatformBitmap::createBlank(static_cast<uint32_t>(width), static_cast<uint32_t>(height));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image->setPixel(static_cast<uint32_t>(x), static_cast<uint32_t>(y), color(x, y));
    return image->encodePNG();
}

inline std::vector<uint8_t> solidPng(int width, int height, CColor color)
{
    return makePng(width, height, [color](int, int) { return color; });
}

// A view whose drawing is a function; counts its draws.
class FunctionView : public CView
{
public:
    using DrawFunc = std::function<void(CDrawContext*, const CRect&)>;
    FunctionView(const CRect& size, DrawFunc func) : CView(size), drawFunc(std::move(func)) {}
    void draw(CDrawContext* context) override
    {
        ++draws;
        if (drawFunc)
            drawFunc(context, getViewSize());
        setDirty(false);
    }
    DrawFunc drawFunc;
    int draws{0};
};

// Colours compared per channel within a tolerance (antialiasing, rounding).
inline bool near(const CColor& a, const CColor& b, int tolerance = 2)
{
    return std::abs(a.red - b.red) <= tolerance && std::abs(a.green - b.green) <= tolerance &&
           std::abs(a.blue - b.blue) <= tolerance && std::abs(a.alpha - b.alpha) <= tolerance;
}

inline std::string describe(const CColor& c)
{
    return "(" + std::to_string(c.red) + "," + std::to_string(c.green) + "," + std::to_string(c.blue) + "," +
           std::to_string(c.alpha) + ")";
}

inline std::string outputPath(const std::string& name)
{
    return testsupport::TestEnvironment::outputDir() + "/" + name;
}

} // namespace CoreTest
