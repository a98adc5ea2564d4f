/*
 * Accumulates a running peak and sum of squares over every finite sample passed to add, and turns
 * them into dBFS figures only when asked; describe formats both with two decimals, or as -inf when
 * nothing finite and nonzero arrived.
 */
#include "SignalLevel.h"

#include <cmath>
#include <cstdio>
#include <limits>

namespace vst3tool
{

namespace
{

std::string formatDb(double db)
{
    if (std::isinf(db))
        return "-inf dBFS";
    char text[32];
    std::snprintf(text, sizeof text, "%.2f dBFS", db);
    return text;
}

} // namespace

void SignalLevel::add(const float* samples, int count)
{
    for (int i = 0; i < count; ++i)
    {
        const double x = samples[i];
        if (!std::isfinite(x))
        {
            ++m_nonFinite;
            continue;
        }
        m_peak = std::fmax(m_peak, std::fabs(x));
        m_sumOfSquares += x * x;
        ++m_count;
    }
}

double SignalLevel::peakDb() const
{
    // A peak of 0.5 gives 20 × log10(0.5) ≈ -6.02 dBFS; a peak of exactly 0 reports -inf instead
    // of taking log10(0).
    return m_peak > 0.0 ? 20.0 * std::log10(m_peak) : -std::numeric_limits<double>::infinity();
}

double SignalLevel::rmsDb() const
{
    if (m_count == 0 || m_sumOfSquares <= 0.0)
        return -std::numeric_limits<double>::infinity();
    // 10 × log10 of the mean square equals 20 × log10 of the RMS: samples 0.5 and -0.5 give a mean
    // square of 0.25, so about -6.02 dBFS.
    return 10.0 * std::log10(m_sumOfSquares / static_cast<double>(m_count));
}

std::string SignalLevel::describe() const
{
    std::string text = "peak " + formatDb(peakDb()) + ", RMS " + formatDb(rmsDb());
    if (m_nonFinite > 0)
        text += ", " + std::to_string(m_nonFinite) + " non-finite samples";
    return text;
}

} // namespace vst3tool
