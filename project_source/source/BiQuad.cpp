/*
 * Turns an analog prototype into the filter's digital coefficients by the bilinear transform.
 */
#include "BiQuad.h"

void BiQuad::setAnalogPrototype(double n2, double n1, double n0, double d2, double d1, double d0,
                                double sampleRate)
{
    const double k = 2.0 * sampleRate;
    const double kk = k * k;

    // Substituting s and multiplying through by (1 + z^-1)^2 gives these z^0, z^-1 and z^-2
    // coefficients.
    const double numerator0 = n2 * kk + n1 * k + n0;
    const double numerator1 = 2.0 * n0 - 2.0 * n2 * kk;
    const double numerator2 = n2 * kk - n1 * k + n0;

    const double denominator0 = d2 * kk + d1 * k + d0;
    const double denominator1 = 2.0 * d0 - 2.0 * d2 * kk;
    const double denominator2 = d2 * kk - d1 * k + d0;

    // Dividing by denominator0 makes a0 equal 1, so a0 is never stored.
    const double r = 1.0 / denominator0;
    m_dB0 = r * numerator0;
    m_dB1 = r * numerator1;
    m_dB2 = r * numerator2;
    m_dA1 = r * denominator1;
    m_dA2 = r * denominator2;
}
