#include "TubeStage.h"
#include "BareAmplifier.h"
#include "LanePair.h"
#include "ScalarLanePair.h"
#include "TubeCurves.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

namespace
{

double run(std::uint32_t curve, double x)
{
    TubeStage stage;
    stage.selectCurve(curve);
    stage.processSample(x);
    return stage.output();
}

struct PointCase
{
    std::uint32_t curve;
    double x;
    double expected;
};

// Table points that the stage must hit exactly, including the ends of the range.
const PointCase kExactPoints[] = {
    {0, 0.0, -1.68106e-08}, {1, 0.0, 7.461008e-08}, {2, 0.0, 7.461008e-08},
    {0, -1.0, 1.0},         {0, 1.0, -0.934102},    {1, -1.0, 0.8512839},
    {1, 1.0, -0.817941},    {3, 1.0, -0.934102},    {7, 0.0, -1.68106e-08},
};

TEST(TubeStage, HitsTablePointsExactly)
{
    for (const auto& c : kExactPoints)
    {
        EXPECT_EQ(run(c.curve, c.x), c.expected) << "curve " << c.curve << " x " << c.x;
    }
}

// Every index maps to one of the tables; indices above 2 act as 0.
struct IndexCase
{
    std::uint32_t index;
    const TubeCurve* curve;
};

const IndexCase kIndices[] = {
    {0, &TubeCurveA}, {1, &TubeCurveB}, {2, &TubeCurveB2},
    {3, &TubeCurveA}, {7, &TubeCurveA}, {0xFFFFFFFFu, &TubeCurveA},
};

TEST(TubeStage, FollowsItsCurveAtEveryPointAndBetween)
{
    for (const auto& c : kIndices)
    {
        const TubeCurve& t = *c.curve;
        for (std::size_t k = 0; k + 1 < kTubeCurvePoints; ++k)
        {
            const double x = -1.0 + 0.02 * static_cast<double>(k);
            EXPECT_NEAR(run(c.index, x), t[k], 1e-12) << "index " << c.index << " k " << k;
            const double mid = run(c.index, x + 0.01);
            EXPECT_NEAR(mid, 0.5 * (t[k] + t[k + 1]), 1e-12) << "index " << c.index << " k " << k;
        }
    }
}

TEST(TubeStage, KeepsLastOutputAcrossCurveChangeAndStartsAtZero)
{
    TubeStage stage;
    EXPECT_EQ(stage.output(), 0.0);
    const double y = stage.processSample(0.5);
    stage.selectCurve(1);
    EXPECT_EQ(stage.output(), y);
}

TEST(TubeStage, ExtendsEndSegmentsAsStraightLines)
{
    const TubeCurve& a = TubeCurveA;
    const TubeCurve& b = TubeCurveB;

    // Strong drive on curve B folds back toward zero along the last segment.
    const double folded = run(1, 3.0);
    EXPECT_DOUBLE_EQ(folded, -0.817941 + (-0.817941 + 0.824405) / 0.02 * 2.0);
    EXPECT_GT(folded, -0.2);

    // -1.01 interpolates on the first segment, -1.03 uses the outward extension: one straight line.
    const double slope = (a[1] - a[0]) / 0.02;
    for (double x : {-1.01, -1.03, -5.0})
    {
        EXPECT_NEAR(run(0, x), a[0] + slope * (x + 1.0), 1e-12) << x;
    }
    EXPECT_NEAR(run(1, 1.5), b[100] + (b[100] - b[99]) * 25.0, 1e-12);
}

TEST(TubeStage, GivesDefinedResultsForExtremeInputs)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    EXPECT_TRUE(std::isnan(run(0, nan)));
    // Inputs far outside the range of a 32-bit segment index still follow the end slopes.
    EXPECT_LT(run(0, 1e12), run(0, 1e6));
    EXPECT_GT(run(0, -1e12), 1e6);
    EXPECT_EQ(run(0, inf), -inf);
    EXPECT_EQ(run(0, -inf), inf);
}

