#pragma once

#include <cstddef>
#include <cstdint>

namespace marrowtone
{

/** The MIDI messages of one period, as the audio engine reads them (a JACK MIDI port buffer, or a
    list in tests and benchmarks). Read on the audio thread: no allocation, no lock. */
class MidiInput
{
public:
    struct Message
    {
        std::uint32_t offset = 0; ///< frame within the period
        const std::uint8_t* data = nullptr;
        std::size_t size = 0;
    };

    virtual ~MidiInput() = default;
    virtual std::uint32_t count() const = 0;
    /** False when message `index` cannot be read. */
    virtual bool get(std::uint32_t index, Message& message) const = 0;
};

} // namespace marrowtone
