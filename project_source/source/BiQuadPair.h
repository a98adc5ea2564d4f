#pragma once

#include "AnalogPrototype.h"
#include "BiQuad.h"
#include "CircuitNetworks.h"
#include "SingleChain.h"

#include <array>
#include <cstddef>

// One network of the circuit in both chains: the left chain's filter and the right chain's, each the
// BiQuad of that network, stored lane by lane. Every coefficient and history value of the two sides
// sits next to its twin, so the lock-step path loads and stores both with one access each; a single
// chain runs its own side alone. Either way each side computes, flushes and remembers exactly what
// its BiQuad would.
class BiQuadPair
{
public:
    using Side = CircuitNetworks::Side;

    BiQuadPair() = default;

    // Designs one side as BiQuad::setAnalogPrototype does; the other side and every history stay.
    void setAnalogPrototype(Side side, const AnalogPrototype& prototype, double sampleRate);

    // Forgets the signal of both sides; the coefficients stay.
    void clearHistory();

    // A copy of one side as a BiQuad: its coefficients and histories.
    BiQuad filter(Side side) const;

    // Audio thread. One step of one side's filter.
    double processSample(Side side, double x)
    {
        const std::size_t i = lane(side);
        double y = BiQuad::directFormOne(x, m_b0[i], m_b1[i], m_b2[i], m_a1[i], m_a2[i], m_x1[i], m_x2[i],
                                         m_y1[i], m_y2[i]);
        if (y >= BiQuad::kLowerFlush && y <= BiQuad::kUpperFlush)
        {
            y = 0.0;
        }
        m_x2[i] = m_x1[i];
        m_x1[i] = x;
        m_y2[i] = m_y1[i];
        m_y1[i] = y;
        return y;
    }

    // Audio thread. One step of one side, as the lane type of a single chain says.
    template <Side S> SingleChain<S> processLanes(SingleChain<S> x)
    {
        return SingleChain<S>(processSample(S, x.value()));
    }

    // Audio thread. One step of both sides, the left in lane 0 and the right in lane 1 (Lanes is
    // LanePair or ScalarLanePair).
    template <class Lanes> Lanes processLanes(Lanes x)
    {
        const Lanes x1 = Lanes::load(m_x1.data());
        const Lanes y1 = Lanes::load(m_y1.data());
        Lanes y = BiQuad::directFormOne(x, Lanes::load(m_b0.data()), Lanes::load(m_b1.data()),
                                        Lanes::load(m_b2.data()), Lanes::load(m_a1.data()),
                                        Lanes::load(m_a2.data()), x1, Lanes::load(m_x2.data()), y1,
                                        Lanes::load(m_y2.data()));
        // Tested first, so the flush stays off the signal's path while both lanes are outside the
        // band, which is nearly always.
        const Lanes lower(BiQuad::kLowerFlush);
        const Lanes upper(BiQuad::kUpperFlush);
        if (y.anyInside(lower, upper)) [[unlikely]]
            y = y.flushedInside(lower, upper);
        x1.store(m_x2.data());
        x.store(m_x1.data());
        y1.store(m_y2.data());
        y.store(m_y1.data());
        return y;
    }

private:
    using LaneValues = std::array<double, 2>;

    static constexpr std::size_t lane(Side side) { return side == Side::Right ? 1 : 0; }

    // As a new BiQuad: a zero numerator (silence until designed) and a cleared history.
    alignas(16) LaneValues m_b0{};
    alignas(16) LaneValues m_b1{};
    alignas(16) LaneValues m_b2{};
    alignas(16) LaneValues m_a1{2.0, 2.0};
    alignas(16) LaneValues m_a2{1.0, 1.0};
    alignas(16) LaneValues m_x1{};
    alignas(16) LaneValues m_x2{};
    alignas(16) LaneValues m_y1{};
    alignas(16) LaneValues m_y2{};
};
