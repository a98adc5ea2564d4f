#pragma once

#include <cstdint>

// Processing set-up handed to PluginBase::resetCore.
struct ResetContext
{
    double sampleRate = 44100.0;
    uint32_t bitDepth = 16;
};
