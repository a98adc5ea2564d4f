// wavcompare A.wav B.wav: compares two audio files sample by sample and prints how many samples
// differ and the largest difference, in absolute terms and in steps of the 32-bit float grid (units
// in the last place). Exit code 0 only when both hold the same samples bit for bit.

#include "AudioFileReader.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <vector>

namespace
{

std::int64_t ordered(float value)
{
    std::int32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits < 0 ? static_cast<std::int64_t>(INT32_MIN) - bits : bits;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3)
    {
        std::fprintf(stderr, "usage: wavcompare A.wav B.wav\n");
        return 2;
    }
    try
    {
        vst3tool::AudioFileReader a(argv[1]), b(argv[2]);
        if (a.channels() != b.channels() || a.frames() != b.frames() || a.sampleRate() != b.sampleRate())
        {
            std::printf("the files differ in shape: %d/%d channels, %lld/%lld frames\n", a.channels(),
                        b.channels(), static_cast<long long>(a.frames()), static_cast<long long>(b.frames()));
            return 1;
        }
        constexpr int kBlock = 4096;
        std::vector<std::vector<float>> blockA(a.channels(), std::vector<float>(kBlock));
        std::vector<std::vector<float>> blockB = blockA;
        std::int64_t samples = 0, differing = 0, largestSteps = 0;
        double largest = 0.0;
        for (int got; (got = a.read(blockA, kBlock)) > 0;)
        {
            if (b.read(blockB, kBlock) != got)
                return std::printf("the files differ in length\n"), 1;
            for (int c = 0; c < a.channels(); ++c)
                for (int i = 0; i < got; ++i)
                {
                    ++samples;
                    const float x = blockA[c][i], y = blockB[c][i];
                    if (ordered(x) == ordered(y))
                        continue;
                    ++differing;
                    largest = std::max(largest, std::fabs(static_cast<double>(x) - static_cast<double>(y)));
                    largestSteps = std::max<std::int64_t>(largestSteps, std::llabs(ordered(x) - ordered(y)));
                }
        }
        std::printf("samples %lld, differing %lld, largest difference %.9g (%lld float steps)\n",
                    static_cast<long long>(samples), static_cast<long long>(differing), largest,
                    static_cast<long long>(largestSteps));
        return differing == 0 ? 0 : 1;
    }
    catch (const std::exception& e)
    {
        std::fprintf(stderr, "wavcompare: %s\n", e.what());
        return 2;
    }
}
