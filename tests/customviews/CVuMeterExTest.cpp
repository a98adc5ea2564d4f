// The meter of the custom views drawn into an offscreen frame: the two-LED lamp, the four fill
// directions of the LED meter, meters without LEDs, the analog needle image for a level, and
// levels that are not numbers.
#include "CustomControlsTestSupport.h"

#include "customviews/CVuMeterEx.h"
#include "vstgui/lib/CVSTGUITimer.h"

#include <gtest/gtest.h>

using namespace CustomControlsTest;

namespace
{

// Gives a test the value field, which the value setters keep free of NaN.
struct ExposedMeter : CVuMeterEx
{
    using CVuMeterEx::CVuMeterEx;
    using CVuMeterEx::value;
};

template <typename Meter = CVuMeterEx> struct MeterFixture : Harness<Meter>
{
    MeterFixture(const CRect& rect, int32_t leds, bool inverted, int32_t style, const CRect& frameRect)
        : Harness<Meter>(new Meter(rect,
                                   solidBitmap(static_cast<int>(rect.getWidth()),
                                               static_cast<int>(rect.getHeight()), kOnColor)
                                       .get(),
                                   solidBitmap(static_cast<int>(rect.getWidth()),
                                               static_cast<int>(rect.getHeight()), kOffColor)
                                       .get(),
                                   leds, inverted, false, style),
                         frameRect)
    {
    }

    void show(float value)
    {
        this->control->setValue(value);
        this->control->invalid();
        this->window->render();
    }
    bool lit(double x, double y) const { return near(this->pixel(x, y), kOnColor); }
    bool dark(double x, double y) const { return near(this->pixel(x, y), kOffColor); }
};

} // namespace

TEST(CVuMeterEx, TwoLedsAreALampWithoutDecay)
{
    MeterFixture<> f(CRect(10, 10, 30, 110), 2, false, kVertical, CRect(0, 0, 40, 120));
    struct Step
    {
        float value;
        bool on;
    };
    // From full on straight to 0.49: off at once, no falling through the decay.
    const Step steps[] = {{0.f, false}, {0.49f, false}, {0.5f, true},
                          {1.f, true},  {0.49f, false}, {0.7f, true}};
    for (const Step& s : steps)
    {
        f.show(s.value);
        for (double y : {11., 50., 108.})
            EXPECT_TRUE(s.on ? f.lit(20, y) : f.dark(20, y))
                << s.value << " at " << y << ": " << describe(f.pixel(20, y));
    }
    // Nothing left to animate: the lamp is clean after drawing.
    EXPECT_FALSE(f.control->isDirty());
}

TEST(CVuMeterEx, FillsFromTheSideItsStyleAndInversionSay)
{
    struct Case
    {
        const char* what;
        int32_t style;
        bool inverted;
        // Lit between these positions along the meter's axis (x or y), 0...100.
        double litFrom;
        double litTo;
    };
    // Ten LEDs over 100 pixels, level 0.3: three LEDs, 30 pixels.
    const Case cases[] = {
        {"horizontal fills from the left", kHorizontal, false, 0, 30},
        {"inverted horizontal fills from the right", kHorizontal, true, 70, 100},
        {"vertical fills from the bottom", kVertical, false, 70, 100},
        {"inverted vertical fills from the top", kVertical, true, 0, 30},
    };
    for (const Case& c : cases)
    {
        MeterFixture<> f(CRect(0, 0, 100, 100), 10, c.inverted, c.style, CRect(0, 0, 100, 100));
        f.show(0.3f);
        for (double along : {1., 28., 31., 50., 69., 72., 99.})
        {
            const bool expectLit = along >= c.litFrom && along < c.litTo;
            const double x = c.style == kHorizontal ? along : 50;
            const double y = c.style == kHorizontal ? 50 : along;
            EXPECT_TRUE(expectLit ? f.lit(x, y) : f.dark(x, y))
                << c.what << " at " << along << ": " << describe(f.pixel(x, y));
        }
    }
}

