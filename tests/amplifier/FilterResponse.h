/*
 * Computes a biquad's gain in decibels at one frequency from its five coefficients, for the
 * product's BiQuad or the bare transcription's Biquad, and converts a linear gain to decibels.
 */
#pragma once

#include "BareAmplifier.h"
#include "BiQuad.h"

#include <cmath>
#include <complex>
#include <numbers>

// Magnitude response of a designed digital biquad, evaluated on the unit circle.
inline double magnitudeDb(double b0, double b1, double b2, double a1, double a2, double hz, double sampleRate)
{
    const std::complex<double> z1 = std::polar(1.0, -2.0 * std::numbers::pi * hz / sampleRate);
    const std::complex<double> z2 = z1 * z1;
    // This is H(z) with a0 taken as 1 and z1 standing for z^-1. For example, at hz equal to
    // sampleRate / 4, z1 is -i and z2 is -1.
    const std::complex<double> h = (b0 + b1 * z1 + b2 * z2) / (1.0 + a1 * z1 + a2 * z2);
    return 20.0 * std::log10(std::abs(h));
}

inline double magnitudeDb(const BiQuad& f, double hz, double sampleRate)
{
    return magnitudeDb(f.b0(), f.b1(), f.b2(), f.a1(), f.a2(), hz, sampleRate);
}

inline double magnitudeDb(const bare::Biquad& f, double hz, double sampleRate)
{
    return magnitudeDb(f.b0, f.b1, f.b2, f.a1, f.a2, hz, sampleRate);
}

inline double dbFromGain(double gain)
{
    return 20.0 * std::log10(gain);
}
