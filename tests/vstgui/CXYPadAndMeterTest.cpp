// XY pad value packing and dragging; VU meter lighting and decay.
#include "ControlsTestSupport.h"

#include "vstgui/lib/controls/CVuMeter.h"
#include "vstgui/lib/controls/CXYPad.h"

#include <gtest/gtest.h>

using namespace ControlsTest;

TEST(CXYPad, PacksBothAxesIntoOneValue)
{
    struct Case
    {
        float x, y;
    };
    for (const Case c :
         {Case{0.f, 0.f}, Case{1.f, 1.f}, Case{0.25f, 0.75f}, Case{0.123f, 0.987f}, Case{0.999f, 0.001f}})
    {
        float x = -1.f;
        float y = -1.f;
        CXYPad::calculateXY(CXYPad::calculateValue(c.x, c.y), x, y);
        EXPECT_NEAR(x, c.x, 0.0006f) << c.x << "," << c.y;
        EXPECT_NEAR(y, c.y, 0.0015f) << c.x << "," << c.y;
    }
}

TEST(CXYPad, PressJumpsAndDragFollowsClampedToThePad)
{
    auto* pad = new CXYPad(CRect(10, 10, 110, 110));
    pad->setRoundRectRadius(10);
    pad->setMin(5.f); // the range stays 0...2
    pad->setMax(5.f);
    EXPECT_FLOAT_EQ(pad->getMax(), 2.f);
    Harness<CXYPad> f(pad);
    // x = (p − left − r/2) / (width − r)
    f.window->mouseDown({10 + 5 + 45, 10 + 5 + 9});
    float x;
    float y;
    CXYPad::calculateXY(pad->getValue(), x, y);
    EXPECT_NEAR(x, 0.5f, 0.001f);
    EXPECT_NEAR(y, 0.1f, 0.002f);
    f.window->mouseMove({500, -50});
    CXYPad::calculateXY(pad->getValue(), x, y);
    EXPECT_NEAR(x, 1.f, 0.001f);
    EXPECT_NEAR(y, 0.f, 0.002f);
    f.window->mouseUp({500, -50});
    const Log log = f.listener.take();
    EXPECT_EQ(log.front(), "begin");
    EXPECT_EQ(log.back(), "end");
    EXPECT_EQ(log.size(), 4u);
    // Without a handle bitmap a dot of the font colour marks the position (top right).
    f.window->render();
    EXPECT_TRUE(near(f.pixel(105, 15), kWhiteCColor, 40)) << describe(f.pixel(105, 15));
    EXPECT_TRUE(near(f.pixel(15, 105), kBlackCColor, 10));
}

TEST(CVuMeter, LightsFromTheBottomAndDecaysStepByStep)
{
    const CColor on(0, 255, 0, 255);
    const CColor off(40, 40, 40, 255);
    auto* meter = new CVuMeter(CRect(10, 10, 30, 110), makeBitmap(20, 100, [on](int, int) { return on; }),
                               makeBitmap(20, 100, [off](int, int) { return off; }), 10);
    Harness<CVuMeter> f(meter);
    meter->setValue(0.5f);
    meter->invalid();
    f.window->render();
    // Lit: the lower half.
    EXPECT_TRUE(near(f.pixel(20, 58), off));
    EXPECT_TRUE(near(f.pixel(20, 62), on));
    EXPECT_TRUE(near(f.pixel(20, 108), on));

    // The level drops to 0: the meter redraws itself, one decrease step (0.1) per redraw.
    meter->setValue(0.f);
    meter->invalid();
    f.window->render();
    EXPECT_TRUE(near(f.pixel(20, 72), on)) << "0.4 shown after the first redraw";
    EXPECT_TRUE(near(f.pixel(20, 68), off));
    for (int i = 0; i < 10; ++i)
        f.window->advance(40);
    EXPECT_TRUE(near(f.pixel(20, 105), off));
    EXPECT_FALSE(meter->isDirty());
}
