#pragma once

// System.String: immutable UTF-16 text. Comparisons are ordinal and case changes invariant.

#include <string>
#include <string_view>

#include "Platform/Xelcor/ClassLibrary/System/Object.h"

namespace System
{
template <typename T>
struct SZArray;

struct String : Object
{
    int32_t m_length;
    char16_t m_firstChar[1];

    XELCOR_MANAGED_CLASS();

    static String* s_Empty;

    static String* New(const char16_t* units, int32_t length);
    static String* New(std::u16string_view units) { return New(units.data(), static_cast<int32_t>(units.size())); }
    static String* FromUtf8(const char* text);
    static String* FromUtf8(const char* text, size_t byteCount);
    static String* FromUtf8(const std::string& text) { return FromUtf8(text.data(), text.size()); }
    static String* Allocate(int32_t length);  // zeroed units to fill in
    // new string(c, count): count copies of one unit.
    static String* CreateString(char16_t c, int32_t count);
    // Units left as they are (the terminating unit set): the caller writes all length of them.
    static String* AllocateUnfilled(int32_t length);

    std::u16string_view View() const { return std::u16string_view(m_firstChar, static_cast<size_t>(m_length)); }
    std::string ToUtf8() const;
    static std::string ToUtf8(String* text) { return text == nullptr ? std::string() : text->ToUtf8(); }

    int32_t get_Length() { return m_length; }
    char16_t get_Chars(int32_t index);

    String* ToString() { return this; }
    bool Equals(Object* other);
    int32_t GetHashCode();
    static bool Equals(String* a, String* b);
    static bool op_Equality(String* a, String* b) { return Equals(a, b); }
    static bool op_Inequality(String* a, String* b) { return !Equals(a, b); }
    static int32_t CompareOrdinal(String* a, String* b);
    int32_t CompareTo(String* other) { return CompareOrdinal(this, other); }
    static bool IsNullOrEmpty(String* text) { return text == nullptr || text->m_length == 0; }

    static String* Concat(String* a, String* b);
    static String* Concat(String* a, String* b, String* c);
    static String* Concat(Object* a, Object* b);
    static String* Concat(SZArray<String*>* parts);
    String* Substring(int32_t start);
    String* Substring(int32_t start, int32_t length);
    int32_t IndexOf(char16_t value);
    int32_t IndexOf(char16_t value, int32_t start);
    int32_t IndexOf(String* value);
    int32_t LastIndexOf(char16_t value);
    int32_t IndexOfAny(SZArray<char16_t>* anyOf) { return IndexOfAny(anyOf, 0); }
    int32_t IndexOfAny(SZArray<char16_t>* anyOf, int32_t start);
    // Searches backwards from start (the last unit when not given).
    int32_t LastIndexOfAny(SZArray<char16_t>* anyOf) { return LastIndexOfAny(anyOf, m_length - 1); }
    int32_t LastIndexOfAny(SZArray<char16_t>* anyOf, int32_t start);
    String* Insert(int32_t start, String* value);
    String* Remove(int32_t start);
    String* Remove(int32_t start, int32_t count);
    bool StartsWith(String* value);
    bool EndsWith(String* value);
    bool Contains(String* value);
    String* Replace(String* oldValue, String* newValue);
    String* Replace(char16_t oldChar, char16_t newChar);
    String* Trim();
    String* ToUpperInvariant();
    String* ToLowerInvariant();
    SZArray<String*>* Split(char16_t separator);
    static String* Join(String* separator, SZArray<String*>* values);

    static String* Format(String* format, Object* argument0);
    static String* Format(String* format, Object* argument0, Object* argument1);
    static String* Format(String* format, Object* argument0, Object* argument1, Object* argument2);
    static String* Format(String* format, SZArray<Object*>* arguments);
};

static_assert(XELCOR_OFFSETOF(String, m_length) == 16, "string length at +16");
static_assert(XELCOR_OFFSETOF(String, m_firstChar) == 20, "string characters at +20");
}

template <>
struct xelcor::TypeTraits<XelcorString>
{
    static XelcorClass* Record() { return System::String::Record(); }
    static XelcorClass* Class() { return System::String::Class(); }
};
