#pragma once

// The writer behind JsonCodec::Serialize: compact JSON text (no blanks, no line breaks) of a
// value, handing values it cannot write to the mapping strategy.

#include <cstdint>
#include <string>
#include <string_view>

#include "Platform/Xelcor/ClassLibrary/System/Object.h"

namespace System
{
struct String;
}

namespace OrvexEngine::Json
{
struct IJsonMappingStrategy;

class JsonTextWriter
{
public:
    explicit JsonTextWriter(IJsonMappingStrategy* strategy);
    ~JsonTextWriter();
    JsonTextWriter(const JsonTextWriter&) = delete;
    JsonTextWriter& operator=(const JsonTextWriter&) = delete;

    // False when some value has no written form; the text is then unfinished.
    bool WriteValue(System::Object* value);
    std::u16string_view Text() const { return std::u16string_view(m_Buffer.data(), m_Length); }

private:
    bool WriteValueAtDepth(System::Object* value, int32_t depth);
    bool WriteStringKeyedTable(System::Object* value, int32_t depth);
    bool WriteArray(System::Object* value, int32_t depth);
    bool WriteObjectList(System::Object* value, int32_t depth);
    bool WriteEnumerable(System::Object* value, int32_t depth);
    // A number or boolean of the given type code stored at `address` (a box's value or an array element).
    void WritePrimitive(int32_t typeCode, const void* address);
    bool WriteNumber(System::Object* value);
    void WriteString(const System::String* text);
    void WriteEscapedUnits(const char16_t* units, size_t count);
    void WriteAscii(std::string_view text);
    void WriteDouble(double number);
    template <typename Number>
    void WriteDigits(Number number);

    // Room for `units` more code units at the end of the text.
    char16_t* Reserve(size_t units)
    {
        if (m_Buffer.size() - m_Length < units)
            Grow(units);
        return m_Buffer.data() + m_Length;
    }
    void Grow(size_t units);
    void Put(char16_t unit)
    {
        *Reserve(1) = unit;
        ++m_Length;
    }

    IJsonMappingStrategy* m_Strategy;
    // Kept at its full size so that writes go straight to memory; the text is its first m_Length units.
    std::u16string m_Buffer;
    size_t m_Length = 0;
};
}
