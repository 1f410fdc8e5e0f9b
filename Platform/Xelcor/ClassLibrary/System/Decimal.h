#pragma once

// System.Decimal: a 96-bit unsigned integer, a sign and a power-of-ten scale from 0 to 28. The
// value is the integer divided by ten to the scale; the scale is kept, so 1.50 stays 1.50.

#include "Platform/Xelcor/ClassLibrary/System/Object.h"

namespace System
{
struct Decimal
{
    int32_t m_Flags;  // bit 31: negative; bits 16 to 23: the scale
    uint32_t m_Hi;
    uint32_t m_Lo;
    uint32_t m_Mid;

    XELCOR_MANAGED_CLASS();

    static constexpr int32_t kMaxScale = 28;

    void _ctor(int32_t value);
    void _ctor(int64_t value);
    void _ctor(uint64_t value);
    // Rounded to 15 significant digits, trailing zeros dropped; OverflowException for NaN, an
    // infinity or a magnitude beyond the 96 bits; magnitudes below the last scale step give 0.
    void _ctor(double value);
    // ArgumentOutOfRangeException for a scale above 28.
    void _ctor(int32_t lo, int32_t mid, int32_t hi, bool isNegative, uint8_t scale);

    static Decimal From(int64_t value);
    static Decimal From(double value);

    int32_t Scale() const { return (m_Flags >> 16) & 0xFF; }
    bool IsNegative() const { return m_Flags < 0; }
    unsigned __int128 Magnitude() const;

    // Invariant digits with the scale's decimals: "-12.50".
    String* ToString();
    bool Equals(Object* other);
    int32_t GetHashCode();
    static double ToDouble(Decimal value);
};
}
