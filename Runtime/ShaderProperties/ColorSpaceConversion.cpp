/*
 * Converts one colour component between sRGB and linear, picking a formula by range. Negative
 * input is scaled in SRGBToLinearValue but becomes 0 in LinearToSRGBValue. Example: sRGB 0.5 gives
 * about 0.214 linear.
 */
#include "Runtime/ShaderProperties/ColorSpaceConversion.h"

#include <cmath>

float SRGBToLinearValue(float value)
{
    if (value <= 0.04045f)
        return value / 12.92f;
    if (value < 1.0f)
        return powf((value + 0.055f) / 1.055f, 2.4f);
    if (value == 1.0f)
        return 1.0f;
    return powf(value, 2.2f);  // above 1, or not a number
}

float LinearToSRGBValue(float value)
{
    if (value <= 0.0f)
        return 0.0f;
    if (value <= 0.0031308f)
        return value * 12.92f;
    if (value < 1.0f)
        return powf(value, 0.41666669f) * 1.055f - 0.055f;  // one unit above the float nearest 1/2.4
    if (value == 1.0f)
        return 1.0f;
    return powf(value, 0.45454547f);
}
