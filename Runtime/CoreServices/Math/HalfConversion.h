#pragma once

#include <cstdint>
#include <cstring>

// Tables for converting floats to half precision, indexed by the float's biased exponent.
struct HalfConversionTables
{
    uint16_t base[256];
    uint8_t shift[256];
    uint8_t initialised;
};

// Fills the tables and sets initialised to 1. Takes no lock: the caller owns the tables.
void BuildHalfConversionTables(HalfConversionTables& tables);

// Half-precision bits of value; the mantissa is truncated, not rounded.
inline uint16_t ConvertFloatToHalf(const HalfConversionTables& tables, float value)
{
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof(bits));
    const uint32_t exponent = (bits >> 23) & 255;
    return static_cast<uint16_t>(tables.base[exponent] | ((bits >> 16) & 0x8000) |
                                 ((bits & 0x7FFFFF) >> (tables.shift[exponent] & 31)));
}

// The float a half-precision value stands for, exactly: subnormals, infinities and NaN included.
float ConvertHalfToFloat(uint16_t half);
