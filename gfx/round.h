// Rounding as the picture's positions need it, the same on every machine.
#pragma once
#include <cmath>
#include <cstdint>

// v to the nearest whole number, an exact half to the even neighbour
// (2.5 to 2, 3.5 to 4), whatever the floating-point rounding mode (v within
// the int32_t range).
inline int32_t RoundHalfEven(double v) {
    const double below = std::floor(v);
    const double part = v - below; // exact
    const bool up = part > 0.5 || (part == 0.5 && std::fmod(below, 2.0) != 0.0);
    return static_cast<int32_t>(up ? below + 1.0 : below);
}
