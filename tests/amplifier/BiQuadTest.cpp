#include "BiQuad.h"
#include "BiQuadPair.h"
#include "CircuitNetworks.h"
#include "FilterResponse.h"
#include "LanePair.h"
#include "ScalarLanePair.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>

namespace
{

using namespace CircuitNetworks;

struct NetworkCase
{
    AnalogPrototype prototype;
    double hz;
};

TEST(BiQuad, OutputsZeroUntilDesigned)
{
    BiQuad f;
    for (double x : {1.0, -3.0, 0.5})
    {
        EXPECT_EQ(f.processSample(x), 0.0);
    }
}

TEST(BiQuad, IdentityDesignPassesInputUnchanged)
{
    BiQuad f;
    f.setAnalogPrototype(0.0, 0.0, 1.0, 0.0, 0.0, 1.0, 48000.0);
    // The numerator cancels the denominator's double root at z = -1, so the result is exact up to
    // rounding in the recursion.
    for (double x : {0.25, -0.7, 1e-3, 0.9, -0.33, 0.0})
    {
        EXPECT_NEAR(f.processSample(x), x, 1e-15);
    }
}

// The bilinear map at K = 2 fs without prewarping, against closed forms of a first-order high-pass
// n1 s / (d1 s + 1).
TEST(BiQuad, MapsFirstOrderPrototypeByBilinearTransform)
{
    const double n1 = 0.009, d1 = 0.0099;
    for (double fs : {44100.0, 48000.0, 96000.0})
    {
        BiQuad f;
        f.setAnalogPrototype(0.0, n1, 0.0, 0.0, d1, 1.0, fs);
        const double k = 2.0 * fs;
        const double a0 = d1 * k + 1.0;
        EXPECT_NEAR(f.b0(), n1 * k / a0, 1e-15);
        EXPECT_NEAR(f.b1(), 0.0, 1e-15);
        EXPECT_NEAR(f.b2(), -n1 * k / a0, 1e-15);
        EXPECT_NEAR(f.a1(), 2.0 / a0, 1e-15);
        EXPECT_NEAR(f.a2(), (1.0 - d1 * k) / a0, 1e-15);
    }
}

TEST(BiQuad, InputShelfSettlesAtItsDcGain)
{
    BiQuad f;
    f.setAnalogPrototype(inputFilter(Side::Left, Voicing::Guitar), 48000.0);
    double y = 0.0;
    for (int n = 0; n < 48000; ++n)
    {
        y = f.processSample(1.0);
    }
    EXPECT_NEAR(y, 0.32, 1e-12);
}

struct FlushCase
{
    double x;
    bool flushed;
};

// With an identity design the output equals the input, so the input probes the flush band directly.
const FlushCase kFlushCases[] = {
    {1e-38, true}, {-1e-38, true}, {1e-37, true},   {-1e-37, true},
    {0.0, true},   {2e-37, false}, {-2e-37, false}, {1e-30, false},
};

TEST(BiQuad, FlushesTinyOutputsToZeroAndKeepsTheZeroInHistory)
{
    for (const auto& c : kFlushCases)
    {
        BiQuad f;
        f.setAnalogPrototype(0.0, 0.0, 1.0, 0.0, 0.0, 1.0, 48000.0);
        const double y = f.processSample(c.x);
        EXPECT_EQ(y, c.flushed ? 0.0 : c.x) << c.x;
        EXPECT_EQ(f.y1(), y) << c.x;
        EXPECT_EQ(f.x1(), c.x) << c.x;
        EXPECT_FALSE(std::signbit(y) && c.flushed) << c.x;
    }
}

TEST(BiQuad, LetsNanThrough)
{
    BiQuad f;
    f.setAnalogPrototype(0.0, 0.0, 1.0, 0.0, 0.0, 1.0, 48000.0);
    EXPECT_TRUE(std::isnan(f.processSample(std::numeric_limits<double>::quiet_NaN())));
    EXPECT_TRUE(std::isnan(f.y1()));
}

TEST(BiQuad, RedesignKeepsHistory)
{
    BiQuad f;
    f.setAnalogPrototype(toneFilter(Side::Left, Voicing::Guitar, 0.5), 48000.0);
    for (double x : {0.3, -0.2, 0.9, 0.1})
    {
        f.processSample(x);
    }
    const double x1 = f.x1(), x2 = f.x2(), y1 = f.y1(), y2 = f.y2();
    const double oldB0 = f.b0();
    BiQuad unchanged = f;

    f.setAnalogPrototype(toneFilter(Side::Left, Voicing::Guitar, 0.1), 48000.0);
    EXPECT_NE(f.b0(), oldB0);
    EXPECT_EQ(f.x1(), x1);
    EXPECT_EQ(f.x2(), x2);
    EXPECT_EQ(f.y1(), y1);
    EXPECT_EQ(f.y2(), y2);

    // Designing the same network again changes nothing at all: the filter runs on as if never
    // touched.
    unchanged.setAnalogPrototype(toneFilter(Side::Left, Voicing::Guitar, 0.5), 48000.0);
    BiQuad untouched;
    untouched.setAnalogPrototype(toneFilter(Side::Left, Voicing::Guitar, 0.5), 48000.0);
    for (double x : {0.3, -0.2, 0.9, 0.1})
        untouched.processSample(x);
    for (double x : {0.4, -0.6, 0.05})
        EXPECT_EQ(unchanged.processSample(x), untouched.processSample(x));

    // clearHistory forgets the signal and keeps the design: the filter answers like a fresh one.
    f.clearHistory();
    BiQuad fresh;
    fresh.setAnalogPrototype(toneFilter(Side::Left, Voicing::Guitar, 0.1), 48000.0);
    for (double x : {0.4, -0.6, 0.05})
        EXPECT_EQ(f.processSample(x), fresh.processSample(x));
}

// The recursion realises the response its coefficients describe: a sine settles to the magnitude
// of the designed transfer function at its frequency (measured over whole periods).
TEST(BiQuad, SteadyStateSineFollowsTheDesignedResponse)
{
    const double fs = 48000.0;
    for (NetworkCase c : {NetworkCase{toneFilter(Side::Left, Voicing::Guitar, 0.1), 504.0},
                          NetworkCase{toneFilter(Side::Right, Voicing::Bass, 0.8), 5000.0},
                          NetworkCase{coupling1(Side::Left, Voicing::Guitar), 38.0},
                          NetworkCase{outputFilter(Side::Right, Voicing::Guitar), 43.0}})
    {
        BiQuad f;
        f.setAnalogPrototype(c.prototype, fs);
        double inPhase = 0.0, quadrature = 0.0;
        const int settle = 96000, measured = 48000; // whole periods of each frequency in one second
        for (int n = 0; n < settle + measured; ++n)
        {
            const double phase = 2.0 * std::numbers::pi * c.hz * n / fs;
            const double y = f.processSample(std::sin(phase));
            if (n >= settle)
            {
                inPhase += y * std::sin(phase);
                quadrature += y * std::cos(phase);
            }
        }
        const double amplitude = 2.0 / measured * std::hypot(inPhase, quadrature);
        EXPECT_NEAR(dbFromGain(amplitude), magnitudeDb(f, c.hz, fs), 0.001) << c.hz << " Hz";
    }
}

// A pair of filters, stored lane by lane, against two BiQuads designed alike: every step of one side
// alone, and of both sides as packed or scalar lanes, gives each side exactly its BiQuad's output
// and history, through signal, the flush band, NaN and infinities, and a redesign of one side.
TEST(BiQuadPair, EachSideMatchesItsBiQuadAloneAndAsLanes)
{
    BiQuadPair pair;
    BiQuad left, right;
    const auto design = [&](Voicing voicing)
    {
        pair.setAnalogPrototype(Side::Left, coupling1(Side::Left, voicing), 48000.0);
        pair.setAnalogPrototype(Side::Right, toneFilter(Side::Right, voicing, 0.3), 48000.0);
        left.setAnalogPrototype(coupling1(Side::Left, voicing), 48000.0);
        right.setAnalogPrototype(toneFilter(Side::Right, voicing, 0.3), 48000.0);
    };
    design(Voicing::Guitar);

    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const auto input = [&](int n, int side)
    {
        switch ((n + 3 * side) % 11)
        {
        case 0:
            return 1e-38;
        case 1:
            return -0.0;
        case 2:
            return n % 97 == 0 ? nan : 0.25;
        case 3:
            return n % 89 == 0 ? inf : -0.5;
        default:
            return std::sin(0.05 * n + side);
        }
    };
    const auto same = [](double a, double b)
    { return std::bit_cast<uint64_t>(a) == std::bit_cast<uint64_t>(b); };

    for (int n = 0; n < 600; ++n)
    {
        if (n == 300)
            design(Voicing::Bass);
        const double xl = input(n, 0), xr = input(n, 1);
        const double el = left.processSample(xl), er = right.processSample(xr);
        double yl = 0.0, yr = 0.0;
        switch (n % 3)
        {
        case 0:
            yl = pair.processSample(Side::Left, xl);
            yr = pair.processSample(Side::Right, xr);
            break;
        case 1:
        {
            const LanePair y = pair.processLanes(LanePair(xl, xr));
            yl = y.left();
            yr = y.right();
            break;
        }
        default:
        {
            const ScalarLanePair y = pair.processLanes(ScalarLanePair(xl, xr));
            yl = y.left();
            yr = y.right();
            break;
        }
        }
        ASSERT_TRUE(same(yl, el) && same(yr, er)) << "step " << n;
        for (const auto& [side, expected] : {std::pair{Side::Left, &left}, std::pair{Side::Right, &right}})
        {
            const BiQuad f = pair.filter(side);
            ASSERT_TRUE(same(f.x1(), expected->x1()) && same(f.x2(), expected->x2()) &&
                        same(f.y1(), expected->y1()) && same(f.y2(), expected->y2()) &&
                        same(f.b0(), expected->b0()) && same(f.a2(), expected->a2()))
                << "step " << n;
        }
    }
    pair.clearHistory();
    EXPECT_EQ(pair.filter(Side::Right).y1(), 0.0);
    EXPECT_EQ(pair.filter(Side::Right).b0(), right.b0());
}

} // namespace
