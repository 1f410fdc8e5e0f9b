/*
 * Implements the builder on one contiguous array, m_ChunkChars, whose first m_ChunkLength units
 * are the text; the rest is spare room. The Append overloads turn their value into UTF-16 units
 * and end in AppendUnits, which reserves room, copies and then advances the length. Growth happens
 * in EnsureCapacity, which swaps in a new array, so a data pointer must be fetched after that
 * call. A constructor has to run first, because the other methods use m_ChunkChars without a null
 * check. Mutators that return a builder return this one, which lets calls be chained.
 */
#include "Platform/Xelcor/ClassLibrary/System/Text/StringBuilder.h"

#include <cstring>

#include "Platform/Xelcor/ClassLibrary/System/Primitives.h"
#include "Platform/Xelcor/ClassLibrary/System/StringFormatter.h"
#include "Platform/Xelcor/Runtime.h"

XELCOR_DEFINE_CLASS(System::Text::StringBuilder, xelcor::kCorlibImageName, "System.Text", "StringBuilder", System::Object)
{
    using System::String;
    using System::Text::StringBuilder;
    c.Flags(kTypeAttributePublic | kTypeAttributeSealed | kTypeAttributeSerializable);
    c.Field<&StringBuilder::m_ChunkChars>("m_ChunkChars", kFieldPrivate);
    c.Field<&StringBuilder::m_ChunkLength>("m_ChunkLength", kFieldPrivate);
    // The casts pick one overload each, since the address of an overloaded member is ambiguous on
    // its own; Insert, Remove and Clear have a single form and need none.
    c.Constructor<static_cast<void (StringBuilder::*)()>(&StringBuilder::_ctor)>();
    c.Constructor<static_cast<void (StringBuilder::*)(String*)>(&StringBuilder::_ctor)>();
    c.Method<static_cast<StringBuilder* (StringBuilder::*)(String*)>(&StringBuilder::Append)>("Append");
    c.Method<static_cast<StringBuilder* (StringBuilder::*)(char16_t)>(&StringBuilder::Append)>("Append");
    c.Method<static_cast<StringBuilder* (StringBuilder::*)(int32_t)>(&StringBuilder::Append)>("Append");
    c.Method<static_cast<StringBuilder* (StringBuilder::*)(float)>(&StringBuilder::Append)>("Append");
    c.Method<static_cast<StringBuilder* (StringBuilder::*)(System::Object*)>(&StringBuilder::Append)>("Append");
    c.Method<static_cast<StringBuilder* (StringBuilder::*)()>(&StringBuilder::AppendLine)>("AppendLine");
    c.Method<static_cast<StringBuilder* (StringBuilder::*)(String*)>(&StringBuilder::AppendLine)>("AppendLine");
    c.Method<static_cast<StringBuilder* (StringBuilder::*)(String*, System::Object*)>(&StringBuilder::AppendFormat)>("AppendFormat");
    c.Method<static_cast<StringBuilder* (StringBuilder::*)(String*, System::Object*, System::Object*)>(&StringBuilder::AppendFormat)>(
        "AppendFormat");
    c.Method<&StringBuilder::Insert>("Insert");
    c.Method<&StringBuilder::Remove>("Remove");
    c.Method<&StringBuilder::Clear>("Clear");
    c.Virtual<&StringBuilder::ToString>("ToString");
    c.Property<&StringBuilder::get_Length, &StringBuilder::set_Length>("Length");
    c.Property<&StringBuilder::get_Chars>("Chars");
}

