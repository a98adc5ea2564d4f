#include "CircuitNetworks.h"
#include "BareAmplifier.h"
#include "BiQuad.h"
#include "FilterResponse.h"
#include "NetworkKind.h"

#include <gtest/gtest.h>

#include <array>

namespace
{

using namespace CircuitNetworks;

constexpr auto& kNetworks = kAllNetworks;

BiQuad design(NetworkKind network, Side side, Voicing voicing, double fs, double tone = 0.5)
{
    BiQuad f;
    f.setAnalogPrototype(prototypeOf(network, side, voicing, tone), fs);
    return f;
}

// Orientation values of the guitar voicing at 48 kHz, as magnitudes of the designed digital filters.
struct ResponseCase
{
    NetworkKind network;
    Side side;
    double tone;
    double hz;
    double expectDb;
    double tolDb;
};

const double kPassband11 = dbFromGain(1.0 / 1.1);

const ResponseCase kGuitarResponses[] = {
    // Input shelf: 0.32 at DC, 1575000/2559375 (and the same ratio on the right) above the shelf.
    {NetworkKind::Input, Side::Left, 0.5, 0.5, dbFromGain(0.32), 0.005},
    {NetworkKind::Input, Side::Left, 0.5, 5000.0, dbFromGain(1575000.0 / 2559375.0), 0.01},
    {NetworkKind::Input, Side::Right, 0.5, 0.5, dbFromGain(0.32), 0.005},
    {NetworkKind::Input, Side::Right, 0.5, 5000.0, dbFromGain(1425000.0 / 2315625.0), 0.01},
    // Coupling 1: second-order high-pass, poles near 6 and 38 Hz, passband 1/1.1.
    {NetworkKind::Coupling1, Side::Left, 0.5, 6.0, -20.0, 0.1},
    {NetworkKind::Coupling1, Side::Left, 0.5, 38.0, -3.95, 0.05},
    {NetworkKind::Coupling1, Side::Left, 0.5, 10000.0, kPassband11, 0.01},
    {NetworkKind::Coupling1, Side::Right, 0.5, 10000.0, kPassband11, 0.01},
    // Couplings 2 and 3: first-order high-passes at 1/(2 pi d1), passband 1/1.1.
    {NetworkKind::Coupling2, Side::Left, 0.5, 16.08, kPassband11 - 3.01, 0.02},
    {NetworkKind::Coupling3, Side::Left, 0.5, 13.15, kPassband11 - 3.01, 0.02},
    {NetworkKind::Coupling2, Side::Right, 0.5, 13.15, kPassband11 - 3.01, 0.02},
    {NetworkKind::Coupling3, Side::Right, 0.5, 16.08, kPassband11 - 3.01, 0.02},
    {NetworkKind::Coupling2, Side::Left, 0.5, 5000.0, kPassband11, 0.01},
    // Tone: unity at DC, 1/1.01 at the top, a dip near 504 Hz whose depth follows Tone.
    {NetworkKind::Tone, Side::Left, 0.5, 0.5, 0.0, 0.001},
    {NetworkKind::Tone, Side::Left, 0.5, 504.0, -4.6, 0.1},
    {NetworkKind::Tone, Side::Left, 0.1, 504.0, -11.8, 0.1},
    {NetworkKind::Tone, Side::Left, 1.0, 504.0, 0.0, 0.1},
    {NetworkKind::Tone, Side::Left, 0.1, 23900.0, dbFromGain(1.0 / 1.01), 0.01},
    // Output: second-order high-pass, poles near 6 and 43 Hz, passband 1.
    {NetworkKind::Output, Side::Left, 0.5, 43.0, -3.06, 0.05},
    {NetworkKind::Output, Side::Left, 0.5, 10000.0, 0.0, 0.01},
    {NetworkKind::Output, Side::Right, 0.5, 10000.0, 0.0, 0.01},
};

TEST(CircuitNetworks, GuitarResponsesMatchTheirOrientationValues)
{
    for (const auto& c : kGuitarResponses)
    {
        const BiQuad f = design(c.network, c.side, Voicing::Guitar, 48000.0, c.tone);
        EXPECT_NEAR(magnitudeDb(f, c.hz, 48000.0), c.expectDb, c.tolDb)
            << "network " << static_cast<int>(c.network) << " side " << static_cast<int>(c.side) << " tone "
            << c.tone << " at " << c.hz << " Hz";
    }
}

// The benchmark's bare transcription must meet the same values, designed from its own formulas.
TEST(CircuitNetworks, BareTranscriptionMatchesTheOrientationValues)
{
    for (const auto& c : kGuitarResponses)
    {
        bare::Settings s;
        s.tone = s.toneR = c.tone;
        bare::Amplifier amp(s, 48000);
        EXPECT_NEAR(magnitudeDb(bareFilterOf(amp, c.network, c.side), c.hz, 48000.0), c.expectDb, c.tolDb)
            << "network " << static_cast<int>(c.network) << " at " << c.hz << " Hz";
    }
}

TEST(CircuitNetworks, ToneDipIsCentredNear504Hz)
{
    for (double tone : {0.1, 0.5})
    {
        const BiQuad f = design(NetworkKind::Tone, Side::Left, Voicing::Guitar, 48000.0, tone);
        double lowestHz = 0.0, lowestDb = 0.0;
        for (double hz = 200.0; hz <= 1200.0; hz += 1.0)
        {
            const double db = magnitudeDb(f, hz, 48000.0);
            if (db < lowestDb)
            {
                lowestDb = db;
                lowestHz = hz;
            }
        }
        EXPECT_NEAR(lowestHz, 504.0, 5.0) << tone;
    }
}

TEST(CircuitNetworks, BassVoicingHalvesEveryFrequency)
{
    for (NetworkKind network : kNetworks)
    {
        for (Side side : {Side::Left, Side::Right})
        {
            const BiQuad guitar = design(network, side, Voicing::Guitar, 48000.0, 0.3);
            const BiQuad bass = design(network, side, Voicing::Bass, 48000.0, 0.3);
            for (double hz : {4.0, 20.0, 100.0, 504.0, 1000.0})
            {
                EXPECT_NEAR(magnitudeDb(bass, hz / 2.0, 48000.0), magnitudeDb(guitar, hz, 48000.0), 0.01)
                    << "network " << static_cast<int>(network) << " at " << hz << " Hz";
            }
        }
    }
}

TEST(CircuitNetworks, LeftAndRightChainsDiffer)
{
    for (NetworkKind network : kNetworks)
    {
        const BiQuad left = design(network, Side::Left, Voicing::Guitar, 48000.0);
        const BiQuad right = design(network, Side::Right, Voicing::Guitar, 48000.0);
        EXPECT_NE(left.a1(), right.a1()) << static_cast<int>(network);
    }
}

TEST(CircuitNetworks, DesignDependsOnSampleRate)
{
    for (NetworkKind network : kNetworks)
    {
        const BiQuad at441 = design(network, Side::Left, Voicing::Guitar, 44100.0);
        const BiQuad at48 = design(network, Side::Left, Voicing::Guitar, 48000.0);
        EXPECT_NE(at441.b0(), at48.b0()) << static_cast<int>(network);
        EXPECT_NE(at441.a1(), at48.a1()) << static_cast<int>(network);
    }
}

// The bilinear map at K = 2 fs sends the analog frequency F = (fs / pi) tan(pi f / fs) to the digital
// frequency f; nothing is prewarped, so features near the top of the band move down, more so at the
// lower rate.
TEST(CircuitNetworks, DigitalResponseIsTheAnalogOneAtTheWarpedFrequency)
{
    const AnalogPrototype p = toneFilter(Side::Left, Voicing::Guitar, 0.1);
    for (double fs : {44100.0, 48000.0})
    {
        BiQuad f;
        f.setAnalogPrototype(p, fs);
        for (double hz : {504.0, 5000.0, 15000.0})
        {
            const double warped = fs / std::numbers::pi * std::tan(std::numbers::pi * hz / fs);
            const std::complex<double> s(0.0, 2.0 * std::numbers::pi * warped);
            const double analogDb =
                dbFromGain(std::abs((p.n2 * s * s + p.n1 * s + p.n0) / (p.d2 * s * s + p.d1 * s + p.d0)));
            EXPECT_NEAR(magnitudeDb(f, hz, fs), analogDb, 1e-9) << fs << " " << hz;
        }
    }
}

// The product's designs and the bare transcription must agree to the last bit: the golden test
// relies on it. A regrouped product or sum in a design formula changes the coefficients for some
// control values only (one tone value in a hundred or so), so every value that feeds a design is
// swept densely: Tone from 0.1 to 1.0 in steps of 0.001, as the core stores it, on both sides, at
// each rate and voicing; and the rate itself for every network.
bool sameCoefficients(const BiQuad& f, const bare::Biquad& b)
{
    return f.b0() == b.b0 && f.b1() == b.b1 && f.b2() == b.b2 && f.a1() == b.a1 && f.a2() == b.a2;
}

TEST(CircuitNetworks, ToneDesignsAgreeBitForBitWithBareTranscriptionOverTheWholeSweep)
{
    for (std::uint32_t rate : {22050u, 44100u, 48000u, 88200u, 96000u, 192000u})
    {
        for (Voicing voicing : {Voicing::Guitar, Voicing::Bass})
        {
            bare::Settings s;
            s.bass = voicing == Voicing::Bass;
            bare::Amplifier amp(s, rate);
            int mismatches = 0;
            for (int step = 100; step <= 1000; ++step)
            {
                const double tone = static_cast<float>(step / 1000.0);
                amp.setTone(tone, tone, rate);
                for (Side side : {Side::Left, Side::Right})
                {
                    if (!sameCoefficients(design(NetworkKind::Tone, side, voicing, rate, tone),
                                          bareFilterOf(amp, NetworkKind::Tone, side)) &&
                        mismatches++ < 3)
                        ADD_FAILURE() << "rate " << rate << " voicing " << static_cast<int>(voicing)
                                      << " side " << static_cast<int>(side) << " tone " << tone;
                }
            }
            EXPECT_EQ(mismatches, 0) << "rate " << rate << " voicing " << static_cast<int>(voicing);
        }
    }
}

TEST(CircuitNetworks, EveryDesignAgreesBitForBitWithBareTranscriptionAcrossRates)
{
    int mismatches = 0;
    for (std::uint32_t rate = 8000; rate <= 384000; rate += 25)
    {
        for (Voicing voicing : {Voicing::Guitar, Voicing::Bass})
        {
            bare::Settings s;
            s.bass = voicing == Voicing::Bass;
            s.tone = s.toneR = static_cast<float>(0.37);
            bare::Amplifier amp(s, rate);
            for (NetworkKind network : kNetworks)
            {
                for (Side side : {Side::Left, Side::Right})
                {
                    if (!sameCoefficients(design(network, side, voicing, rate, s.tone),
                                          bareFilterOf(amp, network, side)) &&
                        mismatches++ < 3)
                        ADD_FAILURE()
                            << "rate " << rate << " network " << static_cast<int>(network) << " side "
                            << static_cast<int>(side) << " voicing " << static_cast<int>(voicing);
                }
            }
        }
    }
    EXPECT_EQ(mismatches, 0);
}

} // namespace