// Shapes the curves are known for; these catch a mistyped table entry in the regions that shape the
// sound.
TEST(TubeCurves, HaveTheirCharacteristicShapes)
{
    const TubeCurve& a = TubeCurveA;
    const TubeCurve& b = TubeCurveB;
    EXPECT_EQ(b, TubeCurveB2);

    // Curve A is nearly straight between x = -0.5 (entry 25) and +0.66 (entry 83): every segment
    // slope there is -1.23 ... -1.31 to two decimals.
    for (std::size_t k = 25; k < 83; ++k)
    {
        const double slope = (a[k + 1] - a[k]) / 0.02;
        EXPECT_GE(slope, -1.315) << k;
        EXPECT_LE(slope, -1.225) << k;
    }
    // Above +0.66 the slope collapses within four segments and the curve stays almost flat.
    EXPECT_GT((a[88] - a[87]) / 0.02, -0.2);
    // Both curves fall monotonically over their working ranges.
    for (std::size_t k = 0; k < 100; ++k)
    {
        EXPECT_LT(a[k + 1], a[k]) << k;
    }
    for (std::size_t k = 33; k < 67; ++k)
    {
        EXPECT_LT(b[k + 1], b[k]) << k;
    }
    // Curve B peaks at entries 33 and 67 and folds back beyond them.
    for (std::size_t k = 0; k < kTubeCurvePoints; ++k)
    {
        EXPECT_LE(b[k], b[33]) << k;
        EXPECT_GE(b[k], b[67]) << k;
    }
    EXPECT_EQ(b[33], 1.0);
    EXPECT_EQ(b[67], -0.965188);
    for (std::size_t k = 0; k < 33; ++k)
    {
        EXPECT_LT(b[k], b[k + 1]) << k;
    }
    for (std::size_t k = 67; k < 100; ++k)
    {
        EXPECT_LT(b[k], b[k + 1]) << k;
    }
}

// The stage evaluates precomputed segment constants; the bare transcription evaluates the curve
// formula directly. They must agree to the bit everywhere, including the extensions.
TEST(TubeStage, AgreesWithBareTranscriptionToTheBit)
{
    for (const auto& c : kIndices)
    {
        TubeStage stage;
        stage.selectCurve(c.index);
        for (double x = -3.0; x <= 3.0; x += 0.00037)
        {
            ASSERT_EQ(stage.processSample(x), bare::stage(*c.curve, x)) << "index " << c.index << " x " << x;
        }
    }
}

// Two stages as the lanes of a pair give each lane exactly what its stage gives alone, on both
// sides of every range edge (position -1 and 100), for truncation toward zero just above -1, and
// for values no segment holds. Lane types: the packed one and the scalar one.
template <class Lanes> class TubeStageLanes : public testing::Test
{
};
using LaneTypes = testing::Types<LanePair, ScalarLanePair>;
TYPED_TEST_SUITE(TubeStageLanes, LaneTypes);

TYPED_TEST(TubeStageLanes, EachLaneEqualsItsStageAlone)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const double inputs[] = {0.0,    -0.0,
                             0.3,    -0.7,
                             1.0,    std::nextafter(1.0, 0.0),
                             -1.0,   -1.01,
                             -1.02,  std::nextafter(-1.02, 0.0),
                             -1.03,  1.5,
                             1e-310, 1e300,
                             -1e300, nan,
                             inf,    -inf};
    for (const double l : inputs)
        for (const double r : inputs)
        {
            TubeStage left, right, leftAlone, rightAlone;
            right.selectCurve(1);
            rightAlone.selectCurve(1);
            const TypeParam y = TubeStage::processLanes(left, right, TypeParam(l, r));
            const double yl = leftAlone.processSample(l);
            const double yr = rightAlone.processSample(r);
            EXPECT_EQ(std::bit_cast<std::uint64_t>(y.left()), std::bit_cast<std::uint64_t>(yl))
                << l << ", " << r;
            EXPECT_EQ(std::bit_cast<std::uint64_t>(y.right()), std::bit_cast<std::uint64_t>(yr))
                << l << ", " << r;
            EXPECT_EQ(std::bit_cast<std::uint64_t>(left.output()), std::bit_cast<std::uint64_t>(yl));
            EXPECT_EQ(std::bit_cast<std::uint64_t>(right.output()), std::bit_cast<std::uint64_t>(yr));
        }
}

} // namespace
