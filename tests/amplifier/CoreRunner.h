#pragma once

#include "ControlId.h"
#include "PluginCore.h"
#include "TestSignals.h"

#include <algorithm>
#include <cstdint>
#include <vector>

// Drives a PluginCore the way a host shell does: reset, parameter values, then buffers through
// processBuffer, split into blocks of the given sizes (cycled).
class CoreRunner
{
public:
    explicit CoreRunner(double sampleRate = 48000.0) { reset(sampleRate); }

    bool reset(double sampleRate)
    {
        ResetContext ctx;
        ctx.sampleRate = sampleRate;
        ctx.bitDepth = 32;
        return core.resetCore(ctx);
    }

    // Stores the value in the parameter; the bound variable follows at the next full sync.
    void set(controlID id, double value) { core.setParameterValue(static_cast<uint32_t>(toId(id)), value); }

    // The full bound-variable sync that beginBuffer runs every fourth buffer.
    void sync() { core.pushAllToBoundVariables(); }

    void powerOn()
    {
        set(controlID::m_uPowerOnOff, 1.0);
        sync();
    }

    Channels render(const Channels& inputs, ChannelLayout layout, uint32_t numOutputs,
                    const std::vector<uint32_t>& blockSizes = {512})
    {
        const std::size_t frames = inputs.empty() ? 0 : inputs[0].size();
        Channels outputs(numOutputs, std::vector<float>(frames, -99.0f));
        std::vector<float*> in(inputs.size());
        std::vector<float*> out(numOutputs);
        std::size_t done = 0;
        for (std::size_t k = 0; done < frames; ++k)
        {
            const auto n = static_cast<uint32_t>(
                std::min<std::size_t>(blockSizes[k % blockSizes.size()], frames - done));
            for (std::size_t c = 0; c < inputs.size(); ++c)
                in[c] = const_cast<float*>(inputs[c].data()) + done;
            for (std::size_t c = 0; c < numOutputs; ++c)
                out[c] = outputs[c].data() + done;
            BufferContext buffer;
            buffer.inputs = in.data();
            buffer.outputs = out.data();
            buffer.numInputChannels = static_cast<uint32_t>(inputs.size());
            buffer.numOutputChannels = numOutputs;
            buffer.numFrames = n;
            buffer.layout = layout;
            buffer.midiQueue = midiQueue;
            core.processBuffer(buffer);
            done += n;
        }
        return outputs;
    }

    PluginCore core;
    IMidiEventQueue* midiQueue = nullptr;
};
