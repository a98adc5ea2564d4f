/*
 * Builds the IProcessContextRequirements flag word through chained calls. Each call ORs one flag
 * into a single uint32 and returns the builder.
 */
#pragma once

#include "pluginterfaces/vst/IProcessContextRequirements.h"

namespace Steinberg
{
namespace Vst
{

// Builder for the IProcessContextRequirements flags:
//   processContextRequirements.needTempo ().needTimeSignature ();
class ProcessContextRequirements
{
public:
    // Not explicit, so a plain uint32 converts to a builder; initialFlags lets later calls add
    // bits to an existing word.
    ProcessContextRequirements(uint32 initialFlags = 0) : flags(initialFlags) {}

    ProcessContextRequirements& needSystemTime() { return add(IProcessContextRequirements::kNeedSystemTime); }
    ProcessContextRequirements& needContinousTimeSamples()
    {
        return add(IProcessContextRequirements::kNeedContinousTimeSamples);
    }
    ProcessContextRequirements& needProjectTimeMusic()
    {
        return add(IProcessContextRequirements::kNeedProjectTimeMusic);
    }
    ProcessContextRequirements& needBarPositionMusic()
    {
        return add(IProcessContextRequirements::kNeedBarPositionMusic);
    }
    ProcessContextRequirements& needCycleMusic() { return add(IProcessContextRequirements::kNeedCycleMusic); }
    ProcessContextRequirements& needSamplesToNextClock()
    {
        return add(IProcessContextRequirements::kNeedSamplesToNextClock);
    }
    ProcessContextRequirements& needTempo() { return add(IProcessContextRequirements::kNeedTempo); }
    ProcessContextRequirements& needTimeSignature()
    {
        return add(IProcessContextRequirements::kNeedTimeSignature);
    }
    ProcessContextRequirements& needChord() { return add(IProcessContextRequirements::kNeedChord); }
    ProcessContextRequirements& needFrameRate() { return add(IProcessContextRequirements::kNeedFrameRate); }
    ProcessContextRequirements& needTransportState()
    {
        return add(IProcessContextRequirements::kNeedTransportState);
    }

    uint32 getFlags() const { return flags; }
    // Lets a builder be returned or passed wherever the uint32 flag word is expected.
    operator uint32() const { return flags; }

private:
    ProcessContextRequirements& add(uint32 flag)
    {
        // OR makes repeated calls harmless: calling needTempo twice still sets one bit.
        flags |= flag;
        return *this;
    }

    uint32 flags;
};

} // namespace Vst
} // namespace Steinberg