TEST(CVuMeterEx, LightsWholeLedsAndStepsThroughTheDetectorOncePerDraw)
{
    MeterFixture<> f(CRect(0, 0, 100, 100), 10, false, kHorizontal, CRect(0, 0, 100, 100));
    f.show(0.34f); // 3.4 LEDs: three
    EXPECT_TRUE(f.lit(29, 50));
    EXPECT_TRUE(f.dark(31, 50));
    f.show(0.35f); // 3.5 LEDs: four
    EXPECT_TRUE(f.lit(39, 50));
    EXPECT_TRUE(f.dark(41, 50));

    f.control->initDetector(20.f, 10.f, 500.f, true, MeterDetector::kPeak, false);
    EXPECT_EQ(f.control->detector.envelope, 0.f);
    f.show(1.f);
    EXPECT_NEAR(f.control->detector.envelope, 0.9933f, 5e-5);
}

namespace
{

// Counts its draws: each one steps the detector once.
struct CountingMeter : CVuMeterEx
{
    using CVuMeterEx::CVuMeterEx;
    void draw(CDrawContext* context) override
    {
        ++draws;
        CVuMeterEx::draw(context);
    }
    int draws = 0;
};

} // namespace

TEST(CVuMeterEx, FallingLevelStepsTheDetectorOnlyWhenTheValueIsSet)
{
    // A level falling from full scale with a slow decay, refreshed every 50 ms as the editor
    // does, for one second of the frame's clock (its idle timer runs at the same time): the
    // detector set up for 20 steps per second gets 20, so its release keeps its set time.
    for (float decrease : {0.005f, 0.1f})
    {
        MeterFixture<CountingMeter> f(CRect(0, 0, 100, 100), 10, false, kVertical, CRect(0, 0, 100, 100));
        f.control->setDecreaseStepValue(decrease);
        f.control->initDetector(20.f, 10.f, 500.f, true, MeterDetector::kPeak, false);
        f.show(1.f);
        f.control->draws = 0;
        auto refresh = makeOwned<CVSTGUITimer>(
            [&f](CVSTGUITimer*)
            {
                f.control->setValue(0.f);
                f.control->invalid();
            },
            50, true);
        for (int ms = 0; ms < 1000; ms += 5)
            f.window->advance(5);
        refresh->stop();
        EXPECT_GE(f.control->draws, 19) << decrease;
        EXPECT_LE(f.control->draws, 21) << decrease;
        if (decrease < 0.01f)
        {
            EXPECT_GT(f.control->getOldValue(), 0.f)
                << "still falling, so the toolkit's meter would redraw it from idle";
        }
    }
}

TEST(CVuMeterEx, WithoutLedsShowsTheOffPicture)
{
    for (int32_t leds : {0, -4})
    {
        MeterFixture<> f(CRect(0, 0, 100, 100), leds, false, kVertical, CRect(0, 0, 100, 100));
        for (float value : {0.f, 0.6f, 1.f})
        {
            f.show(value);
            for (double y : {1., 50., 99.})
                EXPECT_TRUE(f.dark(50, y)) << leds << " LEDs, value " << value << " at " << y;
        }
        EXPECT_FALSE(f.control->isDirty());
    }
}

TEST(CVuMeterEx, LevelsThatAreNotNumbersShowSilence)
{
    MeterFixture<ExposedMeter> f(CRect(0, 0, 100, 100), 10, false, kVertical, CRect(0, 0, 100, 100));
    f.show(1.f);
    f.control->value = kNaN;
    f.control->setOldValue(kNaN);
    f.control->invalid();
    f.window->render();
    EXPECT_TRUE(f.dark(50, 1));
    EXPECT_TRUE(f.dark(50, 99));
    EXPECT_FALSE(std::isnan(f.control->getValue()));
    EXPECT_FALSE(std::isnan(f.control->detector.envelope));
    f.show(0.5f);
    EXPECT_TRUE(f.lit(50, 99));
}

