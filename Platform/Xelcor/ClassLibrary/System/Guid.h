#pragma once

// System.Guid: 128 bits, written as 32 lowercase hexadecimal digits in groups of 8-4-4-4-12.

#include "Platform/Xelcor/ClassLibrary/System/Array.h"

namespace System
{
struct Guid
{
    int32_t m_a;
    int16_t m_b;
    int16_t m_c;
    uint8_t m_d[8];

    XELCOR_MANAGED_CLASS();

    // The bytes in the order ToByteArray gives them: a, b and c little-endian, then d.
    void _ctor(SZArray<uint8_t>* bytes);
    static Guid NewGuid();
    String* ToString();
    bool Equals(Object* other);
    int32_t GetHashCode();
};
}
