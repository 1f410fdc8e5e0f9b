#pragma once

#include <cstdint>

// The image code's half-precision conversions. Unlike the truncating converter of
// CoreServices/Math/HalfConversion.h, float to half here rounds (half-way cases away from zero),
// so that a blit of 1/255 steps lands on the nearest half; the two are not interchangeable.
// The tables behind both directions are built during static initialisation and read-only after.

// Zero of either sign gives +0; magnitudes below 2^-25 give +0; magnitudes that round to 65520 or
// more give infinity with their sign; NaN keeps its top mantissa bits.
uint16_t BlitterFloatToHalf(float value);
// Exact: subnormals normalised, exponent 31 gives infinity or NaN.
float BlitterHalfToFloat(uint16_t half);
