/*
 * Moves coefficients and histories between one lane of the pair and a BiQuad, so each side designs
 * and reports exactly as its BiQuad would.
 */
#include "BiQuadPair.h"

void BiQuadPair::setAnalogPrototype(Side side, const AnalogPrototype& prototype, double sampleRate)
{
    // A scratch BiQuad computes the design; only its five coefficients are taken, leaving this
    // lane's history untouched.
    BiQuad designed;
    designed.setAnalogPrototype(prototype, sampleRate);
    const std::size_t i = lane(side);
    m_b0[i] = designed.m_dB0;
    m_b1[i] = designed.m_dB1;
    m_b2[i] = designed.m_dB2;
    m_a1[i] = designed.m_dA1;
    m_a2[i] = designed.m_dA2;
}

void BiQuadPair::clearHistory()
{
    m_x1 = {};
    m_x2 = {};
    m_y1 = {};
    m_y2 = {};
}

BiQuad BiQuadPair::filter(Side side) const
{
    const std::size_t i = lane(side);
    BiQuad f;
    f.m_dB0 = m_b0[i];
    f.m_dB1 = m_b1[i];
    f.m_dB2 = m_b2[i];
    f.m_dA1 = m_a1[i];
    f.m_dA2 = m_a2[i];
    f.m_dX1 = m_x1[i];
    f.m_dX2 = m_x2[i];
    f.m_dY1 = m_y1[i];
    f.m_dY2 = m_y2[i];
    return f;
}
