#pragma once

// The bare two-chain loop as a benchmark body, shared by the benchmarks that compare against it.

#include "BareAmplifier.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

inline void runBareChains(benchmark::State& state, const std::vector<float>& inL,
                          const std::vector<float>& inR, std::uint32_t sampleRate)
{
    std::vector<float> outL(inL.size()), outR(inR.size());
    bare::Amplifier amp(bare::Settings{}, sampleRate);
    for (auto _ : state)
    {
        amp.process(inL.data(), inR.data(), outL.data(), outR.data(), inL.size());
        benchmark::DoNotOptimize(outL.data());
        benchmark::DoNotOptimize(outR.data());
        benchmark::ClobberMemory();
    }
}
