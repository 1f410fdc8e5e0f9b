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
