#pragma once

#include <cstdint>

// Processing set-up handed to PluginBase::resetCore.
struct ResetContext
{
    double sampleRate = 44100.0;
    uint32_t bitDepth = 16;
    // Set when processing starts anew (the shell's activation): the core also clears its signal
    // state (filter histories, stage outputs), so the first block sounds as from a fresh instance.
    bool clearSignalState = false;
};
