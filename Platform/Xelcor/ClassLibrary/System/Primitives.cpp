/*
 * Gives the C++ number types, bool, char16_t, void* and void their managed class records, and
 * implements formatting, parsing, equality and hashing for them. One macro stamps out the numeric
 * types over shared templates, while Boolean, Char, IntPtr and Void are written by hand. The
 * TypeTraits specializations lead from a C++ type to its record. These structs hold m_value
 * without an object header, so `this` must point at the value inside a box, whereas an Object*
 * argument points at the box itself and needs the header skipped.
 */
#include "Platform/Xelcor/ClassLibrary/System/Primitives.h"

#include <cmath>
#include <cstring>
#include <limits>

#include "Platform/Xelcor/ClassLibrary/System/NumberFormatting.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"
#include "Platform/Xelcor/Runtime.h"
#include "Platform/Xelcor/SemanticChecks.h"

namespace
{
// The exact class is required, so a boxed Int16 5 does not equal a boxed Int32 5, and a null other
// gives false. The class test must come before memcmp, since a box of another class may hold fewer
// bytes than are read.
template <typename Primitive>
bool PrimitiveEquals(const Primitive& self, System::Object* other)
{
    return other != nullptr && other->klass == Primitive::Class() &&
           std::memcmp(&self.m_value, reinterpret_cast<char*>(other) + xelcor::kObjectHeaderSize, sizeof(self.m_value)) == 0;
}

// Turns a failed parse into the managed exception. Anything other than kOverflow is reported as a
// format error, so callers must sort out kOk first.
[[noreturn]] void RaiseFormatOrOverflow(System::NumberFormatting::ParseResult result)
{
    if (result == System::NumberFormatting::ParseResult::kOverflow)
        xelcor::RaiseOverflow();
    xelcor::RaiseCorlibException("System", "FormatException", "Input string was not in a correct format.");
}

// T follows from the value argument and sets the limits: Byte passes 0 and 255, SByte -128 and
// 127. Null raises here, which is why TryParse tests for null before calling. After a failure
// value stays as the caller set it.
template <typename T>
System::NumberFormatting::ParseResult ParseIntegerValue(System::String* text, T& value)
{
    if (text == nullptr)
        xelcor::RaiseCorlibException("System", "ArgumentNullException", "Value cannot be null.\nParameter name: s");
    int64_t signedValue = 0;
    uint64_t unsignedValue = 0;
    auto result = System::NumberFormatting::ParseInteger(text->View(), std::numeric_limits<T>::min(),
                                                         static_cast<uint64_t>(std::numeric_limits<T>::max()),
                                                         std::is_unsigned_v<T>, signedValue, unsignedValue);
    // Just the output that fits the signedness of T is used. The narrowing cast relies on
    // ParseInteger having enforced the limits it was given.
    if (result == System::NumberFormatting::ParseResult::kOk)
        value = std::is_unsigned_v<T> ? static_cast<T>(unsignedValue) : static_cast<T>(signedValue);
    return result;
}

template <typename T>
System::NumberFormatting::ParseResult ParseFloatValue(System::String* text, T& value)
{
    if (text == nullptr)
        xelcor::RaiseCorlibException("System", "ArgumentNullException", "Value cannot be null.\nParameter name: s");
    double parsed = 0;
    auto result = System::NumberFormatting::ParseFloatingPoint(text->View(), parsed);
    if (result == System::NumberFormatting::ParseResult::kOk)
    {
        if constexpr (std::is_same_v<T, float>)
        {
            // The text is parsed as a double, so 1e39 is finite there but infinite as a float, and
            // that counts as overflow. Text that already parsed to infinity passes through.
            if (std::isinf(static_cast<float>(parsed)) && !std::isinf(parsed))
                return System::NumberFormatting::ParseResult::kOverflow;
        }
        value = static_cast<T>(parsed);
    }
    return result;
}

// Integers of every width travel as int64_t, so the signedness flag and the bit width must go
// along: the largest UInt64 arrives as -1, and only the flag says that it is not negative.
// Floating-point values carry a flag that marks single precision instead.
template <typename T>
System::String* FormatNumber(T value, System::String* format)
{
    std::string pattern = System::String::ToUtf8(format);
    std::string text;
    bool known;
    if constexpr (std::is_floating_point_v<T>)
        known = System::NumberFormatting::FormatFloatingPoint(value, std::is_same_v<T, float>, pattern, text);
    else
        known = System::NumberFormatting::FormatInteger(static_cast<int64_t>(value), std::is_unsigned_v<T>,
                                                       static_cast<int32_t>(sizeof(T) * 8), pattern, text);
    if (!known)
        xelcor::RaiseCorlibException("System", "FormatException", "Format specifier was invalid.");
    return System::String::FromUtf8(text);
}
}

