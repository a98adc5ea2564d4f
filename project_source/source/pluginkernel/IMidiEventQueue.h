#pragma once

#include <cstdint>

// The host shell's MIDI events for the current buffer. Audio thread only.
class IMidiEventQueue
{
public:
    // Number of host events in the current buffer.
    virtual uint32_t eventCount() = 0;
    // Passes every event that falls at this sample offset to the core's handleMidiEvent.
    virtual bool deliverEvents(uint32_t sampleOffset) = 0;

    virtual ~IMidiEventQueue() = default;
};
