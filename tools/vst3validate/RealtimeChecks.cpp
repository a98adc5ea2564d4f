/*
 * Runs the real-time check: an active instance processes a fixed cycle of block sizes while
 * RealtimeMonitor watches the calling thread, and every allocation or blocking call it counted
 * becomes a failure. Buffers, the input signal and each block's parameter and event lists are
 * prepared with watching off, so only what happens inside process is counted. The monitor is reset
 * before the loop and read only after watching has stopped.
 */
#include "RealtimeChecks.h"

#include "RealtimeMonitor.h"
#include "ValidationContext.h"

#include <algorithm>

namespace vst3validate
{

using namespace vst3host;
using namespace Steinberg;
using namespace Steinberg::Vst;

namespace
{

using V = ValidationContext;

} // namespace

void RealtimeChecks::run(ValidationContext& context)
{
    context.check(
        "realtime.process", "process allocates no memory, takes no blocking lock and makes no blocking call",
        [&](CheckOutcome& out)
        {
            // Without the interposer linked in nothing would be counted and a pass would mean
            // nothing; method() then returns absence() as the reason.
            if (!RealtimeMonitor::available())
            {
                out.skip("the call monitor is " + RealtimeMonitor::method());
                return;
            }
            auto instance = context.activeInstance(V::kRate, 1024);
            const auto params = V::writableParameters(*instance, true);
            const bool events = instance->busCount(kEvent, kInput) > 0;
            const int inChannels = V::channels(*instance, kInput);
            const int outChannels = V::channels(*instance, kOutput);
            // Both buffer sets are sized for the largest block, 1024 frames, and allocated here,
            // before watching starts; every block reuses them.
            AudioBuffers in(static_cast<std::size_t>(inChannels), 1024);
            AudioBuffers outBuffers(static_cast<std::size_t>(outChannels), 1024);
            const Audio signal = V::signal(inChannels, 1024);
            for (std::size_t c = 0; c < in.channels(); ++c)
                std::copy(signal[c].begin(), signal[c].end(), in.channel(c).begin());

            auto& random = context.random();
            std::uniform_real_distribution<double> any(0.0, 1.0);
            const int blocks = 100 * context.strictness();
            // The six sizes cycle, so block 4 processes 0 frames and block 5 processes 64; with
            // strictness 1 that is 100 blocks.
            const int sizes[] = {1024, 1, 512, 333, 0, 64};
            RealtimeMonitor::reset();
            for (int block = 0; block < blocks; ++block)
            {
                const int frames = sizes[block % 6];
                // The host fills its lists before the block, outside the watch.
                if (block % 3 == 0)
                    for (const auto& p : params)
                    {
                        // Every third block, each parameter gets a point at frame 0 and, if the
                        // block has more than one frame, one at its last frame: block 3 (333
                        // frames) gets points at 0 and 332.
                        instance->inputChanges().add(p.id, 0, any(random));
                        if (frames > 1)
                            instance->inputChanges().add(p.id, frames - 1, any(random));
                    }
                if (events && frames > 0)
                {
                    // Each non-empty block gets a note from frame 0 to its last frame; the pitch
                    // 40 + block % 40 stays within 40..79.
                    instance->inputEvents().addNoteOn(0, 0, static_cast<int16>(40 + block % 40), 0.8f);
                    instance->inputEvents().addNoteOff(frames - 1, 0, static_cast<int16>(40 + block % 40));
                }
                RealtimeMonitor::setBlock(block);
                RealtimeMonitor::watch(true);
                instance->process(in.pointers(), outBuffers.pointers(), frames);
                RealtimeMonitor::watch(false);
            }
            // Each distinct name the monitor recorded gives one failure with its count and first
            // block.
            for (const auto& call : RealtimeMonitor::calls())
                out.fail(call.name + " called " + std::to_string(call.count) +
                         " times during process, first in block " + std::to_string(call.firstBlock) +
                         (call.firstBlock == 0 ? " (the first after activation)" : ""));
            out.note(std::to_string(blocks) + " blocks watched (" + RealtimeMonitor::method() + ")");
        });
}

} // namespace vst3validate
