/*
 * Fills a VST 3 ProcessContext from the transport's tempo, time signature, play flag and two
 * sample counters, and moves those counters on after each block. fill is const, so the caller
 * fills the context for a block, processes it, then calls advance with that block's frame count to
 * keep the reported position in step.
 */
#include "Transport.h"

#include <chrono>
#include <cmath>
#include <cstring>

namespace vst3host
{

using namespace Steinberg;

void Transport::fill(Vst::ProcessContext& context, double sampleRate) const
{
    using Ctx = Vst::ProcessContext;
    // Zeroing first leaves every field and state flag that is not set below at zero.
    std::memset(&context, 0, sizeof context);
    context.state = Ctx::kTempoValid | Ctx::kTimeSigValid | Ctx::kProjectTimeMusicValid |
                    Ctx::kBarPositionValid | Ctx::kContTimeValid | Ctx::kSystemTimeValid;
    if (m_playing)
        context.state |= Ctx::kPlaying;
    context.sampleRate = sampleRate;
    context.projectTimeSamples = m_position;
    context.continousTimeSamples = m_continuous;
    context.systemTime = std::chrono::duration_cast<std::chrono::nanoseconds>(
                             std::chrono::steady_clock::now().time_since_epoch())
                             .count();
    context.tempo = m_tempo;
    context.timeSigNumerator = m_numerator;
    context.timeSigDenominator = m_denominator;

    if (sampleRate > 0.0)
        context.projectTimeMusic = static_cast<double>(m_position) / sampleRate * m_tempo / 60.0;
    if (m_numerator > 0 && m_denominator > 0)
    {
        const double quartersPerBar = 4.0 * m_numerator / m_denominator;
        // Start of the current bar in quarters: in 6/8 a bar is 3 quarters, so 7.5 quarters gives
        // floor(2.5) * 3 = 6.0.
        context.barPositionMusic = std::floor(context.projectTimeMusic / quartersPerBar) * quartersPerBar;
    }
}

void Transport::advance(int32 frames)
{
    // Zero or negative counts leave both counters unchanged.
    if (frames <= 0)
        return;
    if (m_playing)
        m_position += frames;
    m_continuous += frames;
}

} // namespace vst3host
