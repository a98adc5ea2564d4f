#pragma once

#include "AnalogPrototype.h"

#include <cstdint>

// Analog prototypes of the six resistor-capacitor networks of each amplifier chain. Every
// coefficient is a fixed constant or a product of constants and the capacitances C, Ca and Cb; the
// bass voicing doubles every capacitance. The right chain uses the same nominal values with the
// +-5 % (or +-10 %) offsets swapped, so identical settings do not give identical channels.
namespace CircuitNetworks
{

enum class Side : std::uint32_t
{
    Left = 0,
    Right = 1,
};

enum class Voicing
{
    Guitar,
    Bass,
};

// GuitarType list index 1 ("BASS") selects the bass voicing; any other value the guitar voicing.
Voicing voicingFor(std::uint32_t guitarType);

// Input shelf: (n1 s + 1000) / (d1 s + 3125); 0.32 at DC, lowering the bass by about 5.7 dB.
AnalogPrototype inputFilter(Side side, Voicing voicing);

// Second-order high-pass between stages 1 and 2, poles near 6 Hz and 38 Hz, passband gain 1/1.1.
AnalogPrototype coupling1(Side side, Voicing voicing);

// First-order high-passes between stages 2 and 3 and between stages 3 and 4: (n1 s) / (d1 s + 1).
AnalogPrototype coupling2(Side side, Voicing voicing);
AnalogPrototype coupling3(Side side, Voicing voicing);

// Tone network: flat at DC and high frequencies (gain 1/1.01), with a dip near 504 Hz that deepens
// as tone falls from 1 to 0.1.
AnalogPrototype toneFilter(Side side, Voicing voicing, double tone);

// Second-order high-pass at the chain output, poles near 6 Hz and 43 Hz, passband gain 1.
AnalogPrototype outputFilter(Side side, Voicing voicing);

} // namespace CircuitNetworks
