/*
 * Fake core for the kernel tests that records which hooks the kernel calls and in what order, so a
 * test can inspect them after driving the kernel. processFrame appends each frame index and then
 * runs the optional frameAction. Both parameter setters store the value through PluginBase and
 * then call onParameterUpdated, so every set also lands in updates. Buffer hooks are counted, and
 * block contexts and queues are kept. makeDouble builds a linear double parameter for such tests.
 */
#pragma once

#include "pluginkernel/PluginBase.h"

#include <functional>
#include <vector>

// A minimal core for the kernel tests: records every hook call and lets a test plug in what
// processFrame does.
class TestCore : public PluginBase
{
public:
    // One onParameterUpdated call: the control id, the plain value after any taper, and a copy of
    // the flags as they were at that call.
    struct Update
    {
        int32_t id;
        double value;
        ParameterChangeFlags flags;
    };

    // When empty, processFrame only records the index; when set, it runs after the index is
    // recorded.
    std::function<void(FrameContext&)> frameAction;
    std::vector<uint32_t> frameIndices;
    std::vector<Update> updates;
    std::vector<BlockContext> blocks;
    std::vector<IMidiEventQueue*> blockQueues;
    int beginBufferCalls = 0;
    int endBufferCalls = 0;

    bool processFrame(FrameContext& ctx) override
    {
        frameIndices.push_back(ctx.frameIndex);
        if (frameAction)
            frameAction(ctx);
        return true;
    }
    bool setParameterFromPlain(int32_t controlID, double actualValue, ParameterChangeFlags& flags) override
    {
        // The int32 id is cast to unsigned, so a negative controlID becomes a large id rather than
        // failing here.
        setParameterValue(static_cast<uint32_t>(controlID), actualValue);
        return onParameterUpdated(controlID, actualValue, flags);
    }
    bool setParameterFromNormalized(int32_t controlID, double normalizedValue,
                                    ParameterChangeFlags& flags) override
    {
        // The value returned here, after the taper chosen by flags.applyTaper, is what gets
        // recorded, not the normalized input.
        const double actual =
            setParameterNormalized(static_cast<uint32_t>(controlID), normalizedValue, flags.applyTaper);
        return onParameterUpdated(controlID, actual, flags);
    }
    bool onParameterUpdated(int32_t controlID, double actualValue, ParameterChangeFlags& flags) override
    {
        updates.push_back({controlID, actualValue, flags});
        return true;
    }
    bool beginBuffer(BufferContext&) override
    {
        ++beginBufferCalls;
        return true;
    }
    bool endBuffer(BufferContext&) override
    {
        ++endBufferCalls;
        return true;
    }
    bool beginBlock(IMidiEventQueue* queue) override
    {
        blockQueues.push_back(queue);
        return true;
    }
    bool processBlock(BlockContext& ctx) override
    {
        blocks.push_back(ctx);
        return true;
    }
};

// A continuous double parameter with the given range, default and smoothing.
inline PluginParameter* makeDouble(int32_t id, double minimum, double maximum, double initial,
                                   bool smoothed = false, double smoothingMs = 100.0)
{
    // The returned pointer comes from plain new; the caller decides who deletes it. The name is
    // "P" plus the id, so id 3 gives "P3".
    auto* p = new PluginParameter(id, "P" + std::to_string(id), "", PluginParameter::typeDouble, minimum,
                                  maximum, initial, PluginParameter::taperLinear, 2);
    p->smoothingEnabled = smoothed;
    p->smoothingTimeMs = smoothingMs;
    return p;
}
