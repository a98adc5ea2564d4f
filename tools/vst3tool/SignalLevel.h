#pragma once

#include <cstdint>
#include <string>

namespace vst3tool
{

/** Peak and RMS level of a stream of samples (all channels together), reported in dBFS.
    Non-finite samples are counted apart and kept out of both figures. */
class SignalLevel
{
public:
    void add(const float* samples, int count);

    double peakDb() const;
    double rmsDb() const;
    std::int64_t nonFiniteSamples() const { return m_nonFinite; }

    /** "peak -6.02 dBFS, RMS -9.03 dBFS" (plus the non-finite count when there were any). */
    std::string describe() const;

private:
    double m_peak = 0.0;
    double m_sumOfSquares = 0.0;
    std::int64_t m_count = 0;
    std::int64_t m_nonFinite = 0;
};

} // namespace vst3tool
