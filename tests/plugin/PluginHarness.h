#pragma once

#include "Module.h"
#include "PluginInstance.h"

#include <cstdint>
#include <memory>
#include <vector>

// Loads the built bundle through the host library and drives it the way a DAW does.
namespace harness
{

using Stereo = std::vector<std::vector<float>>; // [channel][frame]

// The bundle, loaded once per test process.
std::shared_ptr<vst3host::Module> bundle();

// A new instance, set up for `rate` and blocks of up to `maxBlock` frames, and active.
std::unique_ptr<vst3host::PluginInstance> activeInstance(double rate = 48000.0, int maxBlock = 512);

// A fixed test signal: a 1 kHz sine at -6 dBFS on the left, a decaying 220 Hz burst on the right,
// with a few samples of silence and of sub-threshold noise in between.
Stereo testSignal(int frames, double rate = 48000.0);

// Runs `input` (any number of channels, spread over the active input buses in order) through the
// instance in blocks of the given sizes, cycling through them; `outputChannels` channels come back.
// Before every call the block's output buffers are filled with NaN, so a sample the plug-in does not
// write shows as NaN.
Stereo render(vst3host::PluginInstance& instance, const Stereo& input, const std::vector<int>& blockSizes,
              size_t outputChannels = 2);

// Normalized value of a parameter's entry/number given as text by the plug-in itself.
double normalizedFromText(vst3host::PluginInstance& instance, uint32_t id, const char* text);

// Bytes of the component state.
std::vector<uint8_t> componentState(vst3host::PluginInstance& instance);

} // namespace harness
