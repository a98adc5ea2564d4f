#include "customviews/WaveView.h"

#include "TestEnvironment.h"
#include "vstgui/lib/CFrame.h"
#include "vstgui/lib/platform/offscreen/OffscreenFrame.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

using namespace VSTGUI;

namespace
{

const CColor kBackground(200, 200, 200, 255);
const CColor kFrameColour(0, 0, 0, 255);
// The column colour (32, 0, 255) at alpha 200 over the background, and over the black frame.
const CColor kColumn(68, 43, 243, 255);
const CColor kColumnOverFrame(25, 0, 200, 255);

bool near(const CColor& a, const CColor& b, int tolerance = 3)
{
    return std::abs(a.red - b.red) <= tolerance && std::abs(a.green - b.green) <= tolerance &&
           std::abs(a.blue - b.blue) <= tolerance && std::abs(a.alpha - b.alpha) <= tolerance;
}

std::string describe(const CColor& c)
{
    return "(" + std::to_string(c.red) + "," + std::to_string(c.green) + "," + std::to_string(c.blue) + "," +
           std::to_string(c.alpha) + ")";
}

// A wave view at `rect` alone in an offscreen frame of 140 x 140.
struct Screen
{
    explicit Screen(const CRect& rect) : window(CRect(0, 0, 140, 140)), view(new WaveView(rect, nullptr, -1))
    {
        window.frame()->addView(view);
        window.renderAll();
    }

    // Pushes each value, refreshes once, and draws what was invalidated.
    void column(const std::vector<double>& values)
    {
        for (double v : values)
            view->pushValue(v);
        view->refreshView();
        window.render();
    }

    CColor pixel(int x, int y) const { return window.pixel(x, y); }

    // The rows of pixel column x drawn in the column colour.
    int columnHeight(int x) const
    {
        int rows = 0;
        for (int y = 0; y < 140; ++y)
            rows += near(pixel(x, y), kColumn) ? 1 : 0;
        return rows;
    }

    OffscreenFrame window;
    WaveView* view; // owned by the frame
};

} // namespace

TEST(WaveView, StartsWithAnEmptyHistoryAsWideAsTheView)
{
    auto view = makeOwned<WaveView>(CRect(5, 0, 105.9, 40), nullptr, -1);
    EXPECT_EQ(view->getHistoryLength(), 100);
    EXPECT_EQ(view->getWriteIndex(), 0);
    EXPECT_TRUE(view->getDrawCentreLine());
    for (int32_t i = 0; i < 100; ++i)
        ASSERT_EQ(view->getHistoryValue(i), 0.);
}

// One refresh adds one column: the largest value as a signed number, made non-negative.
TEST(WaveView, OneRefreshAddsOneColumnOfTheLargestValue)
{
    struct Case
    {
        std::vector<double> pushed;
        double column;
        int32_t writeIndex;
    };
    const Case cases[] = {
        {{0.2, -0.7, 0.5}, 0.5, 1}, {{-0.7}, 0.7, 1},
        {{-0.7, -0.2}, 0.2, 1},     {{}, 0., 0}, // nothing queued: no column
        {{NAN, 0.3, NAN}, 0.3, 1},
    };
    for (const Case& c : cases)
    {
        auto view = makeOwned<WaveView>(CRect(0, 0, 100, 100), nullptr, -1);
        for (double v : c.pushed)
            view->pushValue(v);
        view->refreshView();
        EXPECT_EQ(view->getWriteIndex(), c.writeIndex) << c.pushed.size() << " values";
        EXPECT_EQ(view->getHistoryValue(0), static_cast<double>(static_cast<float>(c.column)));
        view->refreshView(); // the queue is empty again
        EXPECT_EQ(view->getWriteIndex(), c.writeIndex);
    }
}

TEST(WaveView, TheWriteIndexWrapsAtTheHistoryLength)
{
    auto view = makeOwned<WaveView>(CRect(0, 0, 100, 30), nullptr, -1);
    for (int i = 0; i < 150; ++i)
    {
        view->pushValue(i / 1000.);
        view->refreshView();
    }
    EXPECT_EQ(view->getWriteIndex(), 50);
    EXPECT_EQ(view->getHistoryValue(49), static_cast<double>(static_cast<float>(149 / 1000.)));
    EXPECT_EQ(view->getHistoryValue(50), static_cast<double>(static_cast<float>(50 / 1000.)));
}

TEST(WaveView, ManyValuesBetweenRefreshesAreAllTaken)
{
    auto view = makeOwned<WaveView>(CRect(0, 0, 50, 30), nullptr, -1);
    for (int i = 0; i < 10000; ++i)
        view->pushValue(i == 7777 ? -0.9 : 0.1);
    view->refreshView();
    EXPECT_EQ(view->getHistoryValue(0), static_cast<double>(0.1f));
    view->refreshView();
    EXPECT_EQ(view->getWriteIndex(), 1);
}

