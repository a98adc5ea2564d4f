/*
 * Names the six networks of a chain so tests can loop over kAllNetworks. Each network maps either
 * to its analog prototype from CircuitNetworks, or to the matching filter of a bare amplifier's
 * left or right chain.
 */
#pragma once

#include "BareAmplifier.h"
#include "CircuitNetworks.h"

#include <array>

// The six networks of a chain, for tests that walk all of them.
enum class NetworkKind
{
    Input,
    Coupling1,
    Coupling2,
    Coupling3,
    Tone,
    Output,
};

inline constexpr std::array kAllNetworks = {NetworkKind::Input,     NetworkKind::Coupling1,
                                            NetworkKind::Coupling2, NetworkKind::Coupling3,
                                            NetworkKind::Tone,      NetworkKind::Output};

// The tone value is passed only to the Tone network's design; the other prototypes do not take it.
inline AnalogPrototype prototypeOf(NetworkKind network, CircuitNetworks::Side side,
                                   CircuitNetworks::Voicing voicing, double tone)
{
    using namespace CircuitNetworks;
    switch (network)
    {
    case NetworkKind::Input:
        return inputFilter(side, voicing);
    case NetworkKind::Coupling1:
        return coupling1(side, voicing);
    case NetworkKind::Coupling2:
        return coupling2(side, voicing);
    case NetworkKind::Coupling3:
        return coupling3(side, voicing);
    case NetworkKind::Tone:
        return toneFilter(side, voicing, tone);
    case NetworkKind::Output:
        // Output leaves the switch, so the return after it answers Output and any value outside
        // the enum.
        break;
    }
    return outputFilter(side, voicing);
}

// The result refers into amp, so writing through it changes that amplifier's filter. It stays
// valid only while amp lives.
inline bare::Biquad& bareFilterOf(bare::Amplifier& amp, NetworkKind network, CircuitNetworks::Side side)
{
    // Any side other than Left selects the right chain.
    bare::Chain& c = side == CircuitNetworks::Side::Left ? amp.left : amp.right;
    switch (network)
    {
    case NetworkKind::Input:
        return c.input;
    case NetworkKind::Coupling1:
        return c.coupling1;
    case NetworkKind::Coupling2:
        return c.coupling2;
    case NetworkKind::Coupling3:
        return c.coupling3;
    case NetworkKind::Tone:
        return c.tone;
    case NetworkKind::Output:
        break;
    }
    return c.output;
}
