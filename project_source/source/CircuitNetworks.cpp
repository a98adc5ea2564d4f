#include "CircuitNetworks.h"

// Each product is written in the order of the circuit formulas and evaluated left to right; the
// golden output depends on that grouping, so keep it when editing.

namespace CircuitNetworks
{
namespace
{

bool isBass(Voicing voicing)
{
    return voicing == Voicing::Bass;
}

// Capacitance pair (Ca, Cb) offset by +-5 % around C: (1.05 C, 0.95 C) or (0.95 C, 1.05 C). Coupling 1
// and the output network give the first to the left chain, the tone network gives it to the right.
struct CapacitorPair
{
    double ca;
    double cb;
};

CapacitorPair offsetPair(double c, bool highFirst)
{
    return highFirst ? CapacitorPair{1.05 * c, 0.95 * c} : CapacitorPair{0.95 * c, 1.05 * c};
}

// First-order coupling values: the pair (0.009, 0.0099) and the pair (0.011, 0.0121), doubled for
// bass. Each chain uses both, in opposite order.
AnalogPrototype firstOrderCoupling(bool smallPair, Voicing voicing)
{
    AnalogPrototype p;
    if (smallPair)
    {
        p.n1 = isBass(voicing) ? 0.018 : 0.009;
        p.d1 = isBass(voicing) ? 0.0198 : 0.0099;
    }
    else
    {
        p.n1 = isBass(voicing) ? 0.022 : 0.011;
        p.d1 = isBass(voicing) ? 0.0242 : 0.0121;
    }
    p.d0 = 1.0;
    return p;
}

} // namespace

Voicing voicingFor(std::uint32_t guitarType)
{
    return guitarType == 1 ? Voicing::Bass : Voicing::Guitar;
}

AnalogPrototype inputFilter(Side side, Voicing voicing)
{
    const double c = isBass(voicing) ? 2e-6 : 1e-6;
    AnalogPrototype p;
    if (side == Side::Left)
    {
        p.n1 = 1575000.0 * c;
        p.d1 = 2559375.0 * c;
    }
    else
    {
        p.n1 = 1425000.0 * c;
        p.d1 = 2315625.0 * c;
    }
    p.n0 = 1000.0;
    p.d0 = 3125.0;
    return p;
}

AnalogPrototype coupling1(Side side, Voicing voicing)
{
    const double c = isBass(voicing) ? 2e-7 : 1e-7;
    const auto [ca, cb] = offsetPair(c, side == Side::Left);
    AnalogPrototype p;
    p.n2 = 1.01e10 * ca * cb;
    p.d2 = 1.111e10 * ca * cb;
    p.d1 = 101000.0 * ca + 211000.0 * cb;
    p.d0 = 1.0;
    return p;
}

AnalogPrototype coupling2(Side side, Voicing voicing)
{
    return firstOrderCoupling(side == Side::Left, voicing);
}

AnalogPrototype coupling3(Side side, Voicing voicing)
{
    return firstOrderCoupling(side != Side::Left, voicing);
}

AnalogPrototype toneFilter(Side side, Voicing voicing, double tone)
{
    const double c = isBass(voicing) ? 2e-9 : 1e-9;
    const auto [ca, cb] = offsetPair(c, side != Side::Left);
    AnalogPrototype p;
    p.n2 = 1e11 * ca * cb;
    p.n1 = 1000000.0 * tone * ca + 100000.0 * (ca + cb);
    p.n0 = 1.0;
    p.d2 = 1.01e11 * ca * cb;
    p.d1 = 1001000.0 * ca + 100000.0 * (ca + cb) + 1000.0 * cb;
    p.d0 = 1.0;
    return p;
}

AnalogPrototype outputFilter(Side side, Voicing voicing)
{
    const double c = isBass(voicing) ? 2e-7 : 1e-7;
    const auto [ca, cb] = offsetPair(c, side == Side::Left);
    AnalogPrototype p;
    p.n2 = 1e10 * ca * cb;
    p.d2 = 1e10 * ca * cb;
    p.d1 = 100000.0 * (2.0 * ca + cb);
    p.d0 = 1.0;
    return p;
}

} // namespace CircuitNetworks