// Drawing, by pixels: a view of 100 x 100 at (10, 10); its centre is y = 60.
TEST(WaveView, DrawsTheNewestColumnAtTheLeftAndOlderOnesToTheRight)
{
    Screen screen(CRect(10, 10, 110, 110));
    EXPECT_TRUE(near(screen.pixel(10, 30), kFrameColour)) << describe(screen.pixel(10, 30));
    EXPECT_TRUE(near(screen.pixel(50, 30), kBackground)) << describe(screen.pixel(50, 30));
    // Nothing pushed yet: every column shows only the centre line, two pixels high.
    EXPECT_EQ(screen.columnHeight(11), 2);
    EXPECT_TRUE(near(screen.pixel(50, 59), kColumn)) << describe(screen.pixel(50, 59));
    EXPECT_TRUE(near(screen.pixel(50, 60), kColumn)) << describe(screen.pixel(50, 60));
    EXPECT_TRUE(near(screen.pixel(50, 58), kBackground));
    EXPECT_TRUE(near(screen.pixel(50, 61), kBackground));

    screen.column({0.999}); // 99.9 > 98: the full height
    screen.column({0.5});   // 50 pixels around the centre
    screen.column({-0.2});  // 20 pixels

    EXPECT_EQ(screen.columnHeight(11), 20);
    EXPECT_EQ(screen.columnHeight(12), 50);
    EXPECT_TRUE(near(screen.pixel(12, 35), kColumn)) << describe(screen.pixel(12, 35));
    EXPECT_TRUE(near(screen.pixel(12, 84), kColumn)) << describe(screen.pixel(12, 84));
    EXPECT_TRUE(near(screen.pixel(12, 34), kBackground)) << describe(screen.pixel(12, 34));
    // The full height covers the top and bottom frame rows too.
    EXPECT_EQ(screen.columnHeight(13), 98);
    EXPECT_TRUE(near(screen.pixel(13, 10), kColumnOverFrame)) << describe(screen.pixel(13, 10));
    EXPECT_TRUE(near(screen.pixel(13, 109), kColumnOverFrame)) << describe(screen.pixel(13, 109));
    EXPECT_TRUE(near(screen.pixel(13, 110), CColor(0, 0, 0, 255), 0))
        << "below the view: the frame's own black";
    EXPECT_EQ(screen.columnHeight(14), 2);
    // The column at the view's left edge stays the frame.
    EXPECT_TRUE(near(screen.pixel(10, 60), kFrameColour)) << describe(screen.pixel(10, 60));
    EXPECT_TRUE(near(screen.pixel(10, 30), kFrameColour));
}

TEST(WaveView, AZeroLevelIsAHairlineAndTheCentreLineCanBeSwitchedOff)
{
    Screen screen(CRect(10, 10, 110, 110));
    screen.view->setDrawCentreLine(false);
    screen.column({0.});
    screen.column({0.3});
    screen.window.renderAll();
    EXPECT_EQ(screen.columnHeight(11), 30);
    EXPECT_LE(screen.columnHeight(12), 1); // a level of 0 is a 0.1 pixel line
    EXPECT_LE(screen.columnHeight(60), 1);
}

TEST(WaveView, TheDrawingShowsTheLast99LevelsAfterTheHistoryWrapped)
{
    Screen screen(CRect(10, 10, 110, 110));
    for (int i = 1; i <= 150; ++i)
    {
        screen.view->pushValue(i % 2 ? 0.4 : 0.2);
        screen.view->refreshView();
    }
    screen.window.render();
    EXPECT_EQ(screen.view->getWriteIndex(), 50);
    // Newest (150th, 0.2) at x = 11, then alternating to the right; the oldest of the 99 lies on
    // the right frame column, x = 109.
    for (int x = 11; x <= 108; ++x)
        ASSERT_EQ(screen.columnHeight(x), (x - 11) % 2 ? 40 : 20) << "x = " << x;
    EXPECT_TRUE(near(screen.pixel(109, 55), kColumnOverFrame)) << describe(screen.pixel(109, 55));
    EXPECT_TRUE(near(screen.pixel(109, 45), kFrameColour)) << describe(screen.pixel(109, 45));
}

// Views narrower than two pixels draw only their background and frame, and refresh safely.
TEST(WaveView, ANarrowViewDrawsOnlyBackgroundAndFrame)
{
    for (const CCoord width : {0., 1., 1.9})
    {
        Screen screen(CRect(20, 20, 20 + width, 80));
        screen.column({0.9, 0.8});
        screen.column({0.7});
        screen.window.renderAll();
        for (int x = 18; x <= 23; ++x)
            for (int y = 15; y <= 85; ++y)
                ASSERT_FALSE(near(screen.pixel(x, y), kColumn))
                    << "width " << width << " at " << x << ", " << y;
        if (width >= 1.)
        {
            EXPECT_TRUE(near(screen.pixel(20, 50), kFrameColour)) << describe(screen.pixel(20, 50));
        }
    }
}

TEST(WaveView, Snapshot)
{
    OffscreenFrame window(CRect(0, 0, 420, 140));
    auto* view = new WaveView(CRect(10, 10, 410, 130), nullptr, -1);
    window.frame()->addView(view);
    // A test signal: a decaying tone burst every 100 columns over a little noise, 48 samples per column.
    unsigned noise = 12345;
    for (int column = 0; column < 350; ++column)
    {
        for (int s = 0; s < 48; ++s)
        {
            const double t = (column % 100) + s / 48.;
            noise = noise * 1103515245u + 12345u;
            const double hiss = ((noise >> 16) & 0x7fff) / 32768. * 0.04 - 0.02;
            view->pushValue(std::exp(-t / 18.) * std::sin(t * 2.1 + s) * 0.95 + hiss);
        }
        view->refreshView();
    }
    window.render();
    const std::string path = testsupport::TestEnvironment::outputDir() + "/wave_view.png";
    ASSERT_TRUE(window.writePNG(path)) << path;
    int lit = 0;
    for (int y = 10; y < 130; ++y)
        lit += near(window.pixel(11, y), kColumn) ? 1 : 0;
    EXPECT_GT(lit, 2);
}
