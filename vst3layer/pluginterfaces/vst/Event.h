/*
 * Defines one processing-block event as a tagged union. Event carries the bus index, sample
 * offset, musical position and flags common to every kind, and its type field selects which nested
 * payload struct in the union holds valid data. Payloads with text or bytes only carry a pointer
 * and a length, so an Event does not hold that data itself.
 */
#pragma once

#include "pluginterfaces/vst/VstTypes.h"

namespace Steinberg
{
namespace Vst
{

struct NoteOnEvent
{
    int16 channel;
    int16 pitch;    // 0..127
    float tuning;   // cents
    float velocity; // 0..1
    int32 length;   // samples, optional
    int32 noteId;   // -1 = none
};

struct NoteOffEvent
{
    int16 channel;
    int16 pitch;
    float velocity;
    int32 noteId;
    float tuning;
};

struct DataEvent
{
    uint32 size;
    uint32 type;
    // Points at size bytes; type holds a DataTypes value such as kMidiSysEx.
    const uint8* bytes;

    enum DataTypes
    {
        kMidiSysEx = 0
    };
};

struct PolyPressureEvent
{
    int16 channel;
    int16 pitch;
    float pressure;
    int32 noteId;
};

struct NoteExpressionValueEvent
{
    NoteExpressionTypeID typeId;
    int32 noteId;
    NoteExpressionValue value;
};

struct NoteExpressionTextEvent
{
    NoteExpressionTypeID typeId;
    int32 noteId;
    uint32 textLen;
    const TChar* text;
};

struct ChordEvent
{
    int16 root;
    int16 bassNote;
    int16 mask;
    uint16 textLen;
    const TChar* text;
};

struct ScaleEvent
{
    int16 root;
    int16 mask;
    uint16 textLen;
    const TChar* text;
};

struct LegacyMIDICCOutEvent
{
    uint8 controlNumber;
    int8 channel;
    int8 value;
    int8 value2;
};

struct Event
{
    int32 busIndex;
    int32 sampleOffset;
    TQuarterNotes ppqPosition;
    uint16 flags;
    // Holds an EventTypes value; read only the union member it names, e.g. type 0 means noteOn is
    // valid and type 2 means data is.
    uint16 type;

    enum EventFlags
    {
        kIsLive = 1 << 0,
        kUserReserved1 = 1 << 14,
        kUserReserved2 = 1 << 15
    };

    enum EventTypes
    {
        kNoteOnEvent = 0,
        kNoteOffEvent = 1,
        kDataEvent = 2,
        kPolyPressureEvent = 3,
        kNoteExpressionValueEvent = 4,
        kNoteExpressionTextEvent = 5,
        kChordEvent = 6,
        kScaleEvent = 7,
        // 65535 is the highest value the uint16 type field can hold, which keeps this kind apart
        // from the numbered kinds 0 to 7.
        kLegacyMIDICCOutEvent = 65535
    };

    union
    {
        NoteOnEvent noteOn;
        NoteOffEvent noteOff;
        DataEvent data;
        PolyPressureEvent polyPressure;
        NoteExpressionValueEvent noteExpressionValue;
        NoteExpressionTextEvent noteExpressionText;
        ChordEvent chord;
        ScaleEvent scale;
        LegacyMIDICCOutEvent midiCCOut;
    };
};

// Fixing these sizes makes any change to a payload that would alter Event's overall size fail to
// compile.
static_assert(sizeof(Event) == 48 && sizeof(NoteExpressionTextEvent) == 24 && sizeof(ScaleEvent) == 16,
              "event sizes");

} // namespace Vst
} // namespace Steinberg
