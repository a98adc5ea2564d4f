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
        double y = directFormOne(x, m_dB0, m_dB1, m_dB2, m_dA1, m_dA2, m_dX1, m_dX2, m_dY1, m_dY2);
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

    // The output sum of one step, in the grouping every implementation of this filter keeps so that
    // they agree to the bit. T is double or a lane type.
    template <class T> static T directFormOne(T x, T b0, T b1, T b2, T a1, T a2, T x1, T x2, T y1, T y2)
    {
        return ((b1 * x1 + b0 * x) + b2 * x2) - a1 * y1 - a2 * y2;
    }

    // The bounds of the flush band.
    static constexpr double kLowerFlush = -1e-37;
    static constexpr double kUpperFlush = 1e-37;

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
    friend class BiQuadPair; // takes its designs from here and hands out copies of one side

    double m_dB0 = 0.0;
    double m_dB1 = 0.0;
    double m_dB2 = 0.0;
    double m_dA1 = 2.0;
    double m_dA2 = 1.0;
    double m_dUpperFlush = kUpperFlush;
    double m_dLowerFlush = kLowerFlush;
    double m_dX1 = 0.0;
    double m_dX2 = 0.0;
    double m_dY1 = 0.0;
    double m_dY2 = 0.0;
};
