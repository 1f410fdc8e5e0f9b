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

// The inverse: the sRGB encoding curve, with a 1/2.2 power above 1.
inline float GILinearToGamma(float value)
{
    if (value <= 0.0f)
        return 0.0f;
    if (value <= 0.0031308f)
        return value * 12.92f;
    if (value < 1.0f)
        return 1.055f * std::pow(value, 1.0f / 2.4f) - 0.055f;
    if (value == 1.0f)
        return 1.0f;
    return std::pow(value, 0.45454547f);
}
