#pragma once

// The core library's primitive value types. C++ code uses the plain C++ types (int32_t,
// float, bool, ...); these structs are their class records and managed methods.

#include "Platform/Xelcor/ClassLibrary/System/Object.h"

namespace System
{
#define XELCOR_PRIMITIVE_STRUCT(Name, CppType)                \
    struct Name                                               \
    {                                                         \
        CppType m_value;                                      \
        XELCOR_MANAGED_CLASS();                               \
        String* ToString();                                   \
        String* ToString(String* format);                     \
        bool Equals(Object* other);                           \
        int32_t GetHashCode();                                \
        static CppType Parse(String* text);                   \
        static bool TryParse(String* text, CppType* result);  \
    }

XELCOR_PRIMITIVE_STRUCT(SByte, int8_t);
XELCOR_PRIMITIVE_STRUCT(Byte, uint8_t);
XELCOR_PRIMITIVE_STRUCT(Int16, int16_t);
XELCOR_PRIMITIVE_STRUCT(UInt16, uint16_t);
XELCOR_PRIMITIVE_STRUCT(Int32, int32_t);
XELCOR_PRIMITIVE_STRUCT(UInt32, uint32_t);
XELCOR_PRIMITIVE_STRUCT(Int64, int64_t);
XELCOR_PRIMITIVE_STRUCT(UInt64, uint64_t);
XELCOR_PRIMITIVE_STRUCT(Single, float);
XELCOR_PRIMITIVE_STRUCT(Double, double);
#undef XELCOR_PRIMITIVE_STRUCT

struct Boolean
{
    bool m_value;
    XELCOR_MANAGED_CLASS();
    String* ToString();
    bool Equals(Object* other);
    int32_t GetHashCode() { return m_value ? 1 : 0; }
    static bool Parse(String* text);
    static bool TryParse(String* text, bool* result);
};

struct Char
{
    char16_t m_value;
    XELCOR_MANAGED_CLASS();
    String* ToString();
    bool Equals(Object* other);
    int32_t GetHashCode() { return m_value | (m_value << 16); }
    static bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }
    static bool IsWhiteSpace(char16_t c);
    // Letters and case by Unicode general category (CharUnicode.cpp); the culture is always the
    // invariant one, so the culture-taking forms map exactly as the invariant ones. A surrogate
    // unit alone is no letter and maps to itself.
    static bool IsLetter(char16_t c);
    static bool IsUpper(char16_t c);
    static bool IsLower(char16_t c);
    static char16_t ToUpper(char16_t c) { return ToUpperInvariant(c); }
    static char16_t ToLower(char16_t c) { return ToLowerInvariant(c); }
    static char16_t ToUpperInvariant(char16_t c);
    static char16_t ToLowerInvariant(char16_t c);
};

struct IntPtr
{
    void* m_value;
    XELCOR_MANAGED_CLASS();
    bool Equals(Object* other);
    int32_t GetHashCode() { return static_cast<int32_t>(reinterpret_cast<intptr_t>(m_value)); }
    static void* Zero() { return nullptr; }
};

struct Void
{
    XELCOR_MANAGED_CLASS();
};
}
