#pragma once

#include "pluginterfaces/vst/ProcessContext.h"

namespace vst3host
{

/** The host's transport: tempo, time signature, play state and the running sample position.

    fill() writes a ProcessContext for the next block as a DAW does (project time in samples and
    quarter notes, bar start, tempo, time signature, continuous time and system time, all marked
    valid); advance() moves the position on after the block. While stopped the project position
    stays put but continuous time still runs. */
class Transport
{
public:
    void setTempo(double bpm) { m_tempo = bpm; }
    void setTimeSignature(int numerator, int denominator)
    {
        m_numerator = numerator;
        m_denominator = denominator;
    }
    void setPlaying(bool playing) { m_playing = playing; }
    void setPosition(Steinberg::int64 samples) { m_position = samples; }

    double tempo() const { return m_tempo; }
    bool playing() const { return m_playing; }
    Steinberg::int64 position() const { return m_position; }
    Steinberg::int64 continuousPosition() const { return m_continuous; }

    void fill(Steinberg::Vst::ProcessContext& context, double sampleRate) const;
    void advance(Steinberg::int32 frames);

private:
    double m_tempo = 120.0;
    int m_numerator = 4;
    int m_denominator = 4;
    bool m_playing = true;
    Steinberg::int64 m_position = 0;
    Steinberg::int64 m_continuous = 0;
};

} // namespace vst3host
