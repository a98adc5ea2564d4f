/*
 * Runs one check that drives a single active instance from two threads at once, the way a host
 * does. A spawned audio thread calls process back to back. Meanwhile the calling thread acts as
 * the UI: it reads and sets every host-changeable parameter, and it saves and restores state. Each
 * edit goes to the controller directly and to the audio thread through a ChangeRing, which the
 * audio thread drains into the instance's input changes before each block. The audio thread
 * records failures and non-finite output in atomics, and the UI thread reads them only after it
 * joins that thread.
 */
#include "ThreadChecks.h"

#include "ChangeRing.h"
#include "ValidationContext.h"

#include <atomic>
#include <cmath>
#include <optional>
#include <thread>
#include <vector>

namespace vst3validate
{

using namespace vst3host;
using namespace Steinberg;
using namespace Steinberg::Vst;

namespace
{

using V = ValidationContext;

} // namespace

void ThreadChecks::run(ValidationContext& context)
{
    context.check(
        "threads.controller-while-processing",
        "controller calls, state saves and restores on one thread while process runs on another, as hosts do",
        [&](CheckOutcome& out)
        {
            auto instance = context.activeInstance();
            // The bypass switch too: hosts automate it like any other parameter. Program changes stay
            // out: each one rewrites every parameter and asks the host to rescan them.
            std::vector<ParameterDescription> params;
            // Passing true also returns the bypass and program-change parameters; the loop then
            // drops only the program-change one.
            for (auto& p : V::writableParameters(*instance, true))
                if (!p.hasFlag(ParameterInfo::kIsProgramChange))
                    params.push_back(p);
            const int inChannels = V::channels(*instance, kInput);
            const int outChannels = V::channels(*instance, kOutput);
            // The number of rounds scales with strictness. At the default of 5 this is 200 rounds,
            // and each round touches every parameter once.
            const int rounds = 40 * context.strictness();

            ChangeRing ring;
            std::atomic<bool> uiDone{false};
            std::atomic<std::int64_t> blocks{0};
            std::atomic<int> failedBlocks{0};
            // -1 means no non-finite sample has been seen yet; afterwards it holds the index of
            // the first block that produced one.
            std::atomic<std::int64_t> nonFiniteBlock{-1};

            // The audio thread: blocks back to back, the UI's edits arriving through the ring.
            std::thread audio(
                [&]
                {
                    AudioBuffers in(static_cast<std::size_t>(inChannels), V::kBlock);
                    AudioBuffers outBuffers(static_cast<std::size_t>(outChannels), V::kBlock);
                    const Audio signal = V::signal(inChannels, V::kBlock);
                    for (std::size_t c = 0; c < in.channels(); ++c)
                        std::copy(signal[c].begin(), signal[c].end(), in.channel(c).begin());
                    std::int64_t block = 0;
                    // Runs at least 64 blocks even if the UI rounds end first, and keeps going
                    // until they do, so the two threads overlap for the whole UI run.
                    while (!uiDone.load() || block < 64)
                    {
                        ChangeRing::Change change{};
                        while (ring.pop(change))
                            instance->inputChanges().add(change.id, 0, change.value);
                        if (instance->process(in.pointers(), outBuffers.pointers(), V::kBlock) != kResultOk)
                            failedBlocks.fetch_add(1);
                        for (std::size_t c = 0; c < outBuffers.channels(); ++c)
                            for (float y : outBuffers.channel(c))
                                if (!std::isfinite(y) && nonFiniteBlock.load() < 0)
                                    nonFiniteBlock.store(block);
                        ++block;
                    }
                    blocks.store(block);
                });

            // The UI thread: reads, edits, state saves and restores, as an editor, a session save and a
            // preset load make them.
            std::uniform_real_distribution<double> any(0.0, 1.0);
            int saves = 0;
            int restores = 0;
            int failedRestores = 0;
            int edits = 0;
            std::optional<PluginState> saved;
            for (int round = 0; round < rounds; ++round)
            {
                for (const auto& p : params)
                {
                    // Values are drawn only on this thread, so the seeded random source is never
                    // touched by the audio thread.
                    const double value = any(context.random());
                    // This reads the current value, sets the controller, hands the same value to
                    // the processor side and asks for its text, in the order an editor would.
                    instance->normalizedValue(p.id);
                    instance->setControllerValue(p.id, value);
                    ring.push({p.id, value});
                    instance->valueText(p.id, value);
                    ++edits;
                }
                // Saves on rounds 0, 8, 16 and so on, and restores the latest save on rounds 4, 12
                // and so on; 200 rounds give 25 of each.
                if (round % 8 == 0)
                {
                    saved = instance->saveState();
                    ++saves;
                }
                else if (round % 8 == 4 && saved)
                {
                    if (instance->restoreState(*saved) != kResultOk)
                        ++failedRestores;
                    ++restores;
                }
            }
            // This must come before the join, because the audio loop ends only once it sees the
            // flag.
            uiDone.store(true);
            audio.join();

            // Read after the join, so every update the audio thread made is visible here.
            out.expect(failedBlocks.load() == 0,
                       "process failed in " + std::to_string(failedBlocks.load()) + " blocks");
            out.expect(nonFiniteBlock.load() < 0,
                       "non-finite output in block " + std::to_string(nonFiniteBlock.load()));
            // Whether a restore succeeds is the state checks' business; here it only has to be safe.
            if (failedRestores > 0)
                out.note("restoring a state it saved was refused " + std::to_string(failedRestores) +
                         " times");
            out.note(std::to_string(blocks.load()) + " blocks against " + std::to_string(edits) + " edits, " +
                     std::to_string(saves) + " state saves and " + std::to_string(restores) + " restores");
        });
}

} // namespace vst3validate
