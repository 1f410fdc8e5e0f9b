/*
 * Builds decimal values from integers, doubles or raw parts and turns them into text, hashes and
 * doubles. The constructors meet in Store, which packs magnitude, scale and sign into the four
 * fields; the readers take them apart again through Magnitude, Scale and IsNegative. One number
 * can have several representations, such as 1.5 and 1.50, so Equals and GetHashCode both go
 * through Normalized and have to stay in step.
 */
#include "Platform/Xelcor/ClassLibrary/System/Decimal.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "Platform/Xelcor/ClassLibrary/System/String.h"
#include "Platform/Xelcor/Runtime.h"
#include "Platform/Xelcor/SemanticChecks.h"

XELCOR_DEFINE_CLASS(System::Decimal, xelcor::kCorlibImageName, "System", "Decimal", System::ValueType)
{
    using System::Decimal;
    c.Flags(kTypeAttributePublic | kTypeAttributeSealed | kTypeAttributeSerializable);
    c.Field<&Decimal::m_Flags>("flags", kFieldPrivate);
    c.Field<&Decimal::m_Hi>("hi", kFieldPrivate);
    c.Field<&Decimal::m_Lo>("lo", kFieldPrivate);
    c.Field<&Decimal::m_Mid>("mid", kFieldPrivate);
    c.Constructor<static_cast<void (Decimal::*)(int32_t)>(&Decimal::_ctor)>();
    c.Constructor<static_cast<void (Decimal::*)(int64_t)>(&Decimal::_ctor)>();
    c.Constructor<static_cast<void (Decimal::*)(uint64_t)>(&Decimal::_ctor)>();
    c.Constructor<static_cast<void (Decimal::*)(double)>(&Decimal::_ctor)>();
    c.Constructor<static_cast<void (Decimal::*)(int32_t, int32_t, int32_t, bool, uint8_t)>(&Decimal::_ctor)>();
    c.Virtual<&Decimal::ToString>("ToString");
    c.Virtual<&Decimal::Equals>("Equals");
    c.Virtual<&Decimal::GetHashCode>("GetHashCode");
    c.Method<&Decimal::ToDouble>("ToDouble");
}