// Use this at global scope, because it opens namespace System itself. ParseValue names a function
// template whose T follows from CppType. The casts choose between the ToString overloads: the one
// without parameters is registered as virtual, the one with a format as a plain method. Parse
// raises on failure, whereas TryParse stores zero first and returns false, so zero is what null or
// malformed text leaves behind.
#define XELCOR_DEFINE_PRIMITIVE(Struct, CppType, Name, TypeCode, ParseValue)                                      \
    XELCOR_DEFINE_CLASS_WITH_CODE(System::Struct, xelcor::kCorlibImageName, "System", Name, System::ValueType, TypeCode) \
    {                                                                                                                 \
        c.Flags(kTypeAttributePublic | kTypeAttributeSealed | kTypeAttributeSerializable);                            \
        c.Field<&System::Struct::m_value>("m_value", kFieldPrivate);                                                  \
        c.Virtual<static_cast<System::String* (System::Struct::*)()>(&System::Struct::ToString)>("ToString");          \
        c.Method<static_cast<System::String* (System::Struct::*)(System::String*)>(&System::Struct::ToString)>("ToString"); \
        c.Virtual<&System::Struct::Equals>("Equals");                                                                 \
        c.Virtual<&System::Struct::GetHashCode>("GetHashCode");                                                       \
        c.Method<&System::Struct::Parse>("Parse");                                                                    \
        c.Method<&System::Struct::TryParse>("TryParse");                                                              \
    }                                                                                                                 \
    XelcorClass* xelcor::TypeTraits<CppType>::Record() { return System::Struct::Record(); }                          \
    XelcorClass* xelcor::TypeTraits<CppType>::Class() { return System::Struct::Class(); }                            \
    namespace System                                                                                                  \
    {                                                                                                                 \
    String* Struct::ToString() { return FormatNumber(m_value, nullptr); }                                             \
    String* Struct::ToString(String* format) { return FormatNumber(m_value, format); }                                \
    bool Struct::Equals(Object* other) { return PrimitiveEquals(*this, other); }                                      \
    CppType Struct::Parse(String* text)                                                                               \
    {                                                                                                                 \
        CppType value{};                                                                                              \
        auto result = ParseValue(text, value);                                                                        \
        if (result != NumberFormatting::ParseResult::kOk)                                                             \
            RaiseFormatOrOverflow(result);                                                                            \
        return value;                                                                                                 \
    }                                                                                                                 \
    bool Struct::TryParse(String* text, CppType* result)                                                              \
    {                                                                                                                 \
        *result = CppType{};                                                                                          \
        return text != nullptr && ParseValue(text, *result) == NumberFormatting::ParseResult::kOk;                    \
    }                                                                                                                 \
    }

// GetHashCode is declared for each of these structs but not defined by the macro, since the way to
// 32 bits depends on the type. A line added here needs its own definition below.
XELCOR_DEFINE_PRIMITIVE(SByte, int8_t, "SByte", kTypeSByte, ParseIntegerValue)
XELCOR_DEFINE_PRIMITIVE(Byte, uint8_t, "Byte", kTypeByte, ParseIntegerValue)
XELCOR_DEFINE_PRIMITIVE(Int16, int16_t, "Int16", kTypeInt16, ParseIntegerValue)
XELCOR_DEFINE_PRIMITIVE(UInt16, uint16_t, "UInt16", kTypeUInt16, ParseIntegerValue)
XELCOR_DEFINE_PRIMITIVE(Int32, int32_t, "Int32", kTypeInt32, ParseIntegerValue)
XELCOR_DEFINE_PRIMITIVE(UInt32, uint32_t, "UInt32", kTypeUInt32, ParseIntegerValue)
XELCOR_DEFINE_PRIMITIVE(Int64, int64_t, "Int64", kTypeInt64, ParseIntegerValue)
XELCOR_DEFINE_PRIMITIVE(UInt64, uint64_t, "UInt64", kTypeUInt64, ParseIntegerValue)
XELCOR_DEFINE_PRIMITIVE(Single, float, "Single", kTypeSingle, ParseFloatValue)
XELCOR_DEFINE_PRIMITIVE(Double, double, "Double", kTypeDouble, ParseFloatValue)

