#pragma once

#include "ValidationOptions.h"
#include "ValidationReport.h"

#include <cstdio>
#include <string>
#include <vector>

namespace vst3validate
{

/** Runs the check groups on the first audio-effect class of a bundle:

    factory     factory and class descriptions, unknown ids refused
    buses       bus descriptions, arrangements accepted and refused
    parameters  descriptions, flags, conversions, texts, clamping, unknown ids
    lifecycle   create/release, initialize twice, activation toggles, set-up sweep
    processing  block sizes, empty blocks and null pointers, silence, decay, parameter points,
                an empty parameter queue among full ones, events, same output after a reset
    extremes    every parameter with audio (silence, a sine, full-scale noise) at exactly 0, exactly 1
                and its default, one step in from each end, every list entry: finite, no subnormal
                numbers, silent after the input stops (past latency and reported tail)
    automation  random automation with audio for a time set by the strictness
    state       round trip, restored audio, bad streams
    realtime    nothing in process allocates, locks or blocks (needs RealtimeInterposer)
    threads     controller calls and state saves while process runs on another thread
    editor      open, resize, parameter changes, close, repeatedly; the same while process runs on
                another thread with automation (needs an X server) */
class Validator
{
public:
    static const std::vector<std::string>& groupNames();

    /** Prints each result to `out` as it comes. Throws vst3host::HostError when the bundle
        cannot be loaded or has no audio-effect class. */
    static ValidationReport run(const ValidationOptions& options, std::FILE* out);
};

} // namespace vst3validate