namespace System
{
namespace
{
using Wide = unsigned __int128;

constexpr Wide kMaxMagnitude = (Wide(1) << 96) - 1;

// Callers must pass a magnitude of at most kMaxMagnitude and a scale from 0 to 28, since nothing
// is checked here and bits above 96 are dropped. 1.50 arrives as magnitude 150 with scale 2 and
// gets flags 0x00020000.
void Store(Decimal& d, Wide magnitude, int32_t scale, bool negative)
{
    d.m_Lo = static_cast<uint32_t>(magnitude);
    d.m_Mid = static_cast<uint32_t>(magnitude >> 32);
    d.m_Hi = static_cast<uint32_t>(magnitude >> 64);
    d.m_Flags = (scale << 16) | (negative ? INT32_MIN : 0);
}

// The value with as few decimals as it needs, for comparison.
void Normalized(const Decimal& d, Wide& magnitude, int32_t& scale)
{
    magnitude = d.Magnitude();
    scale = d.Scale();
    // 150 with scale 2 becomes 15 with scale 1. Zero divides evenly every time, so it ends at
    // scale 0 whatever scale it had.
    while (scale > 0 && magnitude % 10 == 0)
    {
        magnitude /= 10;
        --scale;
    }
}
}

Wide Decimal::Magnitude() const
{
    return (Wide(m_Hi) << 64) | (Wide(m_Mid) << 32) | Wide(m_Lo);
}

void Decimal::_ctor(int32_t value) { _ctor(static_cast<int64_t>(value)); }

void Decimal::_ctor(int64_t value)
{
    // The magnitude of the most negative value is taken in unsigned arithmetic.
    uint64_t magnitude = value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
    Store(*this, magnitude, 0, value < 0);
}

void Decimal::_ctor(uint64_t value) { Store(*this, value, 0, false); }

void Decimal::_ctor(double value)
{
    // The literal is 2^96 - 1, which a double can only hold rounded to 2^96, so >= refuses exactly
    // the magnitudes that need more than 96 bits.
    if (!std::isfinite(value) || std::fabs(value) >= 79228162514264337593543950335.0)
        xelcor::RaiseCorlibException("System", "OverflowException", "Value was either too large or too small for a Decimal.");
    bool negative = std::signbit(value) && value != 0.0;
    // Fifteen significant digits: d.dddddddddddddde±x.
    char text[40];
    std::snprintf(text, sizeof text, "%.14e", std::fabs(value));
    Wide digits = 0;
    for (const char* p = text; *p != 'e'; ++p)
        if (*p >= '0' && *p <= '9')
            digits = digits * 10 + static_cast<unsigned>(*p - '0');
    // Subtracting 14 accounts for the decimals that are now part of the integer. 12.5 prints as
    // 1.25000000000000e+01, so digits is 125000000000000 and exponent is 1 - 14 = -13; dropping
    // twelve zeros below leaves 125 with scale 1.
    int32_t exponent = std::atoi(std::strchr(text, 'e') + 1) - 14;
    int32_t scale = 0;
    if (exponent >= 0)
    {
        for (int32_t i = 0; i < exponent; ++i)
            digits *= 10;
        if (digits > kMaxMagnitude)
            xelcor::RaiseCorlibException("System", "OverflowException", "Value was either too large or too small for a Decimal.");
    }
    else
    {
        scale = -exponent;
        // Beyond the last decimal the digits round away (half away from zero).
        while (scale > kMaxScale)
        {
            Wide remainder = digits % 10;
            digits /= 10;
            if (remainder >= 5)
                ++digits;
            --scale;
        }
        while (scale > 0 && digits % 10 == 0)
        {
            digits /= 10;
            --scale;
        }
    }
    // A tiny value can lose all its digits above; -1e-40 becomes a plain zero without a sign.
    Store(*this, digits, scale, negative && digits != 0);
}

void Decimal::_ctor(int32_t lo, int32_t mid, int32_t hi, bool isNegative, uint8_t scale)
{
    if (scale > kMaxScale)
        xelcor::RaiseCorlibException("System", "ArgumentOutOfRangeException", "Decimal's scale value must be between 0 and 28, inclusive.");
    // The casts to unsigned come first because a negative part, such as lo = -1, would otherwise
    // sign-extend over the parts above it.
    Wide magnitude = (Wide(static_cast<uint32_t>(hi)) << 64) | (Wide(static_cast<uint32_t>(mid)) << 32) | Wide(static_cast<uint32_t>(lo));
    // A zero may keep its sign here, which is why ToString, Equals and GetHashCode also test for a
    // zero magnitude.
    Store(*this, magnitude, scale, isNegative);
}

Decimal Decimal::From(int64_t value)
{
    Decimal d{};
    d._ctor(value);
    return d;
}

Decimal Decimal::From(double value)
{
    Decimal d{};
    d._ctor(value);
    return d;
}

String* Decimal::ToString()
{
    Wide magnitude = Magnitude();
    std::string digits;
    // The body runs once even for zero, which yields the digit 0.
    do
    {
        digits.insert(digits.begin(), static_cast<char>('0' + static_cast<int>(magnitude % 10)));
        magnitude /= 10;
    } while (magnitude != 0);
    size_t scale = static_cast<size_t>(Scale());
    // Pads so that a digit stands before the point: 5 with scale 3 becomes 0005 and then 0.005.
    if (digits.size() <= scale)
        digits.insert(0, scale - digits.size() + 1, '0');
    if (scale > 0)
        digits.insert(digits.size() - scale, 1, '.');
    if (IsNegative() && Magnitude() != 0)
        digits.insert(digits.begin(), '-');
    return String::FromUtf8(digits);
}

bool Decimal::Equals(Object* other)
{
    if (other == nullptr || other->klass != Class())
        return false;
    const Decimal& that = *reinterpret_cast<Decimal*>(reinterpret_cast<char*>(other) + xelcor::kObjectHeaderSize);
    Wide a = 0;
    Wide b = 0;
    int32_t scaleA = 0;
    int32_t scaleB = 0;
    Normalized(*this, a, scaleA);
    Normalized(that, b, scaleB);
    if (a == 0 && b == 0)
        return true;
    return a == b && scaleA == scaleB && IsNegative() == that.IsNegative();
}

int32_t Decimal::GetHashCode()
{
    Wide magnitude = 0;
    int32_t scale = 0;
    Normalized(*this, magnitude, scale);
    uint64_t mixed = static_cast<uint64_t>(magnitude) ^ static_cast<uint64_t>(magnitude >> 64) ^ (static_cast<uint64_t>(scale) << 56);
    // Zero skips the complement because Equals treats zeros of either sign as equal, and equal
    // values must hash alike.
    if (IsNegative() && magnitude != 0)
        mixed = ~mixed;
    return static_cast<int32_t>(mixed ^ (mixed >> 32));
}

double Decimal::ToDouble(Decimal value)
{
    // 150 with scale 2 gives 150.0 / 100.0 = 1.5. A magnitude of more than 53 bits may be rounded,
    // so low digits can be lost.
    double magnitude = static_cast<double>(value.Magnitude()) / std::pow(10.0, value.Scale());
    return value.IsNegative() ? -magnitude : magnitude;
}
}
