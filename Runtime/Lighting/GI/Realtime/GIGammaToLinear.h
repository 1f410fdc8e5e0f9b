#pragma once

#include <cmath>

// The sRGB decoding curve, continued as a 2.2 power above 1 for over-bright colours.
inline float GIGammaToLinear(float value)
{
    if (value <= 0.04045f)
        return value / 12.92f;
    if (value <= 1.0f)
        return std::pow((value + 0.055f) / 1.055f, 2.4f);
    return std::pow(value, 2.2f);
}
