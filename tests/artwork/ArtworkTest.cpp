// The generator's pictures: sizes and frame structure, and what each frame shows (the knob's
// pointer at the angle of its value, the lamp lit only below, an invisible pedal switch, opaque
// pages), at both resolutions.

#include "KnobStrip.h"
#include "PedalPage.h"
#include "PowerLamp.h"
#include "Raster.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>

namespace
{

using artwork::Raster;

struct Rgba
{
    double r, g, b, a;
};

// Straight-alpha colour of a device pixel, components 0..1.
Rgba at(Raster& raster, int x, int y)
{
    raster.beginPixels();
    const std::uint32_t p = raster.pixel(x, y);
    raster.endPixels();
    const double a = (p >> 24) / 255.0;
    if (a == 0.0)
        return {0, 0, 0, 0};
    return {((p >> 16) & 0xff) / 255.0 / a, ((p >> 8) & 0xff) / 255.0 / a, (p & 0xff) / 255.0 / a, a};
}

// Direction (degrees, clockwise from +x with y down, in 0..360) of the knob's cream pointer in one
// frame: the centroid of the cream pixels between the cap and the skirt's edge.
double pointerAngle(Raster& strip, int frame)
{
    const int s = strip.scale();
    const double centre = artwork::KnobStrip::frameSize * s / 2.0;
    double sx = 0.0;
    double sy = 0.0;
    int count = 0;
    strip.beginPixels();
    for (int y = 0; y < artwork::KnobStrip::frameSize * s; ++y)
        for (int x = 0; x < artwork::KnobStrip::frameSize * s; ++x)
        {
            const double dx = x + 0.5 - centre;
            const double dy = y + 0.5 - centre;
            const double r = std::hypot(dx, dy) / s;
            if (r < 13 || r > 31)
                continue;
            const std::uint32_t p = strip.pixel(x, y + frame * artwork::KnobStrip::frameSize * s);
            const int red = (p >> 16) & 0xff;
            const int blue = p & 0xff;
            if (red > 200 && blue > 150 && red - blue > 8) // cream, not the grey of the knob
            {
                sx += dx;
                sy += dy;
                ++count;
            }
        }
    strip.endPixels();
    if (count < 10)
        return -1.0;
    const double degrees = std::atan2(sy, sx) * 180.0 / M_PI;
    return degrees < 0 ? degrees + 360.0 : degrees;
}

class ArtworkAtScale : public ::testing::TestWithParam<int>
{
};

TEST_P(ArtworkAtScale, KnobPointerFollowsTheValueFromMinimumAtTheTop)
{
    const int scale = GetParam();
    auto strip = artwork::KnobStrip::render(scale);
    ASSERT_EQ(strip->pixelWidth(), 96 * scale);
    ASSERT_EQ(strip->pixelHeight(), 96 * 63 * scale);
    for (int frame = 0; frame < 63; frame += 1)
    {
        const double expected = std::fmod(135.0 + 270.0 * frame / 62.0, 360.0);
        const double found = pointerAngle(*strip, frame);
        ASSERT_GE(found, 0.0) << "no pointer in frame " << frame;
        double error = std::fabs(found - expected);
        error = std::fmin(error, 360.0 - error);
        EXPECT_LT(error, 2.0) << "frame " << frame << " points at " << found << " degrees";
    }
    // Outside the knob and its scale the frame is see-through, so the plate shows around it.
    EXPECT_EQ(at(*strip, 0, 0).a, 0.0);
    EXPECT_EQ(at(*strip, 96 * scale - 1, 96 * 63 * scale - 1).a, 0.0);
}

TEST_P(ArtworkAtScale, LampIsDimAboveAndLitBelow)
{
    const int scale = GetParam();
    auto lamp = artwork::PowerLamp::render(scale);
    ASSERT_EQ(lamp->pixelWidth(), 32 * scale);
    ASSERT_EQ(lamp->pixelHeight(), 64 * scale);
    // The jewel's centre a little right of and below the glint.
    const int x = 19 * scale;
    const Rgba off = at(*lamp, x, 19 * scale);
    const Rgba on = at(*lamp, x, (32 + 19) * scale);
    EXPECT_GT(on.r, off.r + 0.35);
    EXPECT_GT(on.r, on.b + 0.3); // red, not white
    EXPECT_GT(off.r, off.g);     // dim, but still a red jewel
    EXPECT_EQ(at(*lamp, 0, 0).a, 0.0);
}

TEST(Artwork, PagesAreOpaqueAndDifferOnlyOnThePlate)
{
    const int scale = 1;
    auto controls = artwork::PedalPage::render(artwork::PedalPage::Kind::controls, scale);
    auto about = artwork::PedalPage::render(artwork::PedalPage::Kind::about, scale);
    ASSERT_EQ(controls->pixelWidth(), 741 * scale);
    ASSERT_EQ(controls->pixelHeight(), 679 * scale);
    ASSERT_EQ(about->pixelWidth(), 741 * scale);
    ASSERT_EQ(about->pixelHeight(), 679 * scale);

    controls->beginPixels();
    about->beginPixels();
    int transparent = 0;
    int differentOutsidePlate = 0;
    int differentOnPlate = 0;
    for (int y = 0; y < 679 * scale; ++y)
        for (int x = 0; x < 741 * scale; ++x)
        {
            if ((controls->pixel(x, y) >> 24) != 0xff || (about->pixel(x, y) >> 24) != 0xff)
                ++transparent;
            if (controls->pixel(x, y) != about->pixel(x, y))
            {
                const bool onPlate =
                    x >= 186 * scale && x < 546 * scale && y >= 46 * scale && y < 344 * scale;
                ++(onPlate ? differentOnPlate : differentOutsidePlate);
            }
        }
    controls->endPixels();
    about->endPixels();
    EXPECT_EQ(transparent, 0);
    EXPECT_EQ(differentOutsidePlate, 0);
    EXPECT_GT(differentOnPlate, 2000 * scale * scale); // the engraved texts of "About"
}

INSTANTIATE_TEST_SUITE_P(Scales, ArtworkAtScale, ::testing::Values(1, 2),
                         [](const ::testing::TestParamInfo<int>& param)
                         { return param.param == 1 ? "Normal" : "Double"; });

TEST(Artwork, DoubleResolutionShowsTheSamePicture)
{
    // Each pixel of the normal picture against the mean of its four pixels at double resolution.
    auto normal = artwork::PedalPage::render(artwork::PedalPage::Kind::about, 1);
    auto twice = artwork::PedalPage::render(artwork::PedalPage::Kind::about, 2);
    double total = 0.0;
    for (int y = 0; y < 679; y += 3)
        for (int x = 0; x < 741; x += 3)
        {
            const Rgba a = at(*normal, x, y);
            double mean = 0.0;
            for (int j = 0; j < 2; ++j)
                for (int i = 0; i < 2; ++i)
                    mean += at(*twice, 2 * x + i, 2 * y + j).g / 4.0;
            total += std::fabs(a.g - mean);
        }
    const double meanError = total / ((679 / 3 + 1) * (741 / 3 + 1));
    EXPECT_LT(meanError, 0.04);
}

} // namespace
