#pragma once

// The recursive-descent reader behind JsonCodec::TryParse, over the UTF-16 units of the text.
// Managed results are held only in its callers' stack frames and the containers it fills.

#include <cstdint>
#include <string>
#include <string_view>

#include "Platform/Xelcor/ClassLibrary/System/Object.h"

namespace OrvexEngine::Json
{
class JsonTextReader
{
public:
    explicit JsonTextReader(std::u16string_view text) : m_Text(text) {}

    // One value from the start; false on malformed text (the value then means nothing).
    bool ReadValue(System::Object*& value);

private:
    enum class Token
    {
        kNone,
        kObjectOpen,
        kObjectClose,
        kArrayOpen,
        kArrayClose,
        kComma,
        kColon,
        kString,
        kNumber,
        kTrue,
        kFalse,
        kNull,
    };

    // What comes next inside a container: a value, its closing token (consumed), or the text's end.
    enum class Item
    {
        kValue,
        kClosed,
        kTextEnded,
    };

    void SkipBlanks();
    Token NextToken();
    Token PeekToken();
    bool MatchesKeyword(std::u16string_view keyword) const;
    bool ReadValueAtDepth(System::Object*& value, int32_t depth);
    Item NextItem(Token close);
    bool ReadObject(System::Object*& value, int32_t depth);
    bool ReadArray(System::Object*& value, int32_t depth);
    bool ReadString(System::String*& value);
    bool ReadEscape();
    bool ReadUnicodeEscape();
    bool ReadHexUnit(size_t position, char16_t& unit) const;
    bool ReadNumber(System::Object*& value);

    std::u16string_view m_Text;
    size_t m_Index = 0;
    std::u16string m_Units;  // the string being read, reused
};
}
