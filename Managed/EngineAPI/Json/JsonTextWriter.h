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
    explicit JsonTextWriter(IJsonMappingStrategy* strategy) : m_Strategy(strategy) { m_Text.reserve(2000); }

    // False when some value has no written form; the text is then unfinished.
    bool WriteValue(System::Object* value);
    const std::u16string& Text() const { return m_Text; }

private:
    bool WriteValueAtDepth(System::Object* value, int32_t depth);
    bool WriteStringKeyedTable(System::Object* value, int32_t depth);
    bool WriteArray(System::Object* value, int32_t depth);
    bool WriteEnumerable(System::Object* value, int32_t depth);
    bool WriteNumber(System::Object* value);
    void WriteString(const System::String* text);
    void WriteAscii(std::string_view text);
    template <typename Number>
    void WriteDigits(Number number);

    IJsonMappingStrategy* m_Strategy;
    std::u16string m_Text;
};
}
