#pragma once

// An analog transfer function of second order at most:
// H(s) = (n2 s^2 + n1 s + n0) / (d2 s^2 + d1 s + d0).
struct AnalogPrototype
{
    double n2 = 0.0;
    double n1 = 0.0;
    double n0 = 0.0;
    double d2 = 0.0;
    double d1 = 0.0;
    double d0 = 0.0;
};
