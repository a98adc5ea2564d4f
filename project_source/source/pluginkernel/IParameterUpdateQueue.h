#pragma once

#include <cstdint>

// Sample-accurate automation of one parameter, attached by the host shell to
// PluginParameter::updateQueue. Audio thread only.
class IParameterUpdateQueue
{
public:
    // The id of the parameter this queue feeds.
    virtual uint32_t queuedParameterId() = 0;
    // The normalized value due at a sample offset; false when there is none.
    virtual bool valueAtSample(uint32_t sampleOffset, double previousValue, double& newValue) = 0;
    // Advances by one sample; true with the new normalized value when one is due.
    virtual bool nextValue(double& newValue) = 0;

    virtual ~IParameterUpdateQueue() = default;
};
