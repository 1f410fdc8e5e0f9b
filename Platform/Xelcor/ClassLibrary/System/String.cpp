#include "Platform/Xelcor/ClassLibrary/System/String.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "Platform/Xelcor/ClassLibrary/System/Array.h"
#include "Platform/Xelcor/ClassLibrary/System/Primitives.h"
#include "Platform/Xelcor/ClassLibrary/System/StringFormatter.h"
#include "Platform/Xelcor/GarbageCollector.h"
#include "Platform/Xelcor/Runtime.h"
#include "Platform/Xelcor/SemanticChecks.h"
#include "Platform/Xelcor/TextEncoding.h"

namespace System
{
String* String::s_Empty = nullptr;
}

namespace
{
void InitializeStringStatics()
{
    System::String::s_Empty = System::String::Allocate(0);
}

[[noreturn]] void RaiseStringArgumentOutOfRange(const char* parameter)
{
    std::string message = std::string("Index and length must refer to a location within the string.\nParameter name: ") + parameter;
    xelcor::RaiseCorlibException("System", "ArgumentOutOfRangeException", message.c_str());
}

System::String* ConcatViews(std::initializer_list<std::u16string_view> parts)
{
    int64_t total = 0;
    for (std::u16string_view part : parts)
        total += static_cast<int64_t>(part.size());
    if (total > INT32_MAX)
        xelcor::RaiseCorlibException("System", "OutOfMemoryException", nullptr);
    System::String* result = System::String::Allocate(static_cast<int32_t>(total));
    char16_t* out = result->m_firstChar;
    for (std::u16string_view part : parts)
    {
        if (part.empty())
            continue;  // an empty view may have no data pointer
        std::memcpy(out, part.data(), part.size() * sizeof(char16_t));
        out += part.size();
    }
    return result;
}

std::u16string_view ViewOf(System::String* text)
{
    return text != nullptr ? text->View() : std::u16string_view();
}

std::u16string_view UnitsOf(System::SZArray<char16_t>* units)
{
    if (units == nullptr)
        xelcor::RaiseCorlibException("System", "ArgumentNullException", "Value cannot be null.\nParameter name: anyOf");
    return std::u16string_view(units->Data(), static_cast<size_t>(units->Length()));
}
}

XELCOR_DEFINE_CLASS_WITH_CODE(System::String, xelcor::kCorlibImageName, "System", "String", System::Object, kTypeString)
{
    using System::String;
    c.Flags(kTypeAttributePublic | kTypeAttributeSealed | kTypeAttributeSerializable);
    c.Field<&String::m_length>("m_stringLength", kFieldPrivate);
    c.Field<&String::m_firstChar>("m_firstChar", kFieldPrivate);
    c.StaticField<&String::s_Empty>("Empty", kFieldPublic | kFieldInitOnly);
    c.StaticConstructor(&InitializeStringStatics);
    c.Virtual<&String::ToString>("ToString");
    c.Virtual<static_cast<bool (String::*)(System::Object*)>(&String::Equals)>("Equals");
    c.Virtual<&String::GetHashCode>("GetHashCode");
    c.Method<static_cast<bool (*)(String*, String*)>(&String::Equals)>("Equals");
    c.Method<&String::op_Equality>("op_Equality", kMethodPublic | kMethodSpecialName);
    c.Method<&String::op_Inequality>("op_Inequality", kMethodPublic | kMethodSpecialName);
    c.Method<&String::CompareOrdinal>("CompareOrdinal");
    c.Method<&String::IsNullOrEmpty>("IsNullOrEmpty");
    c.Method<static_cast<String* (*)(String*, String*)>(&String::Concat)>("Concat");
    c.Method<static_cast<String* (*)(String*, String*, String*)>(&String::Concat)>("Concat");
    c.Method<static_cast<String* (*)(System::Object*, System::Object*)>(&String::Concat)>("Concat");
    c.Method<static_cast<String* (String::*)(int32_t)>(&String::Substring)>("Substring");
    c.Method<static_cast<String* (String::*)(int32_t, int32_t)>(&String::Substring)>("Substring");
    c.Method<static_cast<int32_t (String::*)(char16_t)>(&String::IndexOf)>("IndexOf");
    c.Method<static_cast<int32_t (String::*)(String*)>(&String::IndexOf)>("IndexOf");
    c.Method<&String::LastIndexOf>("LastIndexOf");
    c.Method<&String::CreateString>("CreateString", kMethodPrivate);
    c.Method<static_cast<int32_t (String::*)(System::SZArray<char16_t>*)>(&String::IndexOfAny)>("IndexOfAny");
    c.Method<static_cast<int32_t (String::*)(System::SZArray<char16_t>*, int32_t)>(&String::IndexOfAny)>("IndexOfAny");
    c.Method<static_cast<int32_t (String::*)(System::SZArray<char16_t>*)>(&String::LastIndexOfAny)>("LastIndexOfAny");
    c.Method<static_cast<int32_t (String::*)(System::SZArray<char16_t>*, int32_t)>(&String::LastIndexOfAny)>("LastIndexOfAny");
    c.Method<&String::Insert>("Insert");
    c.Method<static_cast<System::String* (String::*)(int32_t)>(&String::Remove)>("Remove");
    c.Method<static_cast<System::String* (String::*)(int32_t, int32_t)>(&String::Remove)>("Remove");
    c.Method<&String::StartsWith>("StartsWith");
    c.Method<&String::EndsWith>("EndsWith");
    c.Method<&String::Contains>("Contains");
    c.Method<static_cast<String* (String::*)(String*, String*)>(&String::Replace)>("Replace");
    c.Method<static_cast<String* (String::*)(char16_t, char16_t)>(&String::Replace)>("Replace");
    c.Method<&String::Trim>("Trim");
    c.Method<&String::ToUpperInvariant>("ToUpperInvariant");
    c.Method<&String::ToLowerInvariant>("ToLowerInvariant");
    c.Method<&String::Split>("Split");
    c.Method<&String::Join>("Join");
    c.Method<static_cast<String* (*)(String*, System::Object*)>(&String::Format)>("Format");
    c.Method<static_cast<String* (*)(String*, System::Object*, System::Object*)>(&String::Format)>("Format");
    c.Method<static_cast<String* (*)(String*, System::Object*, System::Object*, System::Object*)>(&String::Format)>("Format");
    c.Method<static_cast<String* (*)(String*, System::SZArray<System::Object*>*)>(&String::Format)>("Format");
    c.Property<&String::get_Length>("Length");
    c.Property<&String::get_Chars>("Chars");
}

