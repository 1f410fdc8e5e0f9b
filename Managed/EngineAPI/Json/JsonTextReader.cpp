/*
 * Turns UTF-16 text into managed values by recursive descent over one cursor, m_Index.
 * ReadValueAtDepth peeks at the next token and hands over to the method for that kind; ReadObject
 * and ReadArray call back into it for their contents, with NextItem deciding whether a value, the
 * close or the end follows. Peeking leaves the cursor alone, so the chosen method must consume its
 * own first token. Failure travels up as false through each level, and the cursor is not wound
 * back.
 */
#include "Managed/EngineAPI/Json/JsonTextReader.h"

#include "Managed/EngineAPI/Json/JsonArray.h"
#include "Managed/EngineAPI/Json/JsonCodec.h"
#include "Managed/EngineAPI/Json/JsonObject.h"
#include "Platform/Xelcor/ClassLibrary/System/NumberFormatting.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"

namespace OrvexEngine::Json
{
namespace
{
constexpr std::u16string_view kBlanks = u" \t\n\r";
constexpr std::u16string_view kNumberUnits = u"0123456789+-.eE";

bool IsHighSurrogate(uint32_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool IsLowSurrogate(uint32_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

int32_t HexDigitValue(char16_t unit)
{
    if (unit >= u'0' && unit <= u'9')
        return unit - u'0';
    if (unit >= u'a' && unit <= u'f')
        return unit - u'a' + 10;
    if (unit >= u'A' && unit <= u'F')
        return unit - u'A' + 10;
    // The negative result lets ReadHexUnit refuse the whole escape.
    return -1;
}

// The range from tab to carriage return also takes in vertical tab and form feed, which kBlanks
// does not accept between tokens.
bool IsParseBlank(char16_t unit) { return unit == u' ' || (unit >= u'\t' && unit <= u'\r'); }

// A sign written after the number ("12-") counts as a leading one, as the runtime's lenient
// number parse has it.
std::u16string LeadingSignForm(std::u16string_view text)
{
    std::u16string form(text);
    bool signFirst = !form.empty() && (form.front() == u'-' || form.front() == u'+');
    bool signLast = form.size() > 1 && (form.back() == u'-' || form.back() == u'+');
    // "12-" becomes "-12", while "-12-" keeps both signs for the number parse to judge. A lone "-"
    // has no last sign, because signLast needs at least two units.
    if (!signFirst && signLast)
    {
        form.insert(form.begin(), form.back());
        form.pop_back();
    }
    return form;
}
}

bool JsonTextReader::ReadValue(System::Object*& value)
{
    return ReadValueAtDepth(value, 0);
}

void JsonTextReader::SkipBlanks()
{
    while (m_Index < m_Text.size() && kBlanks.find(m_Text[m_Index]) != std::u16string_view::npos)
        ++m_Index;
}

bool JsonTextReader::MatchesKeyword(std::u16string_view keyword) const
{
    // The cursor is never past the end here, so the unsigned subtraction cannot wrap.
    return m_Text.size() - m_Index >= keyword.size() && m_Text.substr(m_Index, keyword.size()) == keyword;
}

JsonTextReader::Token JsonTextReader::NextToken()
{
    SkipBlanks();
    // kNone stands for the end of the text and, further down, for a unit that starts no token.
    // Callers treat both as a failure.
    if (m_Index == m_Text.size())
        return Token::kNone;
    // For a string or number this consumes just the opening unit, so those two are peeked at and
    // then read from their start by ReadString or ReadNumber.
    char16_t unit = m_Text[m_Index++];
    switch (unit)
    {
        case u'{': return Token::kObjectOpen;
        case u'}': return Token::kObjectClose;
        case u'[': return Token::kArrayOpen;
        case u']': return Token::kArrayClose;
        case u',': return Token::kComma;
        case u':': return Token::kColon;
        case u'"': return Token::kString;
        // Only a minus or a digit opens a number; a leading plus or point is refused although
        // kNumberUnits holds both.
        case u'-': return Token::kNumber;
        default: break;
    }
    if (unit >= u'0' && unit <= u'9')
        return Token::kNumber;
    // Steps back so that keywords match from their first letter and an unknown unit stays
    // unconsumed.
    --m_Index;
    // Keywords are matched by their letters only: "nullx" is null and a stray 'x'.
    if (MatchesKeyword(u"false"))
    {
        m_Index += 5;
        return Token::kFalse;
    }
    if (MatchesKeyword(u"true"))
    {
        m_Index += 4;
        return Token::kTrue;
    }
    if (MatchesKeyword(u"null"))
    {
        m_Index += 4;
        return Token::kNull;
    }
    return Token::kNone;
}

JsonTextReader::Token JsonTextReader::PeekToken()
{
    // The restored position lies before any blanks that were skipped, which is why ReadString and
    // ReadNumber skip them again.
    size_t saved = m_Index;
    Token token = NextToken();
    m_Index = saved;
    return token;
}

bool JsonTextReader::ReadValueAtDepth(System::Object*& value, int32_t depth)
{
    value = nullptr;
    switch (PeekToken())
    {
        case Token::kString:
        {
            System::String* text = nullptr;
            bool read = ReadString(text);
            value = text;
            return read;
        }
        case Token::kNumber:
            return ReadNumber(value);
        case Token::kObjectOpen:
            // The outermost container is met at depth 0 and the 256th at depth 255, which passes;
            // a 257th is met at depth 256 and fails.
            return depth < kMaxJsonDepth && ReadObject(value, depth + 1);
        case Token::kArrayOpen:
            return depth < kMaxJsonDepth && ReadArray(value, depth + 1);
        case Token::kTrue:
        case Token::kFalse:
            value = System::Boxed(NextToken() == Token::kTrue);
            return true;
        case Token::kNull:
            // The value is already null, so the keyword only has to be consumed.
            NextToken();
            return true;
        default:
            return false;
    }
}

JsonTextReader::Item JsonTextReader::NextItem(Token close)
{
    // Commas are skipped wherever they stand: missing, doubled, leading and trailing ones pass.
    for (;;)
    {
        Token token = PeekToken();
        if (token == Token::kNone)
            return Item::kTextEnded;
        // Any other token counts as a value, even a wrong closing one: in "[1}" the brace comes
        // back as kValue and ReadValueAtDepth then rejects it.
        if (token != Token::kComma && token != close)
            return Item::kValue;
        NextToken();
        if (token == close)
            return Item::kClosed;
    }
}

bool JsonTextReader::ReadObject(System::Object*& value, int32_t depth)
{
    NextToken();
    JsonObject* object = JsonObject::New();
    // The container is handed out before it is filled, so a failure further in leaves the caller
    // with a partly filled object.
    value = object;
    for (Item item = NextItem(Token::kObjectClose); item != Item::kClosed; item = NextItem(Token::kObjectClose))
    {
        System::String* name = nullptr;
        System::Object* member = nullptr;
        // The conditions run left to right and each moves the cursor: name, colon, then value.
        // {"a" 1} stops at the colon test, before any value is read.
        if (item == Item::kTextEnded || !ReadString(name) || NextToken() != Token::kColon || !ReadValueAtDepth(member, depth))
            return false;
        // A repeated name keeps its first position and takes the later value.
        object->set_Item(name, member);
    }
    return true;
}

bool JsonTextReader::ReadArray(System::Object*& value, int32_t depth)
{
    NextToken();
    JsonArray* array = JsonArray::New();
    value = array;
    for (Item item = NextItem(Token::kArrayClose); item != Item::kClosed; item = NextItem(Token::kArrayClose))
    {
        System::Object* element = nullptr;
        if (item == Item::kTextEnded || !ReadValueAtDepth(element, depth))
            return false;
        // "[1 2]" and "[,1,,2,]" both end up here twice and give the same two elements.
        array->Add(element);
    }
    return true;
}

bool JsonTextReader::ReadString(System::String*& value)
{
    value = nullptr;
    SkipBlanks();
    // The opening quote is taken without a test: a member name that lacks it loses its first unit.
    ++m_Index;
    // One buffer can serve nested containers because a string is finished, and copied into a
    // managed string, before the next one starts.
    m_Units.clear();
    for (;;)
    {
        // Text that ends before the closing quote fails, and value stays null.
        if (m_Index >= m_Text.size())
            return false;
        char16_t unit = m_Text[m_Index++];
        if (unit == u'"')
        {
            value = System::String::New(m_Units);
            return true;
        }
        if (unit != u'\\')
        {
            // Units are taken as they stand, so raw line breaks and other control characters are
            // accepted inside a string.
            m_Units.push_back(unit);
            continue;
        }
        if (!ReadEscape())
            return false;
    }
}

bool JsonTextReader::ReadEscape()
{
    if (m_Index >= m_Text.size())
        return false;
    char16_t unit = m_Text[m_Index++];
    switch (unit)
    {
        case u'"':
        case u'\\':
        case u'/': m_Units.push_back(unit); return true;
        case u'b': m_Units.push_back(u'\b'); return true;
        case u'f': m_Units.push_back(u'\f'); return true;
        case u'n': m_Units.push_back(u'\n'); return true;
        case u'r': m_Units.push_back(u'\r'); return true;
        case u't': m_Units.push_back(u'\t'); return true;
        case u'u': return ReadUnicodeEscape();
        default: return true;  // an unknown escape drops both units
    }
}

// The caller must make sure that four units remain at position. " 41 " gives 4 * 16 + 1 = 65, the
// letter A, whereas "4 1 " fails on its inner blank. Four digits at most fit a 16-bit unit
// exactly.
bool JsonTextReader::ReadHexUnit(size_t position, char16_t& unit) const
{
    // Blanks around the digits are tolerated inside the four units; a sign or prefix is not.
    std::u16string_view digits = m_Text.substr(position, 4);
    while (!digits.empty() && IsParseBlank(digits.front()))
        digits.remove_prefix(1);
    while (!digits.empty() && IsParseBlank(digits.back()))
        digits.remove_suffix(1);
    if (digits.empty())
        return false;
    uint32_t number = 0;
    for (char16_t digit : digits)
    {
        int32_t digitValue = HexDigitValue(digit);
        if (digitValue < 0)
            return false;
        number = number * 16 + static_cast<uint32_t>(digitValue);
    }
    unit = static_cast<char16_t>(number);
    return true;
}

bool JsonTextReader::ReadUnicodeEscape()
{
    char16_t unit = 0;
    if (m_Text.size() - m_Index < 4 || !ReadHexUnit(m_Index, unit))
        return false;
    m_Index += 4;
    if (IsHighSurrogate(unit))
    {
        char16_t low = 0;
        if (m_Text.size() - m_Index < 6 || m_Text[m_Index] != u'\\' || m_Text[m_Index + 1] != u'u' ||
            !ReadHexUnit(m_Index + 2, low) || !IsLowSurrogate(low))
            return false;
        m_Units.push_back(unit);
        m_Units.push_back(low);
        m_Index += 6;
        return true;
    }
    // A low surrogate on its own names no character: malformed text, not an error to raise.
    if (IsLowSurrogate(unit))
        return false;
    m_Units.push_back(unit);
    return true;
}

bool JsonTextReader::ReadNumber(System::Object*& value)
{
    SkipBlanks();
    size_t end = m_Index;
    // Takes the longest run of number units without checking their order, so "1-2" is parsed as
    // one form, not as two numbers.
    while (end < m_Text.size() && kNumberUnits.find(m_Text[end]) != std::u16string_view::npos)
        ++end;
    std::u16string form = LeadingSignForm(m_Text.substr(m_Index, end - m_Index));
    m_Index = end;
    using System::NumberFormatting::ParseResult;
    // The spelling decides the type: "1" becomes a boxed 64-bit integer, while "1.0" and "1e0"
    // become doubles.
    if (form.find_first_of(u".eE") == std::u16string::npos)
    {
        int64_t integer = 0;
        uint64_t unused = 0;
        ParseResult result = System::NumberFormatting::ParseInteger(form, INT64_MIN, INT64_MAX, false, integer, unused);
        // Digits beyond 64 bits are still a number: a double, as the writer's whole doubles are.
        if (result != ParseResult::kOverflow)
        {
            value = System::Boxed(result == ParseResult::kOk ? integer : int64_t{0});
            return result == ParseResult::kOk;
        }
    }
    // Reached by forms with a point or exponent and by integers that overflowed, such as
    // 9223372036854775808, one above INT64_MAX.
    double real = 0.0;
    bool parsed = System::NumberFormatting::ParseFloatingPoint(form, real) == ParseResult::kOk;
    value = System::Boxed(parsed ? real : 0.0);
    return parsed;
}
}