namespace System
{
// The integers of up to 32 bits hash to their own value; SByte -1 stays -1 and Byte 255 stays 255.
int32_t SByte::GetHashCode() { return m_value; }
int32_t Byte::GetHashCode() { return m_value; }
int32_t Int16::GetHashCode() { return m_value; }
int32_t UInt16::GetHashCode() { return m_value; }
int32_t Int32::GetHashCode() { return m_value; }
// The bit pattern is kept, so 4294967295 hashes to -1.
int32_t UInt32::GetHashCode() { return static_cast<int32_t>(m_value); }
// Both halves count: 0x100000002 gives 2 ^ 1 = 3, and -1 gives 0 because its halves are equal.
int32_t Int64::GetHashCode() { return static_cast<int32_t>(m_value) ^ static_cast<int32_t>(m_value >> 32); }
int32_t UInt64::GetHashCode() { return static_cast<int32_t>(m_value) ^ static_cast<int32_t>(m_value >> 32); }
int32_t Single::GetHashCode()
{
    float value = m_value == 0.0f ? 0.0f : m_value;  // +0 and -0 are equal, so they hash alike
    int32_t bits;
    // memcpy reads the bit pattern without breaking the aliasing rules; 1.0f gives 0x3F800000.
    std::memcpy(&bits, &value, sizeof(bits));
    return bits;
}
int32_t Double::GetHashCode()
{
    // Zero of either sign becomes +0 first. The halves are then folded as for Int64: 1.0 has the
    // bits 0x3FF0000000000000 and hashes to 0x3FF00000.
    double value = m_value == 0.0 ? 0.0 : m_value;
    int64_t bits;
    std::memcpy(&bits, &value, sizeof(bits));
    return static_cast<int32_t>(bits) ^ static_cast<int32_t>(bits >> 32);
}
}

XELCOR_DEFINE_CLASS_WITH_CODE(System::Boolean, xelcor::kCorlibImageName, "System", "Boolean", System::ValueType, kTypeBoolean)
{
    c.Flags(kTypeAttributePublic | kTypeAttributeSealed | kTypeAttributeSerializable);
    c.Field<&System::Boolean::m_value>("m_value", kFieldPrivate);
    c.Virtual<&System::Boolean::ToString>("ToString");
    c.Virtual<&System::Boolean::Equals>("Equals");
    c.Virtual<&System::Boolean::GetHashCode>("GetHashCode");
    c.Method<&System::Boolean::Parse>("Parse");
    c.Method<&System::Boolean::TryParse>("TryParse");
}
// Ties bool to the Boolean record for code that looks a class up by C++ type, as the macro does
// for the numeric types.
XelcorClass* xelcor::TypeTraits<bool>::Record() { return System::Boolean::Record(); }
XelcorClass* xelcor::TypeTraits<bool>::Class() { return System::Boolean::Class(); }

XELCOR_DEFINE_CLASS_WITH_CODE(System::Char, xelcor::kCorlibImageName, "System", "Char", System::ValueType, kTypeChar)
{
    c.Flags(kTypeAttributePublic | kTypeAttributeSealed | kTypeAttributeSerializable);
    c.Field<&System::Char::m_value>("m_value", kFieldPrivate);
    c.Virtual<&System::Char::ToString>("ToString");
    c.Virtual<&System::Char::Equals>("Equals");
    c.Virtual<&System::Char::GetHashCode>("GetHashCode");
    c.Method<&System::Char::IsDigit>("IsDigit");
    c.Method<&System::Char::IsWhiteSpace>("IsWhiteSpace");
    c.Method<&System::Char::IsLetter>("IsLetter");
    c.Method<&System::Char::IsUpper>("IsUpper");
    c.Method<&System::Char::IsLower>("IsLower");
    c.Method<&System::Char::ToUpper>("ToUpper");
    c.Method<&System::Char::ToLower>("ToLower");
    c.Method<&System::Char::ToUpperInvariant>("ToUpperInvariant");
    c.Method<&System::Char::ToLowerInvariant>("ToLowerInvariant");
}
XelcorClass* xelcor::TypeTraits<char16_t>::Record() { return System::Char::Record(); }
XelcorClass* xelcor::TypeTraits<char16_t>::Class() { return System::Char::Class(); }

