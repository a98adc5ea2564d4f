/*
 * Defines the random automation check. One activated instance renders a wandering sine with noise
 * in blocks of random length, while random parameters get random automation points, and every
 * output sample is inspected. Non-finite output fails the check at once, output beyond a magnitude
 * of 1000 only warns, and each message carries the seed so a run can be replayed. The length of
 * the render grows with the strictness.
 */
#include "AutomationChecks.h"

#include "ValidationContext.h"

#include "ResultName.h"

#include <algorithm>
#include <cmath>

namespace vst3validate
{

using namespace vst3host;
using namespace Steinberg;
using namespace Steinberg::Vst;

namespace
{

using V = ValidationContext;

/** Seconds of audio under random automation for a strictness: 18 s per step, three minutes at
    the highest. */
int automationSeconds(int strictness)
{
    // Strictness 5 gives 90 s; the frame count is this times V::kRate.
    return 18 * strictness;
}

} // namespace

void AutomationChecks::run(ValidationContext& context)
{
    const int seconds = automationSeconds(context.strictness());
    context.check(
        "automation.random",
        "random changes of every parameter at random points, with audio, for " + std::to_string(seconds) +
            " s",
        [&](CheckOutcome& out)
        {
            constexpr int kMaxBlock = 2048;
            auto instance = context.activeInstance(V::kRate, kMaxBlock);
            const auto params = V::writableParameters(*instance, true);
            const int inChannels = V::channels(*instance, kInput);
            const int outChannels = V::channels(*instance, kOutput);
            auto& random = context.random();
            std::uniform_real_distribution<double> any(0.0, 1.0);
            std::uniform_int_distribution<int> blockSize(1, kMaxBlock);
            std::uniform_int_distribution<int> pointCount(1, 8);
            std::normal_distribution<float> noise(0.0f, 0.1f);

            AudioBuffers in(static_cast<std::size_t>(inChannels), kMaxBlock);
            AudioBuffers outBuffers(static_cast<std::size_t>(outChannels), kMaxBlock);
            const std::int64_t total = static_cast<std::int64_t>(seconds * V::kRate);
            std::int64_t done = 0;
            std::int64_t blocks = 0;
            std::int64_t points = 0;
            double phase = 0.0;
            while (done < total)
            {
                // Block length is random from 1 to 2048, cut to what is left so the render ends
                // exactly at total; it is never 0 because done is below total.
                const int frames = static_cast<int>(std::min<std::int64_t>(blockSize(random), total - done));
                // Input: a sine whose level wanders, plus noise, now and then silence.
                const bool silent = (blocks / 64) % 5 == 4;
                for (int i = 0; i < frames; ++i)
                {
                    // The phase carries over between blocks, so the 220 Hz sine runs on without a
                    // jump at block edges; every input channel gets the same sample.
                    phase += 2.0 * 3.141592653589793 * 220.0 / V::kRate;
                    const float x = silent ? 0.0f : static_cast<float>(0.4 * std::sin(phase)) + noise(random);
                    for (std::size_t c = 0; c < in.channels(); ++c)
                        in.channel(c)[static_cast<std::size_t>(i)] = x;
                }
                // Some parameters change in this block, each at a few random points.
                for (const auto& p : params)
                {
                    // About 30% of the parameters get automated in each block.
                    if (any(random) > 0.3)
                        continue;
                    const int n = pointCount(random);
                    std::vector<int> offsets(static_cast<std::size_t>(n));
                    for (int& o : offsets)
                        o = static_cast<int>(any(random) * frames) % std::max(frames, 1);
                    // Sorting puts a parameter's points in time order, as a VST3 parameter queue
                    // expects.
                    std::sort(offsets.begin(), offsets.end());
                    for (int o : offsets)
                        instance->inputChanges().add(p.id, o, any(random));
                    points += n;
                }
                // Filling the outputs with NaN first makes any sample the plug-in leaves unwritten
                // fail the finiteness test below.
                outBuffers.fill(std::numeric_limits<float>::quiet_NaN());
                const tresult result = instance->process(in.pointers(), outBuffers.pointers(), frames);
                // A process call that does not answer kResultOk fails the check and ends the
                // render.
                if (!out.expect(result == kResultOk, "block " + std::to_string(blocks) + " (frame " +
                                                         std::to_string(done) + "): process answered " +
                                                         resultName(result)))
                    return;
                for (std::size_t c = 0; c < outBuffers.channels(); ++c)
                    for (int i = 0; i < frames; ++i)
                    {
                        const float y = outBuffers.channel(c)[static_cast<std::size_t>(i)];
                        if (!std::isfinite(y))
                        {
                            out.fail("block " + std::to_string(blocks) + ", output channel " +
                                     std::to_string(c) + " frame " + std::to_string(done + i) + " is " +
                                     V::number(y) + " (replay with --seed " + std::to_string(context.seed()) +
                                     ")");
                            return;
                        }
                        if (std::fabs(y) > 1000.0f)
                        {
                            out.warn("block " + std::to_string(blocks) + ", output channel " +
                                     std::to_string(c) + " reaches " + V::number(y) +
                                     " (replay with --seed " + std::to_string(context.seed()) + ")");
                            // Setting i to frames ends the scan of this channel, so a loud channel
                            // gives at most one warning per block.
                            i = frames;
                        }
                    }
                done += frames;
                ++blocks;
            }
            // Reached only when every block passed; records the amount of automation and the seed.
            out.note(std::to_string(blocks) + " blocks, " + std::to_string(points) +
                     " automation points, seed " + std::to_string(context.seed()));
        });
}

} // namespace vst3validate
