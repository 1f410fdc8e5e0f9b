#include "Runtime/CoreServices/Math/HalfConversion.h"

void BuildHalfConversionTables(HalfConversionTables& tables)
{
    for (int biasedExponent = 0; biasedExponent < 256; ++biasedExponent)
    {
        const int exponent = biasedExponent - 127;
        uint16_t base;
        uint8_t shift;
        if (exponent < -24)
        {
            // Too small even for a half denormal: zero.
            base = 0;
            shift = 24;
        }
        else if (exponent <= -15)
        {
            // Half denormals: the implicit one moves into the mantissa.
            base = static_cast<uint16_t>(0x0400 >> (-exponent - 14));
            shift = static_cast<uint8_t>(-exponent - 1);
        }
        else if (exponent <= 15)
        {
            base = static_cast<uint16_t>((exponent + 15) << 10);
            shift = 13;
        }
        else if (exponent <= 127)
        {
            // Overflow: infinity.
            base = 0x7C00;
            shift = 24;
        }
        else
        {
            // Infinity and NaN keep their top mantissa bits.
            base = 0x7C00;
            shift = 13;
        }
        tables.base[biasedExponent] = base;
        tables.shift[biasedExponent] = shift;
    }
    tables.initialised = 1;
}

float ConvertHalfToFloat(uint16_t half)
{
    const uint32_t sign = uint32_t(half & 0x8000u) << 16;
    uint32_t exponent = (half >> 10) & 0x1Fu;
    uint32_t mantissa = half & 0x3FFu;
    uint32_t bits;
    if (exponent == 0x1F)
    {
        bits = sign | 0x7F800000u | (mantissa << 13);
    }
    else if (exponent != 0)
    {
        bits = sign | ((exponent + 112) << 23) | (mantissa << 13);
    }
    else if (mantissa == 0)
    {
        bits = sign;
    }
    else
    {
        // A subnormal half is a normal float: shift the leading one into the implicit place.
        exponent = 113;
        while ((mantissa & 0x400u) == 0)
        {
            mantissa <<= 1;
            --exponent;
        }
        bits = sign | (exponent << 23) | ((mantissa & 0x3FFu) << 13);
    }
    float value;
    std::memcpy(&value, &bits, sizeof(value));
    return value;
}
