#pragma once

#include <cmath>

// Constants shared by the logarithmic, anti-logarithmic and volt/octave tapers of PluginParameter,
// computed once when the library is loaded.
//
//   x0 = 10^-2.4, the offset that keeps log10 finite at the bottom of the range
//   k1 = 1 / (1 - x0)
//   k2 = (5/12) log10(1 + x0)
//   k3 = 1 / (1 + k2)  (equal to 1 / (k2 - (5/12) log10(x0)))
//
// Kept out of the kernel's public headers: only the taper code and its tests include this file.
inline const double x0 = std::pow(10.0, -2.4);
inline const double k1 = 1.0 / (1.0 - x0);
inline const double k2 = (5.0 / 12.0) * std::log10(1.0 + x0);
inline const double k3 = 1.0 / (1.0 + k2);
