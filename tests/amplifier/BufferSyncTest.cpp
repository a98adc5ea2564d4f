// The full sync of the bound variables every fourth buffer passes over the parameters whose value
// has not changed since their variable was written. A core that runs the complete sync instead must
// give the same samples bit for bit, with random changes of every parameter (the lists included)
// between buffers and in the middle of buffers, restored values, odd block sizes and awkward input.

#include "CoreRunner.h"
#include "pluginkernel/DenormalFlushScope.h"
#include "pluginkernel/IMidiEventQueue.h"

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

namespace
{

// The product's core with the sync as it is written out for the kernel: every bound variable and
// every reaction, every fourth buffer.
class FullSyncCore : public PluginCore
{
public:
    bool beginBuffer(BufferContext&) override
    {
        if (++buffers >= 4)
        {
            buffers = 0;
            pushAllToBoundVariables();
        }
        return true;
    }

private:
    int buffers = 0;
};

// Changes parameters of its core from inside processing, at random frames: what a core's MIDI
// handling or a same-thread edit may do in the middle of a buffer. Seeded alike for both cores.
class ChangingQueue : public IMidiEventQueue
{
public:
    ChangingQueue(PluginCore& core, uint32_t seed) : m_core(core), m_rng(seed) {}

    uint32_t eventCount() override { return 0; }
    bool deliverEvents(uint32_t) override
    {
        if (m_chance(m_rng) < 0.995)
            return false;
        changeRandomParameter(m_core, m_rng);
        return false;
    }

    static void changeRandomParameter(PluginCore& core, std::mt19937& rng)
    {
        std::uniform_int_distribution<std::size_t> pick(0, core.parameters.size() - 1);
        std::uniform_real_distribution<double> unit(0.0, 1.0);
        PluginParameter& p = *core.parameters[pick(rng)];
        const double normalized = unit(rng);
        if (p.smoothingEnabled && unit(rng) < 0.3)
            core.restoreParameterValue(p, p.plainFromNormalized(normalized, true));
        else
            core.setParameterNormalized(static_cast<uint32_t>(p.id), normalized, true);
    }

private:
    PluginCore& m_core;
    std::mt19937 m_rng;
    std::uniform_real_distribution<double> m_chance{0.0, 1.0};
};

std::vector<float> awkwardInput(std::mt19937& rng, std::size_t frames)
{
    std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
    std::uniform_int_distribution<int> kind(0, 63);
    std::vector<float> s(frames);
    for (float& x : s)
    {
        const int k = kind(rng);
        x = k == 0 ? std::numeric_limits<float>::quiet_NaN() : k == 1 ? 1e-40f : k == 2 ? 3e-13f : unit(rng);
    }
    return s;
}

TEST(BufferSync, SkippingUnchangedParametersEqualsTheCompleteSyncBitForBit)
{
    const DenormalFlushScope flushDenormals;
    PluginCore changedOnly;
    FullSyncCore complete;
    std::array<PluginCore*, 2> cores = {&changedOnly, &complete};
    std::array<ChangingQueue, 2> queues = {ChangingQueue(changedOnly, 99u), ChangingQueue(complete, 99u)};
    for (PluginCore* core : cores)
    {
        ResetContext reset{48000.0, 32};
        core->resetCore(reset);
        core->setParameterValue(toId(controlID::m_uPowerOnOff), 1.0);
    }

    std::mt19937 rng(20261213u);
    std::uniform_int_distribution<uint32_t> blockSize(1, 97);
    std::uniform_int_distribution<int> changes(0, 6);
    std::size_t mismatches = 0, frame = 0;
    for (int buffer = 0; buffer < 3000; ++buffer)
    {
        const uint32_t frames = blockSize(rng) | (buffer % 3 == 0 ? 1u : 0u);
        const Channels input = {awkwardInput(rng, frames), awkwardInput(rng, frames)};
        const int count = buffer % 5 == 0 ? changes(rng) : 0;
        std::array<std::mt19937, 2> changeRng = {std::mt19937(rng()), std::mt19937()};
        changeRng[1] = changeRng[0];
        std::array<Channels, 2> outputs;
        for (std::size_t i = 0; i < cores.size(); ++i)
        {
            for (int c = 0; c < count; ++c)
                ChangingQueue::changeRandomParameter(*cores[i], changeRng[i]);
            // Power on and stereo output now and then, so that both chains run most of the time.
            if (buffer % 7 == 0)
            {
                cores[i]->setParameterValue(toId(controlID::m_uPowerOnOff), 1.0);
                cores[i]->setParameterValue(toId(controlID::m_uOutputChannel), 0.0);
            }
            outputs[i] = Channels(2, std::vector<float>(frames));
            float* ins[] = {const_cast<float*>(input[0].data()), const_cast<float*>(input[1].data())};
            float* outs[] = {outputs[i][0].data(), outputs[i][1].data()};
            BufferContext context;
            context.inputs = ins;
            context.outputs = outs;
            context.numInputChannels = 2;
            context.numOutputChannels = 2;
            context.numFrames = frames;
            context.layout = {2, 2};
            context.midiQueue = &queues[i];
            cores[i]->processBuffer(context);
        }
        for (std::size_t ch = 0; ch < 2; ++ch)
            for (std::size_t n = 0; n < frames; ++n)
                if (std::bit_cast<uint32_t>(outputs[0][ch][n]) !=
                        std::bit_cast<uint32_t>(outputs[1][ch][n]) &&
                    mismatches++ == 0)
                    ADD_FAILURE() << "buffer " << buffer << ", channel " << ch << ", frame " << frame + n
                                  << ": " << outputs[0][ch][n] << " instead of " << outputs[1][ch][n];
        frame += frames;
    }
    EXPECT_EQ(mismatches, 0u);
}

} // namespace
