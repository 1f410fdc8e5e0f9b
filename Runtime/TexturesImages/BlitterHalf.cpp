#include "Runtime/TexturesImages/BlitterHalf.h"

#include <cstring>

#include "Runtime/CoreServices/Math/HalfConversion.h"

namespace
{
constexpr uint16_t kNoFastPath = 0xFFFF;

struct BlitterHalfTables
{
    float halfToFloat[65536];
    // By sign and biased float exponent: the half's sign and exponent bits for the exponents
    // whose halves are normal and cannot overflow by rounding (2^-14 to 2^14), else kNoFastPath.
    uint16_t signExponent[512];

    BlitterHalfTables()
    {
        for (uint32_t half = 0; half < 65536; ++half)
            halfToFloat[half] = ConvertHalfToFloat(static_cast<uint16_t>(half));
        for (int index = 0; index < 512; ++index)
        {
            const int exponent = (index & 0xFF) - 127;
            const uint16_t sign = (index & 0x100) != 0 ? 0x8000 : 0;
            signExponent[index] = exponent >= -14 && exponent <= 14
                                      ? static_cast<uint16_t>(sign | ((exponent + 15) << 10))
                                      : kNoFastPath;
        }
    }
};

const BlitterHalfTables gHalfTables;

uint16_t GeneralFloatToHalf(uint32_t bits)
{
    const uint32_t sign = (bits >> 16) & 0x8000;
    const uint32_t biased = (bits >> 23) & 0xFF;
    const uint32_t mantissa = bits & 0x7FFFFF;
    if (biased == 0xFF)
    {
        if (mantissa == 0)
            return static_cast<uint16_t>(sign | 0x7C00);
        const uint32_t top = mantissa >> 13;
        // A NaN whose top bits are all zero must not turn into infinity.
        return static_cast<uint16_t>(sign | 0x7C00 | (top != 0 ? top : 0x200));
    }
    if ((bits & 0x7FFFFFFF) == 0)
        return 0;
    const int exponent = static_cast<int>(biased) - 127;
    if (exponent < -25)
        return 0;
    if (exponent < -14)
    {
        // Subnormal half: the implicit one joins the mantissa; round at the dropped bits' top.
        const uint32_t full = mantissa | 0x800000;
        const int shift = -(exponent + 1);
        const uint32_t rounded = (full + (1u << (shift - 1))) >> shift;
        return rounded == 0 ? 0 : static_cast<uint16_t>(sign | rounded);
    }
    if (exponent > 15)
        return static_cast<uint16_t>(sign | 0x7C00);
    // A carry out of the mantissa raises the exponent, up to infinity (0x7C00) at 65520.
    const uint32_t magnitude = ((static_cast<uint32_t>(exponent + 15) << 10) + ((mantissa + 0x1000) >> 13));
    return static_cast<uint16_t>(sign | (magnitude >= 0x7C00 ? 0x7C00 : magnitude));
}
}  // namespace

uint16_t BlitterFloatToHalf(float value)
{
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof(bits));
    const uint16_t signExponent = gHalfTables.signExponent[bits >> 23];
    if (signExponent == kNoFastPath)
        return GeneralFloatToHalf(bits);
    return static_cast<uint16_t>(signExponent + (((bits & 0x7FFFFF) + 0x1000) >> 13));
}

float BlitterHalfToFloat(uint16_t half)
{
    return gHalfTables.halfToFloat[half];
}
