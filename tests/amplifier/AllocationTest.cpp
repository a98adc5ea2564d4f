// The audio path must not allocate: processBuffer runs inside an allocation-counting window.

#include "AllocationCounter.h"
#include "ControlId.h"
#include "PluginCore.h"
#include "TestSignals.h"

#include <gtest/gtest.h>

namespace
{

TEST(AudioPath, AllocatesNothingWhileProcessingAndRedesigning)
{
    PluginCore core;
    ShellInfo shell;
    core.initializeCore(shell);
    ResetContext reset{48000.0, 32};
    core.resetCore(reset);
    core.setParameterValue(toId(controlID::m_uPowerOnOff), 1.0);

    std::vector<float> in0 = sine(1000.0, 0.5, 256), in1 = sine(300.0, 0.5, 256);
    std::vector<float> out0(256), out1(256);
    float* ins[] = {in0.data(), in1.data()};
    float* outs[] = {out0.data(), out1.data()};
    BufferContext buffer;
    buffer.inputs = ins;
    buffer.outputs = outs;
    buffer.numInputChannels = buffer.numOutputChannels = 2;
    buffer.numFrames = 256;
    buffer.layout = {2, 2};

    // Sixteen buffers: four full syncs, with tone, voicing, gain and a smoothed push changing on the way.
    std::size_t allocations = 0;
    for (int k = 0; k < 16; ++k)
    {
        if (k == 5)
        {
            core.setParameterValue(toId(controlID::m_dTone), 0.2);
            core.setParameterValue(toId(controlID::m_uGuitarType), 1.0);
            core.setParameterValue(toId(controlID::m_dGain), 0.7);
            core.setParameterValue(toId(controlID::m_dLS4Push), 1.8);
        }
        testsupport::AllocationCounter::start();
        core.processBuffer(buffer);
        allocations += testsupport::AllocationCounter::stop();
    }
    EXPECT_EQ(allocations, 0u);

    // The instrument itself sees an allocation.
    static int* volatile sink = nullptr;
    testsupport::AllocationCounter::start();
    sink = new int(1);
    EXPECT_EQ(testsupport::AllocationCounter::stop(), 1u);
    delete sink;
    EXPECT_NE(out0.back(), in0.back()); // the chains did run
}

} // namespace