namespace System::Text
{
namespace
{
// Makes room for needed units in total, not for needed more. Doubling keeps repeated small appends
// cheap, while a large request gets its exact size: from capacity 16, needed 17 gives 32 and
// needed 100 gives 100. The length is left for the caller to update.
void EnsureCapacity(StringBuilder* builder, int64_t needed)
{
    // needed is 64-bit so that callers can pass a sum beyond the int32 range and have it rejected
    // here rather than wrapped.
    if (needed > INT32_MAX)
        xelcor::RaiseCorlibException("System", "ArgumentOutOfRangeException", "Capacity exceeds the maximum.");
    int32_t capacity = builder->m_ChunkChars->Length();
    if (needed <= capacity)
        return;
    int64_t grown = capacity < 16 ? 16 : int64_t{capacity} * 2;
    if (grown < needed)
        grown = needed;
    // Doubling can overshoot although needed itself fits: capacity 1,500,000,000 doubles to
    // 3,000,000,000 and is cut to 2,147,483,647.
    if (grown > INT32_MAX)
        grown = INT32_MAX;
    auto* chars = SZArray<char16_t>::New(static_cast<int32_t>(grown));
    // Copies just the units in use; whatever lies past m_ChunkLength has no meaning.
    std::memcpy(chars->Data(), builder->m_ChunkChars->Data(), static_cast<size_t>(builder->m_ChunkLength) * sizeof(char16_t));
    builder->m_ChunkChars = chars;
}

[[noreturn]] void RaiseBuilderRange(const char* parameter)
{
    std::string message = std::string("Index was out of range. Must be non-negative and less than the size of the collection.\n"
                                      "Parameter name: ") + parameter;
    xelcor::RaiseCorlibException("System", "ArgumentOutOfRangeException", message.c_str());
}
}

void StringBuilder::_ctor()
{
    m_ChunkChars = SZArray<char16_t>::New(16);
}

// A null value leaves the builder empty, because Append ignores null.
void StringBuilder::_ctor(String* value)
{
    _ctor();
    Append(value);
}

void StringBuilder::set_Length(int32_t length)
{
    // Must come before EnsureCapacity, which would accept a negative length as already fitting.
    if (length < 0)
        RaiseBuilderRange("value");
    EnsureCapacity(this, length);
    // Units past the old length may hold text left by Remove, Clear or an earlier shrink, so they
    // are zeroed. "abc" set to length 1 and then to 3 reads as 'a', 0, 0.
    if (length > m_ChunkLength)
        std::memset(m_ChunkChars->Data() + m_ChunkLength, 0, static_cast<size_t>(length - m_ChunkLength) * sizeof(char16_t));
    m_ChunkLength = length;
}

char16_t StringBuilder::get_Chars(int32_t index)
{
    // Bounded by the length, not the capacity, so stale units in the spare room cannot be read.
    if (index < 0 || index >= m_ChunkLength)
        RaiseBuilderRange("index");
    return m_ChunkChars->Data()[index];
}

StringBuilder* StringBuilder::AppendUnits(const char16_t* units, int32_t count)
{
    // Widened before adding: 2,147,483,647 + 1 arrives as 2,147,483,648 and raises, where an int32
    // sum would overflow.
    EnsureCapacity(this, int64_t{m_ChunkLength} + count);
    std::memcpy(m_ChunkChars->Data() + m_ChunkLength, units, static_cast<size_t>(count) * sizeof(char16_t));
    m_ChunkLength += count;
    return this;
}

StringBuilder* StringBuilder::Append(String* value)
{
    return value == nullptr ? this : AppendUnits(value->m_firstChar, value->m_length);
}

StringBuilder* StringBuilder::Append(char16_t value)
{
    // The address of the parameter is good enough, as the unit is copied before AppendUnits
    // returns.
    return AppendUnits(&value, 1);
}

StringBuilder* StringBuilder::Append(int32_t value)
{
    return Append(Int32{value}.ToString());
}

StringBuilder* StringBuilder::Append(float value)
{
    return Append(Single{value}.ToString());
}

StringBuilder* StringBuilder::Append(Object* value)
{
    // The null test comes first because the text is obtained through a call on the object itself.
    return value == nullptr ? this : Append(value->ToStringVirtual());
}

StringBuilder* StringBuilder::AppendLine()
{
    // A line ends in a single '\n' on every platform, with no carriage return.
    return Append(u'\n');
}

StringBuilder* StringBuilder::AppendLine(String* value)
{
    // Append returns the builder even for null, so a null value still adds the line end.
    return Append(value)->AppendLine();
}

StringBuilder* StringBuilder::AppendFormat(String* format, Object* argument0)
{
    // The whole text is formatted before Append starts, so a format error leaves the builder
    // unchanged.
    return Append(String::Format(format, argument0));
}

StringBuilder* StringBuilder::AppendFormat(String* format, Object* argument0, Object* argument1)
{
    return Append(String::Format(format, argument0, argument1));
}

StringBuilder* StringBuilder::Insert(int32_t index, String* value)
{
    // index may equal the length, which inserts at the end. The check precedes the null test, so a
    // bad index raises even when there is nothing to insert.
    if (index < 0 || index > m_ChunkLength)
        RaiseBuilderRange("index");
    if (value == nullptr || value->m_length == 0)
        return this;
    int32_t count = value->m_length;
    EnsureCapacity(this, int64_t{m_ChunkLength} + count);
    char16_t* chars = m_ChunkChars->Data();
    // Opens a gap by moving the tail; source and target can overlap, hence memmove. Inserting "XY"
    // at 1 into "abcd" moves 3 units from 1 to 3, then fills 1 and 2, giving "aXYbcd".
    std::memmove(chars + index + count, chars + index, static_cast<size_t>(m_ChunkLength - index) * sizeof(char16_t));
    std::memcpy(chars + index, value->m_firstChar, static_cast<size_t>(count) * sizeof(char16_t));
    m_ChunkLength += count;
    return this;
}

StringBuilder* StringBuilder::Remove(int32_t start, int32_t length)
{
    // Compared by subtraction because start + length could overflow int32. Both are known to be
    // non-negative by the time the difference is taken.
    if (start < 0 || length < 0 || start > m_ChunkLength - length)
        RaiseBuilderRange(start < 0 ? "startIndex" : "length");
    char16_t* chars = m_ChunkChars->Data();
    // Closes the gap from the right: Remove(1, 2) on "abcdef" moves the 3 units at 3 down to 1,
    // giving "adef" with length 4.
    std::memmove(chars + start, chars + start + length, static_cast<size_t>(m_ChunkLength - start - length) * sizeof(char16_t));
    m_ChunkLength -= length;
    return this;
}

StringBuilder* StringBuilder::Clear()
{
    // The array is kept, so refilling the builder up to its old capacity allocates no new one.
    m_ChunkLength = 0;
    return this;
}

String* StringBuilder::ToString()
{
    return String::New(m_ChunkChars->Data(), m_ChunkLength);
}
}
