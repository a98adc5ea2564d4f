// The buffer driver: host buffers turned into frames (frame mode) or blocks (block mode).

#include "TestCore.h"

#include "pluginkernel/IMidiEventQueue.h"

#include "CaseLabel.h"

#include <gtest/gtest.h>

namespace
{

// Channel storage for one bus plus the per-channel pointer array a BufferContext wants.
struct Bus
{
    // One vector per channel, each numFrames long and filled with the constructor's value.
    std::vector<std::vector<float>> channels;
    // Entries point into the vectors of `channels`. A test may overwrite one with nullptr after
    // makeBuffer; the BufferContext holds this array's data pointer, so the change still reaches
    // the driver.
    std::vector<float*> pointers;

    // Filling outputs with -1 lets a test tell "left untouched" apart from "cleared to 0".
    Bus(uint32_t numChannels, uint32_t numFrames, float fill)
        : channels(numChannels, std::vector<float>(numFrames, fill))
    {
        for (auto& c : channels)
            pointers.push_back(c.data());
    }
    // Sample i of channel c holds 1000 c + i.
    static Bus ramp(uint32_t numChannels, uint32_t numFrames)
    {
        // For example, channel 1, sample 3 holds 1003. Every sample value is distinct, so a
        // misrouted channel or a shifted frame shows up as a wrong number.
        Bus bus(numChannels, numFrames, 0.0f);
        for (uint32_t c = 0; c < numChannels; ++c)
            for (uint32_t i = 0; i < numFrames; ++i)
                bus.channels[c][i] = static_cast<float>(1000 * c + i);
        return bus;
    }
};

// The returned buffer borrows both pointer arrays, so both Buses must outlive it. Aux buses, host
// time and the MIDI queue stay at the BufferContext defaults unless a test sets them.
BufferContext makeBuffer(Bus& in, Bus& out, uint32_t numFrames, ChannelLayout layout)
{
    BufferContext b;
    b.inputs = in.pointers.data();
    b.outputs = out.pointers.data();
    b.numInputChannels = static_cast<uint32_t>(in.pointers.size());
    b.numOutputChannels = static_cast<uint32_t>(out.pointers.size());
    b.numFrames = numFrames;
    b.layout = layout;
    return b;
}

// Copies every input channel to the output channel of the same number.
void copyThrough(FrameContext& f)
{
    // Stops at the smaller channel count. With mono in and stereo out, output channel 1 is never
    // written, and its value comes from the driver alone.
    for (uint32_t c = 0; c < f.numInputChannels && c < f.numOutputChannels; ++c)
        f.outputs[c] = f.inputs[c];
}

// Checks the driver end to end: one begin call and one end call, one frame call per sample, and
// each frame's outputs landing back in the host buffer at the same index.
TEST(FrameDriver, CopiesSamplesInAndOutFrameByFrame)
{
    TestCore core;
    Bus in = Bus::ramp(2, 16);
    Bus out(2, 16, -1.0f);
    std::vector<FrameContext> seen;
    core.frameAction = [&](FrameContext& f)
    {
        // Copying the FrameContext keeps its pointers. The checks below use them to show that
        // frames read and write the core's own inputFrame/outputFrame arrays, not the host
        // channels.
        seen.push_back(f);
        f.outputs[0] = f.inputs[1] * 2.0f;
        f.outputs[1] = f.inputs[0] + 0.5f;
    };
    BufferContext buffer = makeBuffer(in, out, 16, {2, 2});
    // Set only to check that the aux layout reaches every frame unchanged.
    buffer.auxLayout = {1, 0};

    EXPECT_TRUE(core.processBuffer(buffer));
    EXPECT_EQ(core.beginBufferCalls, 1);
    EXPECT_EQ(core.endBufferCalls, 1);
    ASSERT_EQ(seen.size(), 16u);
    for (uint32_t i = 0; i < 16; ++i)
    {
        EXPECT_EQ(seen[i].frameIndex, i);
        // Output 0 is input channel 1 (1000 + i) doubled, so frame 5 gives 2010.
        EXPECT_EQ(out.channels[0][i], (1000.0f + i) * 2.0f);
        EXPECT_EQ(out.channels[1][i], static_cast<float>(i) + 0.5f);
    }
    EXPECT_EQ(seen[0].inputs, core.inputFrame);
    EXPECT_EQ(seen[0].outputs, core.outputFrame);
    EXPECT_EQ(seen[0].numInputChannels, 2u);
    EXPECT_EQ(seen[0].layout.outputFormat, 2);
    EXPECT_EQ(seen[0].auxLayout.inputFormat, 1);
    EXPECT_EQ(seen[0].hostTime, nullptr);
    EXPECT_EQ(seen[0].midiQueue, nullptr);
}

TEST(FrameDriver, UnwrittenChannelsGetZeroAndWrittenOnesCarryOverWithinABuffer)
{
    TestCore core;
    Bus in = Bus::ramp(1, 8);
    Bus out(2, 8, -1.0f);
    core.outputFrame[1] = 42.0f; // left over from earlier: cleared before the buffer
    // Entry 5 lies past the single input channel. Frame 0 must see it as 0, so the driver clears
    // input entries beyond the buffer's channel count.
    core.inputFrame[5] = 42.0f;
    float seenChannel5 = -1.0f;
    core.frameAction = [&](FrameContext& f)
    {
        seenChannel5 = f.inputs[5];
        f.outputs[0] = f.inputs[0];
    };
    BufferContext buffer = makeBuffer(in, out, 8, {1, 2});
    core.processBuffer(buffer);
    EXPECT_EQ(seenChannel5, 0.0f);
    for (uint32_t i = 0; i < 8; ++i)
    {
        EXPECT_EQ(out.channels[0][i], static_cast<float>(i));
        EXPECT_EQ(out.channels[1][i], 0.0f) << "mono in, stereo out: the unwritten channel is silent";
    }

    // A value written once stays in the frame array for the rest of the buffer, not the next one.
    core.frameAction = [](FrameContext& f)
    {
        if (f.frameIndex == 0)
            f.outputs[1] = 7.0f;
    };
    core.processBuffer(buffer);
    for (uint32_t i = 0; i < 8; ++i)
        EXPECT_EQ(out.channels[1][i], 7.0f);
    // With no frame action at all, a new buffer still starts from a cleared output array. The 7
    // from the previous buffer does not reach frame 0.
    core.frameAction = nullptr;
    core.processBuffer(buffer);
    EXPECT_EQ(out.channels[1][0], 0.0f);
}

// A core that declares it touches only the first two entries of each frame array sees the same
// frames as one that may touch all of them: entries the driver filled in an earlier buffer are
// cleared when the buffer has fewer channels.
TEST(FrameDriver, ACoreWithASmallChannelReachSeesTheSameFrames)
{
    // Index 0 collects the frames seen with reach 128, index 1 those seen with reach 2. The two
    // must match exactly.
    std::vector<std::vector<float>> seen[2];
    for (int reach : {128, 2})
    {
        TestCore core;
        core.frameChannelReach = static_cast<uint32_t>(reach);
        auto& frames = seen[reach == 2 ? 1 : 0];
        core.frameAction = [&](FrameContext& f)
        {
            // Records the first six entries of both frame arrays on every frame. This is wider
            // than reach 2, so any entry the driver failed to clear would show up here.
            frames.emplace_back(f.inputs, f.inputs + 6);
            frames.back().insert(frames.back().end(), f.outputs, f.outputs + 6);
            if (f.frameIndex == 0)
                f.outputs[1] = f.inputs[0] + 1.0f;
            f.outputs[0] = f.inputs[1];
        };
        // Wider buffers alternate with narrower ones (4, 2, 5, 1 channels), so each narrower
        // buffer follows entries that an earlier, wider buffer filled.
        for (uint32_t channels : {4u, 2u, 5u, 1u})
        {
            Bus in = Bus::ramp(channels, 3);
            // Three output channels under a {2, 2} layout: channel 2 is present in the host
            // buffer, but the frame action never writes it.
            Bus out(3, 3, -1.0f);
            BufferContext buffer = makeBuffer(in, out, 3, {2, 2});
            core.processBuffer(buffer);
            for (uint32_t i = 0; i < 3; ++i)
                EXPECT_EQ(out.channels[2][i], 0.0f) << "an output the core never writes";
        }
    }
    // 4 buffers × 3 frames = 12 recorded frames per reach.
    ASSERT_EQ(seen[0].size(), 12u);
    EXPECT_EQ(seen[1], seen[0]);
}

TEST(FrameDriver, ZeroFramesStillBeginsAndEnds)
{
    // Both frame mode and block mode must call begin and end around an empty buffer, yet produce
    // no frame or block calls and leave the output's -1 in place.
    for (const bool frames : {true, false})
    {
        TestCore core;
        core.description.processFrames = frames;
        Bus in(2, 1, 1.0f), out(2, 1, -1.0f);
        BufferContext buffer = makeBuffer(in, out, 0, {2, 2});
        core.processBuffer(buffer);
        EXPECT_EQ(core.beginBufferCalls, 1);
        EXPECT_EQ(core.endBufferCalls, 1);
        EXPECT_TRUE(core.frameIndices.empty());
        EXPECT_TRUE(core.blocks.empty());
        EXPECT_EQ(out.channels[0][0], -1.0f);
    }
}

TEST(FrameDriver, AdvancesHostTimeAndCopiesTheAutomationSwitch)
{
    TestCore core;
    core.description.sampleRate = 48000.0;
    HostTimeInfo time;
    // The start position and the absolute time agree: 1000 samples at 48 kHz.
    time.samplePosition = 1000;
    time.absoluteTimeSeconds = 1000.0 / 48000.0;
    time.sampleAccurateAutomation = true;
    std::vector<uint64_t> positions;
    // Frame i should see position 1000 + i. The driver advances the host-time struct once per
    // frame.
    core.frameAction = [&](FrameContext& f) { positions.push_back(f.hostTime->samplePosition); };
    Bus in(2, 4800, 0.0f), out(2, 4800, 0.0f);
    BufferContext buffer = makeBuffer(in, out, 4800, {2, 2});
    buffer.hostTime = &time;

    core.processBuffer(buffer);
    ASSERT_EQ(positions.size(), 4800u);
    EXPECT_EQ(positions[0], 1000u);
    EXPECT_EQ(positions[4799], 5799u);
    // The caller's HostTimeInfo is advanced in place, to one past the last frame: 1000 + 4800.
    EXPECT_EQ(time.samplePosition, 5800u);
    // 4800 frames at 48 kHz are a tenth of a second after the buffer's start.
    EXPECT_NEAR(time.absoluteTimeSeconds, 1000.0 / 48000.0 + 0.1, 1e-12);
    // The automation switch from host time is copied into the description during processing.
    EXPECT_TRUE(core.description.sampleAccurateAutomation);
}

TEST(FrameDriver, MoreChannelsThanTheFrameArraysHold)
{
    // Three channels more than the frame arrays hold, in the main buses and in the aux output.
    constexpr uint32_t kChannels = PluginBase::maxFrameChannels + 3;
    TestCore core;
    Bus in = Bus::ramp(kChannels, 5);
    Bus out(kChannels, 5, -1.0f);
    Bus auxOut(kChannels, 5, -1.0f);
    uint32_t seenInputs = 0;
    int disturbedOutputs = 0;
    core.frameAction = [&](FrameContext& f)
    {
        seenInputs = f.numInputChannels;
        // What the previous frame left in the output array must still be there: the extra input
        // channels may not spill into neighbouring memory.
        for (uint32_t c = 0; c < 4; ++c)
            disturbedOutputs += f.frameIndex > 0 && f.outputs[c] != in.channels[c][f.frameIndex - 1] ? 1 : 0;
        copyThrough(f);
    };
    BufferContext buffer = makeBuffer(in, out, 5, {0, 0});
    buffer.auxOutputs = auxOut.pointers.data();
    buffer.numAuxOutputChannels = kChannels;
    core.processBuffer(buffer);

    // The frame context reports only as many input channels as the frame arrays hold.
    EXPECT_EQ(seenInputs, PluginBase::maxFrameChannels);
    EXPECT_EQ(disturbedOutputs, 0);
    // The highest main channel the test copies through must still carry its samples.
    EXPECT_EQ(out.channels[127][4], in.channels[127][4]);
    // Every channel beyond the frame-array limit is written as silence, in the main and the aux
    // outputs alike, replacing the -1 fill.
    for (uint32_t c = PluginBase::maxFrameChannels; c < kChannels; ++c)
    {
        for (uint32_t i = 0; i < 5; ++i)
        {
            EXPECT_EQ(out.channels[c][i], 0.0f) << "channel " << c;
            EXPECT_EQ(auxOut.channels[c][i], 0.0f) << "aux channel " << c;
        }
    }
}

TEST(FrameDriver, MissingChannelPointersAreSkipped)
{
    TestCore core;
    Bus in = Bus::ramp(2, 4);
    Bus out(2, 4, -1.0f);
    core.frameAction = copyThrough;
    BufferContext buffer = makeBuffer(in, out, 4, {2, 2});
    // Done after makeBuffer on purpose: the buffer points at these arrays, so the nulls take
    // effect for this call.
    in.pointers[0] = nullptr;
    out.pointers[1] = nullptr;
    core.processBuffer(buffer);
    EXPECT_EQ(out.channels[0][3], 0.0f) << "a missing input channel reads as silence";
    EXPECT_EQ(out.channels[1][3], -1.0f) << "a missing output channel is not written";

    // With whole buses absent, frames still run. frameIndices accumulates across both calls: 4 + 4
    // = 8.
    buffer.inputs = nullptr;
    buffer.outputs = nullptr;
    core.processBuffer(buffer);
    EXPECT_EQ(core.frameIndices.size(), 8u) << "frames still run over absent buses";
}

TEST(FrameDriver, SideChainChannelsUseTheirOwnArrays)
{
    TestCore core;
    Bus in(1, 3, 0.0f), out(1, 3, 0.0f);
    Bus auxIn = Bus::ramp(2, 3);
    Bus auxOut(1, 3, -1.0f);
    // Aux input channel 1 ramps 1000, 1001, 1002. It must arrive unchanged in aux output 0 through
    // the separate aux frame arrays.
    core.frameAction = [](FrameContext& f) { f.auxOutputs[0] = f.auxInputs[1]; };
    BufferContext buffer = makeBuffer(in, out, 3, {1, 1});
    buffer.auxInputs = auxIn.pointers.data();
    buffer.numAuxInputChannels = 2;
    buffer.auxOutputs = auxOut.pointers.data();
    buffer.numAuxOutputChannels = 1;
    core.processBuffer(buffer);
    EXPECT_EQ(auxOut.channels[0], auxIn.channels[1]);
}

// One block-splitting scenario: block length, buffer length and the expected (index, start, size)
// of each block call.
struct BlockCase
{
    const char* label;
    uint32_t blockLength, numFrames;
    std::vector<std::array<uint32_t, 3>> blocks; // (blockIndex, blockStart, blockSize)
};

// For example, 100 frames at length 64 split into 64 + 36. A block length of 0 yields one block
// covering the whole buffer. An empty buffer yields no blocks.
const BlockCase kBlockCases[] = {
    {"full_and_partial", 64, 100, {{0, 0, 64}, {1, 64, 36}}},
    {"exact_multiple", 64, 128, {{0, 0, 64}, {1, 64, 64}}},
    {"shorter_than_a_block", 64, 10, {{0, 0, 10}}},
    {"zero_length_is_one_block", 0, 100, {{0, 0, 100}}},
    {"empty_buffer", 64, 0, {}},
};

class BlockDriver : public ::testing::TestWithParam<BlockCase>
{
};

TEST_P(BlockDriver, SplitsEveryBufferTheSameWay)
{
    const BlockCase& c = GetParam();
    TestCore core;
    core.description.processFrames = false;
    core.blockLength = c.blockLength;
    Bus in(2, c.numFrames, 0.0f), out(2, c.numFrames, 0.0f);
    BufferContext buffer = makeBuffer(in, out, c.numFrames, {2, 2});

    // A second pass over the same buffer checks that block indices restart at 0 and that
    // processing leaves blockLength as set.
    for (int pass = 0; pass < 2; ++pass)
    {
        core.blocks.clear();
        EXPECT_FALSE(core.processBuffer(buffer)) << "block mode answers false";
        ASSERT_EQ(core.blocks.size(), c.blocks.size());
        for (size_t k = 0; k < c.blocks.size(); ++k)
        {
            EXPECT_EQ(core.blocks[k].blockIndex, c.blocks[k][0]);
            EXPECT_EQ(core.blocks[k].blockStart, c.blocks[k][1]);
            EXPECT_EQ(core.blocks[k].blockSize, c.blocks[k][2]);
            // Blocks receive the host's channel pointer array directly, not copies in frame
            // arrays.
            EXPECT_EQ(core.blocks[k].inputs, buffer.inputs);
            EXPECT_EQ(core.blocks[k].numOutputChannels, 2u);
        }
        EXPECT_EQ(core.blockLength, c.blockLength);
    }
    EXPECT_TRUE(core.frameIndices.empty());
    EXPECT_EQ(core.beginBufferCalls, 2);
    EXPECT_EQ(core.endBufferCalls, 2);
}

INSTANTIATE_TEST_SUITE_P(Blocks, BlockDriver, ::testing::ValuesIn(kBlockCases), CaseLabel());

// Reports no events and accepts every delivery. Only its address matters here: each block must be
// handed this queue.
class CountingQueue : public IMidiEventQueue
{
public:
    uint32_t eventCount() override { return 0; }
    bool deliverEvents(uint32_t) override { return true; }
};

TEST(BlockDriverContext, CarriesHostTimeAndTheMidiQueue)
{
    TestCore core;
    core.description.processFrames = false;
    HostTimeInfo time;
    time.absoluteTimeSeconds = 2.5;
    time.beatsPerMinute = 120.0;
    time.timeSigNumerator = 3.0f;
    time.timeSigDenominator = 4;
    CountingQueue queue;
    Bus in(1, 70, 0.0f), out(1, 70, 0.0f);
    // 70 frames at the default block length of 64 give two blocks (64 and 6). The checks read the
    // second block to show each block carries the host fields.
    BufferContext buffer = makeBuffer(in, out, 70, {1, 1});
    buffer.hostTime = &time;
    buffer.midiQueue = &queue;
    core.processBuffer(buffer);

    ASSERT_EQ(core.blocks.size(), 2u);
    EXPECT_EQ(core.blocks[1].absoluteTimeSeconds, 2.5);
    EXPECT_EQ(core.blocks[1].beatsPerMinute, 120.0);
    EXPECT_EQ(core.blocks[1].timeSigNumerator, 3.0);
    EXPECT_EQ(core.blocks[1].timeSigDenominator, 4u);
    EXPECT_EQ(core.blockQueues, (std::vector<IMidiEventQueue*>{&queue, &queue}));
    EXPECT_EQ(time.samplePosition, 0u) << "block mode does not advance host time";

    // Without host time, the block fields read as zero.
    buffer.hostTime = nullptr;
    buffer.midiQueue = nullptr;
    core.blocks.clear();
    core.processBuffer(buffer);
    ASSERT_EQ(core.blocks.size(), 2u);
    EXPECT_EQ(core.blocks[0].beatsPerMinute, 0.0);
}

// A smoothed, bound parameter glides frame by frame while the driver runs.
TEST(FrameDriver, SmoothedParameterFollowsPerFrameInsideTheDriver)
{
    TestCore core;
    double drive = 0.0;
    // Range 0.5–2.0, starting at 1.0, smoothed over 20 ms, as the registry tests show for
    // makeDouble's arguments.
    PluginParameter* p = makeDouble(47, 0.5, 2.0, 1.0, true, 20.0);
    p->bindVariable(&drive, PluginParameter::bindDouble);
    core.registerParameter(p, 44100.0);
    core.finishParameterRegistration();
    std::vector<double> perFrame;
    core.frameAction = [&](FrameContext& f)
    {
        // The frame action steps the smoother itself, once per frame, and then reads the bound
        // variable.
        core.updateParametersForFrame();
        perFrame.push_back(drive);
        copyThrough(f);
    };
    Bus in(2, 64, 0.0f), out(2, 64, 0.0f);
    BufferContext buffer = makeBuffer(in, out, 64, {2, 2});
    // A step from 1.0 to 2.0. Every frame must rise strictly, yet 64 frames are not enough to
    // arrive.
    core.setParameterValue(47, 2.0);
    core.processBuffer(buffer);
    ASSERT_EQ(perFrame.size(), 64u);
    EXPECT_GT(perFrame.front(), 1.0);
    EXPECT_LT(perFrame.back(), 2.0) << "20 ms is longer than one 64-frame buffer";
    for (size_t i = 1; i < perFrame.size(); ++i)
        EXPECT_GT(perFrame[i], perFrame[i - 1]);
}

} // namespace
