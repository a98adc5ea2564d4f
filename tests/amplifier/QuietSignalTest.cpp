// Quiet signals around the core's input squelch: source samples below 1e-12 play as silence.
// Reverb tails, fades and quiet passages live just above that limit, so a constant set a few orders
// of magnitude off silences them without touching any ordinary level (the filters' flush bands, the
// other denormal rule, lie far below anything the squelch lets through and are held by the filter
// tests). Powered, the core must play exactly the bare transcription's samples for levels just
// below, at and just above the squelch and for a fade through it into silence, in every channel
// layout; unpowered, it must hand such input on untouched.

#include "BareAmplifier.h"
#include "CoreRunner.h"
#include "pluginkernel/DenormalFlushScope.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>

namespace
{

constexpr double kRate = 48000.0;

// A square wave of the given magnitude, 1 kHz at 48 kHz: every sample lies at exactly that level.
std::vector<float> square(float level, std::size_t frames)
{
    std::vector<float> s(frames);
    for (std::size_t n = 0; n < frames; ++n)
        s[n] = (n / 24) % 2 == 0 ? level : -level;
    return s;
}

// The floats next to the squelch limit (the last one below it, the first at or above it and the one
// after that) in turn, with alternating signs, then the same run shifted by one.
std::vector<float> squelchNeighbours(std::size_t frames)
{
    const float first = static_cast<float>(1e-12) >= 1e-12 ? static_cast<float>(1e-12)
                                                           : std::nextafter(static_cast<float>(1e-12), 1.0f);
    const float levels[] = {std::nextafter(first, 0.0f), first, std::nextafter(first, 1.0f)};
    std::vector<float> s(frames);
    for (std::size_t n = 0; n < frames; ++n)
        s[n] = (n % 2 == 0 ? 1.0f : -1.0f) * levels[(n + n / 48) % 3];
    return s;
}

// A 440 Hz sine fading exponentially from 0.5 to 1e-16 (through the squelch about three quarters in),
// then `silence` frames of silence in which the networks ring out.
std::vector<float> fadeThroughSquelch(std::size_t fade, std::size_t silence)
{
    std::vector<float> s = sine(440.0, 1.0, fade);
    const double step = std::log(1e-16 / 0.5) / static_cast<double>(fade - 1);
    for (std::size_t n = 0; n < fade; ++n)
        s[n] = static_cast<float>(s[n] * 0.5 * std::exp(step * static_cast<double>(n)));
    s.resize(fade + silence, 0.0f);
    return s;
}

struct QuietCase
{
    const char* name;
    std::function<std::vector<float>()> left, right;
};

const QuietCase kQuietCases[] = {
    {"JustBelowSquelch", [] { return square(0.99e-12f, 9600); }, [] { return square(0.5e-12f, 9600); }},
    {"AtSquelch", [] { return squelchNeighbours(9600); }, [] { return square(1e-12f, 9600); }},
    {"JustAboveSquelch", [] { return square(1.01e-12f, 9600); }, [] { return square(2e-12f, 9600); }},
    {"StraddlingSquelch", [] { return sine(1000.0, 2e-12, 9600); },
     [] { return sine(250.0, 1.5e-12, 9600); }},
    {"FadeThroughSquelchIntoSilence", [] { return fadeThroughSquelch(96000, 192000); },
     [] { return fadeThroughSquelch(48000, 240000); }},
};

struct Layout
{
    ChannelLayout layout;
    uint32_t inputs, outputs;
};

const Layout kLayouts[] = {{{1, 1}, 1, 1}, {{1, 2}, 1, 2}, {{2, 2}, 2, 2}};

std::size_t firstDifference(const std::vector<float>& a, const std::vector<float>& b)
{
    for (std::size_t n = 0; n < a.size(); ++n)
        if (std::bit_cast<uint32_t>(a[n]) != std::bit_cast<uint32_t>(b[n]))
            return n;
    return a.size();
}

void PrintTo(const QuietCase& c, std::ostream* os)
{
    *os << c.name;
}

class QuietSignal : public ::testing::TestWithParam<QuietCase>
{
};

TEST_P(QuietSignal, PoweredEqualsBareTranscriptionBitForBitInEveryLayout)
{
    const QuietCase& c = GetParam();
    const std::vector<float> left = c.left(), right = c.right();
    const DenormalFlushScope flushDenormals;

    for (const Layout& l : kLayouts)
    {
        // One input feeds both chains; two feed one each.
        const std::vector<float>& rightSource = l.inputs == 1 ? left : right;
        bare::Amplifier reference(bare::Settings{}, static_cast<uint32_t>(kRate));
        Channels expected(2, std::vector<float>(left.size()));
        reference.process(left.data(), rightSource.data(), expected[0].data(), expected[1].data(),
                          left.size());

        CoreRunner runner(kRate);
        runner.powerOn();
        const Channels input = l.inputs == 1 ? Channels{left} : Channels{left, right};
        const Channels output = runner.render(input, l.layout, l.outputs);
        for (uint32_t ch = 0; ch < l.outputs; ++ch)
        {
            const std::size_t n = firstDifference(output[ch], expected[ch]);
            EXPECT_EQ(n, left.size())
                << l.inputs << " in, " << l.outputs << " out, channel " << ch
                << ": first difference at frame " << n << ", input " << input[ch % l.inputs][n] << ", "
                << output[ch][n] << " instead of " << expected[ch][n];
        }
    }
}

TEST_P(QuietSignal, UnpoweredPassesTheInputOnUntouched)
{
    const QuietCase& c = GetParam();
    const Channels input = {c.left(), c.right()};
    const DenormalFlushScope flushDenormals;
    CoreRunner runner(kRate);
    const Channels output = runner.render(input, {2, 2}, 2);
    for (std::size_t ch = 0; ch < 2; ++ch)
    {
        const std::size_t n = firstDifference(output[ch], input[ch]);
        EXPECT_EQ(n, input[ch].size()) << "channel " << ch << ": first difference at frame " << n;
    }
}

// The signals must reach where they claim to: levels just above the squelch are heard in single
// precision and levels just below it are not, and the fade's quietest audible part matters: cutting
// everything below 1e-10 out of it changes the output.
TEST(QuietSignalReach, LevelsJustAboveTheSquelchAreHeardAndBelowItAreNot)
{
    const DenormalFlushScope flushDenormals;
    auto render = [](const std::vector<float>& in)
    {
        bare::Amplifier amp(bare::Settings{}, static_cast<uint32_t>(kRate));
        std::vector<float> l(in.size()), r(in.size());
        amp.process(in.data(), in.data(), l.data(), r.data(), in.size());
        return l;
    };
    auto sameOutput = [&](const std::vector<float>& a, const std::vector<float>& b)
    { return firstDifference(render(a), render(b)) == a.size(); };
    const std::vector<float> silence(9600, 0.0f);
    EXPECT_TRUE(sameOutput(square(0.99e-12f, 9600), silence));
    EXPECT_FALSE(sameOutput(square(1.01e-12f, 9600), silence));
    EXPECT_FALSE(sameOutput(squelchNeighbours(9600), silence));

    const std::vector<float> fade = fadeThroughSquelch(96000, 192000);
    std::vector<float> cut = fade;
    for (float& v : cut)
        if (std::fabs(v) < 1e-10f)
            v = 0.0f;
    EXPECT_FALSE(sameOutput(fade, cut));
}

INSTANTIATE_TEST_SUITE_P(Levels, QuietSignal, ::testing::ValuesIn(kQuietCases),
                         [](const auto& param) { return std::string(param.param.name); });

} // namespace
