#pragma once

#include <cstddef>
#include <cstdint>

// One MIDI event as the host shell hands it to PluginBase::handleMidiEvent. The status is kept
// apart from the channel (128 note off, 144 note on, 160 polyphonic pressure, 176 control change,
// 208 channel pressure, 224 pitch bend). The trailing fields are filled with their defaults and
// read by nothing; they keep the record at its fixed size of 80 bytes.
struct MidiEventRecord
{
    uint32_t message = 0;
    uint32_t channel = 0;
    uint32_t data1 = 0;
    uint32_t data2 = 0;
    int32_t sampleOffset = 0; // sample position within the buffer

    int32_t auxInt1 = 0;
    int32_t auxInt2 = 0;
    int32_t auxIndex1 = -1;
    int32_t auxIndex2 = -1;
    alignas(8) uint8_t reserved[16] = {};
    int32_t auxInt3 = 0;
    float auxFloat = 0.0f;
    bool auxFlag = false;
    double auxDouble = 0.0;
};

static_assert(sizeof(MidiEventRecord) == 80, "MidiEventRecord must stay 80 bytes");
static_assert(offsetof(MidiEventRecord, sampleOffset) == 16);
static_assert(offsetof(MidiEventRecord, auxDouble) == 72);