namespace
{

constexpr int kNeedleHeight = 10;
constexpr int kNeedleImages = 11;

CVuMeterEx* makeAnalogMeter(bool inverted)
{
    return new CVuMeterEx(CRect(0, 0, 40, kNeedleHeight), makeStrip(40, kNeedleHeight, kNeedleImages).get(),
                          nullptr, kNeedleImages, inverted, true, kVertical);
}

} // namespace

TEST(CVuMeterEx, AnalogNeedleImageForTheLevel)
{
    struct Case
    {
        const char* what;
        bool inverted;
        double frameHeight;
        double frameCount;
        double zeroFrame;
        float level;
        CCoord offset;
    };
    // y = ⌊(frameCount − 1) × frameHeight × h⌋ reduced to whole images, h = level, or for an
    // inverted meter zeroFrame / frameCount × (1 − level). The strip holds 11 images of 10.
    const Case cases[] = {
        {"silence", false, 10, 11, 5, 0.f, 0},
        {"full scale", false, 10, 11, 5, 1.f, 100},
        {"half", false, 10, 11, 5, 0.5f, 50},
        {"between images", false, 10, 11, 5, 0.55f, 50},
        {"inverted silence rests at the zero image", true, 10, 11, 5, 0.f, 40},
        {"inverted full scale", true, 10, 11, 5, 1.f, 0},
        {"inverted, zero image past the end", true, 10, 11, 30, 0.f, 100},
        {"zero frame height", false, 0, 11, 5, 1.f, 0},
        {"negative frame height", false, -10, 11, 5, 1.f, 0},
        {"frame height below a pixel", false, 0.5, 11, 5, 1.f, 0},
        {"endless frame height", false, INFINITY, 11, 5, 1.f, 0},
        {"zero frame count", false, 10, 0, 5, 1.f, 0},
        {"zero frame count, inverted", true, 10, 0, 5, 0.f, 0},
        {"negative frame count", false, 10, -3, 5, 1.f, 0},
        {"endless frame count", false, 10, INFINITY, 5, 1.f, 0},
        {"more frames than the strip holds", false, 10, 50, 5, 1.f, 100},
        {"images taller than the strip holds", false, 20, 11, 5, 1.f, 80},
        {"zero frame not a number", true, 10, 11, kNaN, 0.f, 0},
        {"level not a number", false, 10, 11, 5, kNaN, 0},
    };
    for (const Case& c : cases)
    {
        auto meter = owned(makeAnalogMeter(c.inverted));
        meter->frameHeight = c.frameHeight;
        meter->frameCount = c.frameCount;
        meter->zeroFrame = c.zeroFrame;
        EXPECT_EQ(meter->needleOffset(c.level), c.offset) << c.what;
    }
}

TEST(CVuMeterEx, AnalogMeterDrawsTheNeedleOfTheDetectedLevel)
{
    struct Case
    {
        bool inverted;
        float value;
        int image;
    };
    const Case cases[] = {
        {false, 0.f, 0}, {false, 0.3f, 3}, {false, 1.f, 10}, {true, 0.f, 4}, {true, 1.f, 0}};
    for (const Case& c : cases)
    {
        auto* meter = makeAnalogMeter(c.inverted);
        meter->frameHeight = kNeedleHeight;
        meter->frameCount = kNeedleImages;
        meter->zeroFrame = 5;
        meter->setDecreaseStepValue(1.f); // no decay in the way
        Harness<CVuMeterEx> h(meter, CRect(0, 0, 40, kNeedleHeight));
        meter->setValue(c.value);
        meter->invalid();
        h.window->render();
        EXPECT_TRUE(near(h.pixel(20, 5), stripColor(c.image)))
            << (c.inverted ? "inverted " : "") << c.value << ": " << describe(h.pixel(20, 5));
    }
}