namespace System
{
String* String::AllocateUnfilled(int32_t length)
{
    if (length < 0)
        xelcor::RaiseOverflow();
    size_t size = XELCOR_OFFSETOF(String, m_firstChar) + (static_cast<size_t>(length) + 1) * sizeof(char16_t);
    auto* text = static_cast<String*>(xelcor::AllocatePointerFreeUncleared(size));
    if (text == nullptr)
        xelcor::RaiseCorlibException("System", "OutOfMemoryException", nullptr);
    text->klass = Class();
    text->monitor = nullptr;
    text->m_length = length;
    text->m_firstChar[length] = 0;
    return text;
}

String* String::Allocate(int32_t length)
{
    String* text = AllocateUnfilled(length);
    std::memset(text->m_firstChar, 0, static_cast<size_t>(length) * sizeof(char16_t));
    return text;
}

String* String::New(const char16_t* units, int32_t length)
{
    String* text = AllocateUnfilled(length);
    if (length > 0)
        std::memcpy(text->m_firstChar, units, static_cast<size_t>(length) * sizeof(char16_t));
    return text;
}

String* String::FromUtf8(const char* text)
{
    return FromUtf8(text, std::strlen(text));
}

String* String::FromUtf8(const char* text, size_t byteCount)
{
    // Plain ASCII, the usual case, is widened straight into the new string.
    if (byteCount <= static_cast<size_t>(INT32_MAX) && xelcor::AsciiPrefixLength(text, byteCount) == byteCount)
    {
        String* result = AllocateUnfilled(static_cast<int32_t>(byteCount));
        xelcor::WidenAscii(text, byteCount, result->m_firstChar);
        return result;
    }
    std::u16string units = xelcor::Utf8ToUtf16(text, byteCount);
    return New(units);
}

std::string String::ToUtf8() const
{
    return xelcor::Utf16ToUtf8(m_firstChar, static_cast<size_t>(m_length));
}

char16_t String::get_Chars(int32_t index)
{
    if (index < 0 || index >= m_length)
        xelcor::RaiseIndexOutOfRange();
    return m_firstChar[index];
}

bool String::Equals(Object* other)
{
    String* otherText = xelcor::IsInstance<String>(other);
    return otherText != nullptr && View() == otherText->View();
}

bool String::Equals(String* a, String* b)
{
    if (a == b)
        return true;
    if (a == nullptr || b == nullptr)
        return false;
    return a->View() == b->View();
}

int32_t String::GetHashCode()
{
    // FNV-1a over the code units: deterministic across runs, unlike the address.
    uint32_t hash = 2166136261u;
    for (char16_t unit : View())
    {
        hash = (hash ^ (unit & 0xFF)) * 16777619u;
        hash = (hash ^ (unit >> 8)) * 16777619u;
    }
    return static_cast<int32_t>(hash);
}

int32_t String::CompareOrdinal(String* a, String* b)
{
    if (a == b)
        return 0;
    if (a == nullptr)
        return -1;
    if (b == nullptr)
        return 1;
    int result = a->View().compare(b->View());
    return result < 0 ? -1 : (result > 0 ? 1 : 0);
}

String* String::Concat(String* a, String* b)
{
    return ConcatViews({ViewOf(a), ViewOf(b)});
}

String* String::Concat(String* a, String* b, String* c)
{
    return ConcatViews({ViewOf(a), ViewOf(b), ViewOf(c)});
}

String* String::Concat(Object* a, Object* b)
{
    return Concat(a != nullptr ? a->ToStringVirtual() : nullptr, b != nullptr ? b->ToStringVirtual() : nullptr);
}

String* String::Concat(SZArray<String*>* parts)
{
    xelcor::NullCheck(parts);
    std::u16string joined;
    for (int32_t i = 0; i < parts->Length(); ++i)
        joined += ViewOf(parts->Data()[i]);
    return New(joined);
}

String* String::Substring(int32_t start)
{
    if (start < 0 || start > m_length)
        RaiseStringArgumentOutOfRange("startIndex");
    return Substring(start, m_length - start);
}

String* String::Substring(int32_t start, int32_t length)
{
    if (start < 0 || length < 0 || start > m_length - length)
        RaiseStringArgumentOutOfRange(start < 0 || start > m_length ? "startIndex" : "length");
    if (start == 0 && length == m_length)
        return this;
    return New(m_firstChar + start, length);
}

int32_t String::IndexOf(char16_t value)
{
    return IndexOf(value, 0);
}

int32_t String::IndexOf(char16_t value, int32_t start)
{
    if (start < 0 || start > m_length)
        RaiseStringArgumentOutOfRange("startIndex");
    size_t found = View().find(value, static_cast<size_t>(start));
    return found == std::u16string_view::npos ? -1 : static_cast<int32_t>(found);
}

int32_t String::IndexOf(String* value)
{
    size_t found = View().find(xelcor::NullCheck(value)->View());
    return found == std::u16string_view::npos ? -1 : static_cast<int32_t>(found);
}

int32_t String::LastIndexOf(char16_t value)
{
    size_t found = View().rfind(value);
    return found == std::u16string_view::npos ? -1 : static_cast<int32_t>(found);
}

String* String::CreateString(char16_t c, int32_t count)
{
    if (count < 0)
        xelcor::RaiseCorlibException("System", "ArgumentOutOfRangeException",
                                     "Non-negative number required.\nParameter name: count");
    String* result = AllocateUnfilled(count);
    std::fill_n(result->m_firstChar, count, c);
    return result;
}

int32_t String::IndexOfAny(SZArray<char16_t>* anyOf, int32_t start)
{
    std::u16string_view units = UnitsOf(anyOf);
    if (start < 0 || start > m_length)
        RaiseStringArgumentOutOfRange("startIndex");
    size_t found = View().find_first_of(units, static_cast<size_t>(start));
    return found == std::u16string_view::npos ? -1 : static_cast<int32_t>(found);
}

int32_t String::LastIndexOfAny(SZArray<char16_t>* anyOf, int32_t start)
{
    std::u16string_view units = UnitsOf(anyOf);
    if (m_length == 0)
        return -1;
    if (start < 0 || start >= m_length)
        RaiseStringArgumentOutOfRange("startIndex");
    size_t found = View().find_last_of(units, static_cast<size_t>(start));
    return found == std::u16string_view::npos ? -1 : static_cast<int32_t>(found);
}

String* String::Insert(int32_t start, String* value)
{
    if (value == nullptr)
        xelcor::RaiseCorlibException("System", "ArgumentNullException", "Value cannot be null.\nParameter name: value");
    if (start < 0 || start > m_length)
        RaiseStringArgumentOutOfRange("startIndex");
    std::u16string_view units = View();
    return ConcatViews({units.substr(0, static_cast<size_t>(start)), value->View(), units.substr(static_cast<size_t>(start))});
}

String* String::Remove(int32_t start)
{
    if (start < 0 || start >= m_length)
        RaiseStringArgumentOutOfRange("startIndex");
    return Substring(0, start);
}

String* String::Remove(int32_t start, int32_t count)
{
    if (start < 0 || count < 0 || start > m_length - count)
        RaiseStringArgumentOutOfRange(start < 0 || start > m_length ? "startIndex" : "count");
    std::u16string_view units = View();
    return ConcatViews({units.substr(0, static_cast<size_t>(start)), units.substr(static_cast<size_t>(start + count))});
}

bool String::StartsWith(String* value)
{
    return View().starts_with(xelcor::NullCheck(value)->View());
}

bool String::EndsWith(String* value)
{
    return View().ends_with(xelcor::NullCheck(value)->View());
}

bool String::Contains(String* value)
{
    return IndexOf(value) >= 0;
}

String* String::Replace(String* oldValue, String* newValue)
{
    std::u16string_view search = xelcor::NullCheck(oldValue)->View();
    if (search.empty())
        xelcor::RaiseCorlibException("System", "ArgumentException", "String cannot be of zero length.\nParameter name: oldValue");
    std::u16string_view replacement = ViewOf(newValue);
    std::u16string result;
    std::u16string_view rest = View();
    for (size_t found = rest.find(search); found != std::u16string_view::npos; found = rest.find(search))
    {
        result.append(rest.substr(0, found));
        result.append(replacement);
        rest.remove_prefix(found + search.size());
    }
    result.append(rest);
    return New(result);
}

String* String::Replace(char16_t oldChar, char16_t newChar)
{
    String* result = New(View());
    for (int32_t i = 0; i < result->m_length; ++i)
        if (result->m_firstChar[i] == oldChar)
            result->m_firstChar[i] = newChar;
    return result;
}

String* String::Trim()
{
    int32_t start = 0, end = m_length;
    while (start < end && Char::IsWhiteSpace(m_firstChar[start]))
        ++start;
    while (end > start && Char::IsWhiteSpace(m_firstChar[end - 1]))
        --end;
    return Substring(start, end - start);
}

String* String::ToUpperInvariant()
{
    String* result = New(View());
    for (int32_t i = 0; i < result->m_length; ++i)
        result->m_firstChar[i] = Char::ToUpperInvariant(result->m_firstChar[i]);
    return result;
}

String* String::ToLowerInvariant()
{
    String* result = New(View());
    for (int32_t i = 0; i < result->m_length; ++i)
        result->m_firstChar[i] = Char::ToLowerInvariant(result->m_firstChar[i]);
    return result;
}

SZArray<String*>* String::Split(char16_t separator)
{
    int32_t count = 1;
    for (char16_t unit : View())
        count += unit == separator ? 1 : 0;
    auto* parts = SZArray<String*>::New(count);
    int32_t start = 0, index = 0;
    for (int32_t i = 0; i <= m_length; ++i)
        if (i == m_length || m_firstChar[i] == separator)
        {
            parts->Data()[index++] = New(m_firstChar + start, i - start);
            start = i + 1;
        }
    return parts;
}

String* String::Join(String* separator, SZArray<String*>* values)
{
    xelcor::NullCheck(values);
    std::u16string joined;
    for (int32_t i = 0; i < values->Length(); ++i)
    {
        if (i > 0)
            joined += ViewOf(separator);
        joined += ViewOf(values->Data()[i]);
    }
    return New(joined);
}

namespace
{
// Composite formatting names the missing argument, as the core library does.
void RequireFormatArgument(const void* value, const char* name)
{
    if (value == nullptr)
    {
        std::string message = std::string("Value cannot be null.\nParameter name: ") + name;
        xelcor::RaiseCorlibException("System", "ArgumentNullException", message.c_str());
    }
}
}

String* String::Format(String* format, Object* argument0)
{
    RequireFormatArgument(format, "format");
    Object* arguments[] = {argument0};
    return FormatComposite(format, arguments, 1);
}

String* String::Format(String* format, Object* argument0, Object* argument1)
{
    RequireFormatArgument(format, "format");
    Object* arguments[] = {argument0, argument1};
    return FormatComposite(format, arguments, 2);
}

String* String::Format(String* format, Object* argument0, Object* argument1, Object* argument2)
{
    RequireFormatArgument(format, "format");
    Object* arguments[] = {argument0, argument1, argument2};
    return FormatComposite(format, arguments, 3);
}

String* String::Format(String* format, SZArray<Object*>* arguments)
{
    RequireFormatArgument(format, "format");
    RequireFormatArgument(arguments, "args");
    return FormatComposite(format, arguments->Data(), arguments->Length());
}
}
