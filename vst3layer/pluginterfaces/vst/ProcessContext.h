/*
 * Declares the per-block transport snapshot. ProcessContext holds the sample rate, positions in
 * samples and quarter notes, tempo, time signature, chord, SMPTE and clock data, and its state
 * bits say which of these groups are valid. Chord and FrameRate are its nested value types.
 */
#pragma once

#include "pluginterfaces/vst/VstTypes.h"

namespace Steinberg
{
namespace Vst
{

struct FrameRate
{
    enum FrameRateFlags
    {
        kPullDownRate = 1 << 0,
        kDropRate = 1 << 1
    };

    uint32 framesPerSecond;
    uint32 flags;
};

struct Chord
{
    uint8 keyNote;
    uint8 rootNote;
    int16 chordMask;

    enum Masks
    {
        // Only the low 12 bits carry the chord; the top 4 bits are kReservedMask.
        kChordMask = 0x0FFF,
        kReservedMask = 0xF000
    };
};

// Transport and timing of one processing block. sampleRate and projectTimeSamples are always
// valid; every other field only when its state bit is set.
struct ProcessContext
{
    // The bits are not listed in numeric order; e.g. state 1026 = kPlaying (2) | kTempoValid
    // (1024) means playing with a usable tempo.
    enum StatesAndFlags
    {
        kPlaying = 1 << 1,
        kCycleActive = 1 << 2,
        kRecording = 1 << 3,
        kSystemTimeValid = 1 << 8,
        kContTimeValid = 1 << 17,
        kProjectTimeMusicValid = 1 << 9,
        kBarPositionValid = 1 << 11,
        kCycleValid = 1 << 12,
        kTempoValid = 1 << 10,
        kTimeSigValid = 1 << 13,
        kChordValid = 1 << 18,
        kSmpteValid = 1 << 14,
        kClockValid = 1 << 15
    };

    uint32 state;
    double sampleRate;
    TSamples projectTimeSamples;
    int64 systemTime;
    TSamples continousTimeSamples;
    TQuarterNotes projectTimeMusic;
    TQuarterNotes barPositionMusic;
    TQuarterNotes cycleStartMusic;
    TQuarterNotes cycleEndMusic;
    double tempo;
    int32 timeSigNumerator;
    int32 timeSigDenominator;
    Chord chord;
    int32 smpteOffsetSubframes;
    FrameRate frameRate;
    int32 samplesToNextClock;
};

// Fixing these sizes makes any change that alters the context's size fail to compile.
static_assert(sizeof(ProcessContext) == 112 && sizeof(Chord) == 4 && sizeof(FrameRate) == 8,
              "process context sizes");

} // namespace Vst
} // namespace Steinberg
