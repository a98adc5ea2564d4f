// Fuzz target: whatever bytes a host hands back as our saved state, through the component's
// setState and the controller's setComponentState, must leave an instance that saves a well-formed
// state and processes audio without NaN or infinity.

#include "MemoryStream.h"
#include "vst3/VST3Plugin.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace
{

void check(bool condition)
{
    if (!condition)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    auto* plugin = new Quillon::VST3Plugin;
    check(plugin->initialize(nullptr) == kResultOk);

    auto* stream = new vst3host::MemoryStream({data, size});
    const tresult component = plugin->setState(stream);
    stream->rewind();
    const tresult controller = plugin->getEditController()->setComponentState(stream);
    check(component == controller);
    check((component == kResultOk) == (size >= 378));

    // The restored instance saves a well-formed state...
    auto* saved = new vst3host::MemoryStream;
    check(plugin->getState(saved) == kResultOk);
    check(saved->bytes().size() == 378);
    for (int32 i = 0; i < plugin->getParameterCount(); ++i)
    {
        ParameterInfo info{};
        check(plugin->getParameterInfo(i, info) == kResultTrue);
        check(!std::isnan(plugin->getParamNormalized(info.id)));
    }

    // ...and, switched on and out of bypass, processes a block into finite samples.
    ProcessSetup setup{kRealtime, kSample32, 256, 48000.0};
    check(plugin->setupProcessing(setup) == kResultOk);
    check(plugin->setActive(true) == kResultOk);
    plugin->setParamNormalized(50, 1.0);
    plugin->setParamNormalized(Quillon::VST3Plugin::bypassId, 0.0);
    std::vector<float> left(256), right(256), outLeft(256), outRight(256);
    for (size_t i = 0; i < 256; ++i)
        left[i] = right[i] = std::sin(0.05f * static_cast<float>(i));
    float* inputs[] = {left.data(), right.data()};
    float* outputs[] = {outLeft.data(), outRight.data()};
    AudioBusBuffers in{};
    in.numChannels = 2;
    in.channelBuffers32 = inputs;
    AudioBusBuffers out{};
    out.numChannels = 2;
    out.channelBuffers32 = outputs;
    ProcessData process{};
    process.numSamples = 256;
    process.numInputs = 1;
    process.numOutputs = 1;
    process.inputs = &in;
    process.outputs = &out;
    for (int block = 0; block < 5; ++block) // past the core's first full parameter sync
    {
        check(plugin->process(process) == kResultOk);
        for (size_t i = 0; i < 256; ++i)
            check(std::isfinite(outLeft[i]) && std::isfinite(outRight[i]));
    }

    plugin->setActive(false);
    plugin->terminate();
    plugin->release();
    stream->release();
    saved->release();
    return 0;
}
