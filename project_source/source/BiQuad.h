#pragma once

#include "AnalogPrototype.h"

// Second-order digital filter in direct form I:
//   y[n] = b0 x[n] + b1 x[n-1] + b2 x[n-2] - a1 y[n-1] - a2 y[n-2]
// designed from an analog prototype by the bilinear transform s = K (1 - z^-1) / (1 + z^-1) with
// K = 2 * sampleRate and no prewarping. Outputs inside the flush band [-1e-37, 1e-37] become exactly 0
// so the recursion never runs into denormal numbers; NaN passes unchanged.
//
// A new filter has a zero numerator and outputs 0 until it is designed. Designing replaces the
// coefficients only: the history carries over, so a running filter changes its response in place;
// clearHistory starts it from silence.
class BiQuad
{
public:
    BiQuad() = default;
    virtual ~BiQuad() = default;

    void setAnalogPrototype(double n2, double n1, double n0, double d2, double d1, double d0,
                            double sampleRate);
    void setAnalogPrototype(const AnalogPrototype& prototype, double sampleRate)
    {
        setAnalogPrototype(prototype.n2, prototype.n1, prototype.n0, prototype.d2, prototype.d1, prototype.d0,
                           sampleRate);
    }

    // Forgets the signal: the four history values become 0; the coefficients stay.
    void clearHistory()
    {
        m_dX1 = 0.0;
        m_dX2 = 0.0;
        m_dY1 = 0.0;
        m_dY2 = 0.0;
    }

    // Audio thread. One direct-form-I step.
    double processSample(double x)
    {
        double y = ((m_dB1 * m_dX1 + m_dB0 * x) + m_dB2 * m_dX2) - m_dA1 * m_dY1 - m_dA2 * m_dY2;
        if (y >= m_dLowerFlush && y <= m_dUpperFlush)
        {
            y = 0.0;
        }
        m_dX2 = m_dX1;
        m_dX1 = x;
        m_dY2 = m_dY1;
        m_dY1 = y;
        return y;
    }

    // Audio thread. One step of two filters side by side, the left filter in lane 0 and the right in
    // lane 1 (Lanes is LanePair or ScalarLanePair): each lane computes, flushes and remembers exactly
    // what processSample does on its own filter.
    template <class Lanes>
    static Lanes processLanes(BiQuad& left, BiQuad& right, Lanes x)
    {
        const Lanes b0(left.m_dB0, right.m_dB0);
        const Lanes b1(left.m_dB1, right.m_dB1);
        const Lanes b2(left.m_dB2, right.m_dB2);
        const Lanes a1(left.m_dA1, right.m_dA1);
        const Lanes a2(left.m_dA2, right.m_dA2);
        const Lanes x1(left.m_dX1, right.m_dX1);
        const Lanes x2(left.m_dX2, right.m_dX2);
        const Lanes y1(left.m_dY1, right.m_dY1);
        const Lanes y2(left.m_dY2, right.m_dY2);
        Lanes y = ((b1 * x1 + b0 * x) + b2 * x2) - a1 * y1 - a2 * y2;
        y = y.flushedInside(Lanes(left.m_dLowerFlush, right.m_dLowerFlush),
                            Lanes(left.m_dUpperFlush, right.m_dUpperFlush));
        left.m_dX2 = left.m_dX1;
        right.m_dX2 = right.m_dX1;
        left.m_dX1 = x.left();
        right.m_dX1 = x.right();
        left.m_dY2 = left.m_dY1;
        right.m_dY2 = right.m_dY1;
        left.m_dY1 = y.left();
        right.m_dY1 = y.right();
        return y;
    }

    double b0() const { return m_dB0; }
    double b1() const { return m_dB1; }
    double b2() const { return m_dB2; }
    double a1() const { return m_dA1; }
    double a2() const { return m_dA2; }

    double x1() const { return m_dX1; }
    double x2() const { return m_dX2; }
    double y1() const { return m_dY1; }
    double y2() const { return m_dY2; }

private:
    double m_dB0 = 0.0;
    double m_dB1 = 0.0;
    double m_dB2 = 0.0;
    double m_dA1 = 2.0;
    double m_dA2 = 1.0;
    double m_dUpperFlush = 1e-37;
    double m_dLowerFlush = -1e-37;
    double m_dX1 = 0.0;
    double m_dX2 = 0.0;
    double m_dY1 = 0.0;
    double m_dY2 = 0.0;
};
