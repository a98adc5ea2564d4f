#pragma once

#include "CircuitNetworks.h"

// The lane type of one chain run alone: one double for the chain of side S. It speaks the language
// of the two-lane types, so the circuit is written once for both: a value given for both chains
// keeps S's, and the networks and stages given this type run S's filter or stage alone.
template <CircuitNetworks::Side S> class SingleChain
{
public:
    static constexpr CircuitNetworks::Side side = S;

    SingleChain(double left, double right) : m_d(S == CircuitNetworks::Side::Left ? left : right) {}
    explicit SingleChain(double value) : m_d(value) {}

    double value() const { return m_d; }

    friend SingleChain operator+(SingleChain a, SingleChain b) { return SingleChain(a.m_d + b.m_d); }
    friend SingleChain operator-(SingleChain a, SingleChain b) { return SingleChain(a.m_d - b.m_d); }
    friend SingleChain operator*(SingleChain a, SingleChain b) { return SingleChain(a.m_d * b.m_d); }

private:
    double m_d;
};