XELCOR_DEFINE_CLASS_WITH_CODE(System::IntPtr, xelcor::kCorlibImageName, "System", "IntPtr", System::ValueType, kTypeIntPtr)
{
    c.Flags(kTypeAttributePublic | kTypeAttributeSealed | kTypeAttributeSerializable);
    c.Field<&System::IntPtr::m_value>("m_value", kFieldPrivate);
    c.Virtual<&System::IntPtr::Equals>("Equals");
    c.Virtual<&System::IntPtr::GetHashCode>("GetHashCode");
}
XelcorClass* xelcor::TypeTraits<void*>::Record() { return System::IntPtr::Record(); }
XelcorClass* xelcor::TypeTraits<void*>::Class() { return System::IntPtr::Class(); }

XELCOR_DEFINE_CLASS_WITH_CODE(System::Void, xelcor::kCorlibImageName, "System", "Void", System::ValueType, kTypeVoid)
{
    // Void has no m_value field, as there is no void value to hold.
    c.Flags(kTypeAttributePublic | kTypeAttributeSealed);
}
XelcorClass* xelcor::TypeTraits<void>::Record() { return System::Void::Record(); }
XelcorClass* xelcor::TypeTraits<void>::Class() { return System::Void::Class(); }

namespace System
{
String* Boolean::ToString()
{
    // Boolean::Parse accepts both spellings, since TryParse lowers the case before it compares.
    return String::FromUtf8(m_value ? "True" : "False");
}

bool Boolean::Equals(Object* other)
{
    return PrimitiveEquals(*this, other);
}

// Surrounding white space and ASCII case are ignored: " TRUE " is trimmed and lowered to "true".
// After a failure result is false, so only the return value tells a parsed "False" from bad input.
bool Boolean::TryParse(String* text, bool* result)
{
    *result = false;
    if (text == nullptr)
        return false;
    std::string value = String::ToUtf8(text->Trim());
    // Lowering A to Z by hand keeps the outcome independent of the C locale.
    for (char& c : value)
        c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    if (value != "true" && value != "false")
        return false;
    *result = value == "true";
    return true;
}

bool Boolean::Parse(String* text)
{
    // Tested before TryParse, which reports null as plain false and would turn it into a
    // FormatException here.
    if (text == nullptr)
        xelcor::RaiseCorlibException("System", "ArgumentNullException", "Value cannot be null.\nParameter name: value");
    // TryParse writes to result before anything else, so no initial value is needed.
    bool result;
    if (!TryParse(text, &result))
        xelcor::RaiseCorlibException("System", "FormatException", "String was not recognized as a valid Boolean.");
    return result;
}

String* Char::ToString()
{
    // One UTF-16 unit becomes a string of length one, even when it is half of a surrogate pair.
    return String::New(&m_value, 1);
}

bool Char::Equals(Object* other)
{
    return PrimitiveEquals(*this, other);
}

// The first range runs from tab to carriage return, U+0009 to U+000D, and so includes line feed.
// The second ends at U+200A, so the zero width space U+200B does not count.
bool Char::IsWhiteSpace(char16_t c)
{
    return c == u' ' || (c >= u'\t' && c <= u'\r') || c == 0xA0 || c == 0x85 || c == 0x1680 || (c >= 0x2000 && c <= 0x200A) ||
           c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}

bool IntPtr::Equals(Object* other)
{
    // Two pointers are equal when they hold the same address; what lies there is not read.
    return PrimitiveEquals(*this, other);
}
}
