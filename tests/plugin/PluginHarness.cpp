/*
 * Implements the test harness. One module is loaded lazily from the MT_BUNDLE_PATH setting and
 * shared by every instance. Instances come back already set up and active. The test signal is
 * deterministic with two channels. The renderer copies each input block and fills each output
 * block with NaN before processing. Failures are reported through gtest EXPECTs rather than
 * ASSERTs, so a test keeps going with a fallback value: 0.0 for a text with no value, or whatever
 * bytes the state call left behind.
 */
#include "PluginHarness.h"
#include "TestEnvironment.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace harness
{

std::shared_ptr<vst3host::Module> bundle()
{
    // A function-local static, so the bundle is loaded on the first call only and stays loaded
    // until the process exits.
    static std::shared_ptr<vst3host::Module> module =
        vst3host::Module::load(testsupport::TestEnvironment::path("MT_BUNDLE_PATH"));
    return module;
}

std::unique_ptr<vst3host::PluginInstance> activeInstance(double rate, int maxBlock)
{
    auto instance = vst3host::PluginInstance::create(bundle());
    // EXPECT, not ASSERT, so an instance whose set-up or activation failed is still returned.
    EXPECT_EQ(instance->setupProcessing(rate, maxBlock), Steinberg::kResultOk);
    EXPECT_EQ(instance->activate(), Steinberg::kResultOk);
    return instance;
}

Stereo testSignal(int frames, double rate)
{
    Stereo signal(2, std::vector<float>(static_cast<size_t>(frames)));
    for (int i = 0; i < frames; ++i)
    {
        // t is in seconds. At 48000 Hz, frame 480 gives t = 0.01 s and a right-channel envelope of
        // exp(-0.2), about 0.819.
        const double t = i / rate;
        signal[0][static_cast<size_t>(i)] =
            static_cast<float>(0.5 * std::sin(2.0 * std::numbers::pi * 1000.0 * t));
        const double envelope = std::exp(-t * 20.0);
        signal[1][static_cast<size_t>(i)] =
            static_cast<float>(0.8 * envelope * std::sin(2.0 * std::numbers::pi * 220.0 * t));
    }
    // Overwrites up to 64 frames from the midpoint. For 2048 frames that is 1024..1087; for 100
    // frames the min stops the range at 50..99, inside the buffer.
    for (int i = frames / 2; i < std::min(frames, frames / 2 + 64); ++i)
    {
        signal[0][static_cast<size_t>(i)] = (i % 2 ? 1e-13f : -1e-13f); // below the input squelch
        signal[1][static_cast<size_t>(i)] = 0.0f;
    }
    return signal;
}

Stereo render(vst3host::PluginInstance& instance, const Stereo& input, const std::vector<int>& blockSizes,
              size_t outputChannels)
{
    // Every input channel is taken to be as long as channel 0.
    const size_t frames = input[0].size();
    Stereo output(outputChannels, std::vector<float>(frames));
    Stereo in(input.size());
    std::vector<float*> inputs(input.size());
    std::vector<float*> outputs(outputChannels);
    size_t position = 0;
    // Block sizes repeat in order by modulo, and the last block is clipped to what is left. With
    // {512, 100} over 1000 frames, the blocks are 512, 100 and then 388.
    for (size_t block = 0; position < frames; ++block)
    {
        const size_t size =
            std::min<size_t>(static_cast<size_t>(blockSizes[block % blockSizes.size()]), frames - position);
        for (size_t c = 0; c < input.size(); ++c)
        {
            // Each block gets its own copy, as a host's buffers would be.
            in[c].assign(input[c].begin() + static_cast<long>(position),
                         input[c].begin() + static_cast<long>(position + size));
            inputs[c] = in[c].data();
        }
        for (size_t c = 0; c < outputChannels; ++c)
        {
            // A sentinel the plug-in must overwrite: an output it forgot to write reads NaN.
            outputs[c] = output[c].data() + position;
            std::fill_n(outputs[c], size, std::numeric_limits<float>::quiet_NaN());
        }
        EXPECT_EQ(instance.process(inputs, outputs, static_cast<Steinberg::int32>(size)),
                  Steinberg::kResultOk);
        position += size;
    }
    return output;
}

double normalizedFromText(vst3host::PluginInstance& instance, uint32_t id, const char* text)
{
    const auto value = instance.valueFromText(id, text);
    EXPECT_TRUE(value.has_value()) << "no value for \"" << text << "\" on parameter " << id;
    return value.value_or(0.0);
}

std::vector<uint8_t> componentState(vst3host::PluginInstance& instance)
{
    std::vector<uint8_t> bytes;
    EXPECT_EQ(instance.getComponentState(bytes), Steinberg::kResultOk);
    return bytes;
}

} // namespace harness
