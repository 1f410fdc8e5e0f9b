/*
 * Implements the GUID value type: building one from 16 bytes, making a random one, printing,
 * comparing and hashing. The methods work on the same four fields, which fill 16 bytes without
 * padding.
 */
#include "Platform/Xelcor/ClassLibrary/System/Guid.h"

#include <cstdio>
#include <cstring>
#include <random>

#include "Platform/Xelcor/ClassLibrary/System/String.h"
#include "Platform/Xelcor/Runtime.h"

XELCOR_DEFINE_CLASS(System::Guid, xelcor::kCorlibImageName, "System", "Guid", System::ValueType)
{
    using System::Guid;
    c.Flags(kTypeAttributePublic | kTypeAttributeSealed | kTypeAttributeSerializable);
    c.Field<&Guid::m_a>("_a", kFieldPrivate);
    c.Field<&Guid::m_b>("_b", kFieldPrivate);
    c.Field<&Guid::m_c>("_c", kFieldPrivate);
    c.Field<&Guid::m_d>("_d", kFieldPrivate);
    c.Constructor<&Guid::_ctor>();
    c.Method<&Guid::NewGuid>("NewGuid");
    c.Virtual<&Guid::ToString>("ToString");
    c.Virtual<&Guid::Equals>("Equals");
    c.Virtual<&Guid::GetHashCode>("GetHashCode");
}

namespace System
{
// Reads a, b and c with the lowest byte first, whatever the byte order of the machine. Bytes 33 22
// 11 00 give m_a = 0x00112233, printed as "00112233"; the last eight bytes are copied and printed
// in their own order.
void Guid::_ctor(SZArray<uint8_t>* bytes)
{
    if (xelcor::NullCheck(bytes)->Length() != 16)
        xelcor::RaiseCorlibException("System", "ArgumentException", "Byte array for GUID must be exactly 16 bytes long.");
    const uint8_t* b = bytes->Data();
    m_a = static_cast<int32_t>(b[0] | (b[1] << 8) | (b[2] << 16) | (static_cast<uint32_t>(b[3]) << 24));
    m_b = static_cast<int16_t>(b[4] | (b[5] << 8));
    m_c = static_cast<int16_t>(b[6] | (b[7] << 8));
    std::memcpy(m_d, b + 8, 8);
}

Guid Guid::NewGuid()
{
    // One generator per thread, seeded on the thread's first call, so threads share no state and
    // need no lock.
    static thread_local std::mt19937_64 generator{std::random_device{}()};
    uint64_t high = generator();
    uint64_t low = generator();
    Guid guid{};
    guid.m_a = static_cast<int32_t>(high >> 32);
    guid.m_b = static_cast<int16_t>(high >> 16);
    // Version 4, variant 1: random.
    guid.m_c = static_cast<int16_t>((high & 0x0FFF) | 0x4000);
    std::memcpy(guid.m_d, &low, 8);
    guid.m_d[0] = static_cast<uint8_t>((guid.m_d[0] & 0x3F) | 0x80);
    return guid;
}

String* Guid::ToString()
{
    char text[37];
    // The casts to unsigned types stop sign extension: an m_b of -1 prints as "ffff", not
    // "ffffffff". The text has 36 characters, and the 37th place holds the terminating null.
    std::snprintf(text, sizeof text, "%08x-%04x-%04x-%02x%02x-%02x%02x%02x%02x%02x%02x", static_cast<uint32_t>(m_a),
                  static_cast<uint16_t>(m_b), static_cast<uint16_t>(m_c), m_d[0], m_d[1], m_d[2], m_d[3], m_d[4], m_d[5], m_d[6], m_d[7]);
    return String::FromUtf8(text);
}

bool Guid::Equals(Object* other)
{
    // A boxed Guid keeps its fields behind the object header, while this points straight at the
    // fields, hence the offset on one side only.
    return other != nullptr && other->klass == Class() &&
           std::memcmp(reinterpret_cast<const char*>(other) + xelcor::kObjectHeaderSize, this, sizeof(Guid)) == 0;
}

int32_t Guid::GetHashCode()
{
    return m_a ^ ((m_b << 16) | static_cast<uint16_t>(m_c)) ^ ((m_d[2] << 24) | m_d[7]);
}
}
