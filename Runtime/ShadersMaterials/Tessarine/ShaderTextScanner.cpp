/*
 * Splits a private copy of shader text into tokens, one for each NextToken call. NextToken skips
 * blanks and comments, picks a reader by the first byte, and that reader moves m_Position past
 * what it took and leaves the value in m_Value. m_State selects the keyword table and a few
 * special readings; keywords, `2D` and `3D`, mask and colour-material words and a closing brace
 * can change it. BeginScanning must succeed first: before that, and once the input has ended or
 * failed, m_Finished makes NextToken return kTokenEnd. A token's text lasts until the next
 * NextToken or EndScanning call.
 */
#include "Runtime/ShadersMaterials/Tessarine/ShaderTextScanner.h"

#include <cstring>
#include <limits>
#include <string>

#include "Runtime/CoreServices/Memory/AllocateLabeled.h"
#include "Runtime/CoreServices/Memory/StackAllocator.h"
#include "Runtime/ShadersMaterials/Tessarine/ShaderErrors.h"
#include "Runtime/ShadersMaterials/Tessarine/ShaderTextKeywordTable.h"

namespace
{
// What the word reader returns after a directive: no token, go on scanning.
constexpr int32_t kNoToken = -1;

// Bits, not exclusive values: a byte can be in several classes, as "a" is a word start, a word
// part, a mask letter and a reference tail at once.
enum CharacterClass : uint8_t
{
    kWordStart = 1,     // letters, "_" and "#"
    kWordPart = 2,      // letters, digits, "_" and "#"
    kDigit = 4,
    kMaskLetter = 8,    // R, G, B, A in either case and the digit 0
    kReferenceTail = 16  // what may follow the first name inside brackets
};

// A lookup table built at compile time. Bytes that no loop sets, NUL and those above 0x7F among
// them, keep 0 and so end whatever run is being read.
struct CharacterClasses
{
    uint8_t of[256] = {};
    constexpr CharacterClasses()
    {
        for (int c = 'a'; c <= 'z'; ++c)
            of[c] = of[c - 'a' + 'A'] = kWordStart | kWordPart | kReferenceTail;
        for (int c = '0'; c <= '9'; ++c)
            of[c] = kWordPart | kDigit | kReferenceTail;
        of[static_cast<int>('_')] = of[static_cast<int>('#')] = kWordStart | kWordPart | kReferenceTail;
        for (char c : {' ', '(', ')', ',', '.'})
            of[static_cast<uint8_t>(c)] = kReferenceTail;
        // Adds its bit with |=, so it has to follow the letter and digit loops, whose plain
        // assignments would wipe it.
        for (char c : {'r', 'g', 'b', 'a', 'R', 'G', 'B', 'A', '0'})
            of[static_cast<uint8_t>(c)] |= kMaskLetter;
    }
};
constexpr CharacterClasses kClasses;

inline bool Is(char c, uint8_t classBits)
{
    // The cast matters where char is signed: a byte above 0x7F would otherwise be a negative
    // index.
    return (kClasses.of[static_cast<uint8_t>(c)] & classBits) != 0;
}

inline char Lower(char c)
{
    // ASCII letters only and independent of the locale; other bytes come back unchanged.
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + ('a' - 'A')) : c;
}

// Stops at the first difference, so it never reads past the NUL that ends the buffer.
bool StartsWithLowered(const char* text, const char* lowered)
{
    for (; *lowered != '\0'; ++text, ++lowered)
        if (Lower(*text) != *lowered)
            return false;
    return true;
}

// `lowered` must already be lower case, since only `text` is folded. The length has to match too,
// so "#lines" is not "#line".
bool EqualsLowered(const char* text, size_t length, const char* lowered)
{
    if (std::strlen(lowered) != length)
        return false;
    for (size_t i = 0; i < length; ++i)
        if (Lower(text[i]) != lowered[i])
            return false;
    return true;
}

// The states that last until a closing brace; in other states a "}" leaves the state as it is.
bool ClosesBlock(ShaderTextScanner::State state)
{
    return state == ShaderTextScanner::kTextureBlock || state == ShaderTextScanner::kFogBlock ||
           state == ShaderTextScanner::kStencilBlock;
}

// Order and repeats do not matter, and "0" adds no bit: "RGB" gives 8 + 4 + 2 = 14, "bgr" the
// same, and "0" alone gives 0.
int32_t ColorMaskOf(const char* word, size_t length)
{
    int32_t mask = 0;
    for (size_t i = 0; i < length; ++i)
    {
        switch (Lower(word[i]))
        {
            case 'r': mask |= 8; break;
            case 'g': mask |= 4; break;
            case 'b': mask |= 2; break;
            case 'a': mask |= 1; break;
            default: break;
        }
    }
    return mask;
}
}  // namespace

ShaderTextScanner::ShaderTextScanner(ShaderErrors& errors, StackAllocator* textAllocator)
    : m_Errors(errors), m_TextAllocator(textAllocator), m_Keywords(GetShaderTextKeywordTables())
{
}

// May hand a token text back, so the text allocator has to outlive the scanner.
ShaderTextScanner::~ShaderTextScanner()
{
    EndScanning();
}

bool ShaderTextScanner::BeginScanning(const char* text, size_t length)
{
    // Drops the buffer and text of an earlier scan, so one scanner can be reused. It also leaves
    // m_Buffer null and m_Finished true, which the failure path below relies on.
    EndScanning();
    m_Line = 1;
    m_State = kInitial;
    // Two NUL bytes after the copy: every look-ahead of one byte past a NUL stays inside.
    if (length <= std::numeric_limits<size_t>::max() - 2)
        m_Buffer = static_cast<char*>(AllocateLabeled(length + 2, kMemShader, 16, __FILE__, __LINE__));
    // Reached both when the allocation fails and when length + 2 would wrap around and nothing was
    // allocated. m_Finished is still true, so NextToken then just reports the end.
    if (m_Buffer == nullptr)
    {
        ReportParseError("out of memory for the input buffer");
        return false;
    }
    if (length > 0)
        std::memcpy(m_Buffer, text, length);
    m_Buffer[length] = '\0';
    m_Buffer[length + 1] = '\0';
    m_Position = m_Buffer;
    m_End = m_Buffer + length;
    m_Finished = false;
    return true;
}

void ShaderTextScanner::EndScanning()
{
    // Goes through the text allocator, while the buffer has its own. Both are nulled after
    // release, so a repeated call does nothing more; m_Line is kept and stays readable afterwards.
    ReleaseText();
    if (m_Buffer != nullptr)
        FreeLabeled(m_Buffer, kMemShader);
    m_Buffer = nullptr;
    m_Position = m_End = nullptr;
    m_State = kInitial;
    m_Finished = true;
    m_Value = ShaderTextTokenValue();
}

void ShaderTextScanner::CountLines(size_t count)
{
    // A `#LINE` may have set the largest line already; the counter stays there.
    const size_t room = static_cast<size_t>(std::numeric_limits<int32_t>::max() - m_Line);
    // m_Line starts at 1 and `#LINE` sets it between 0 and the largest int, so `room` cannot be
    // negative. With 3 lines of room, a count of 5 adds 3.
    m_Line += static_cast<int32_t>(count < room ? count : room);
}

void ShaderTextScanner::ReportParseError(const char* message)
{
    m_Errors.AddError(std::string("Parse error: ") + message, m_Line, false, false);
}

void ShaderTextScanner::ReleaseText()
{
    if (m_Text != nullptr)
    {
        // TextToken has two sources for its memory, the stack block and the fallback allocation,
        // and each needs its own way of release.
        if (m_TextAllocator->IsInsideBlock(m_Text))
            m_TextAllocator->ReleaseEntry(m_Text);
        else
            m_TextAllocator->Deallocate(m_Text);
    }
    m_Text = nullptr;
    m_Value.text = nullptr;
    m_Value.textLength = 0;
}

int32_t ShaderTextScanner::NextToken()
{
    ReleaseText();
    if (m_Finished)
        return kTokenEnd;
    // Has to come before the general loop, because this state gives quotes, comments and line ends
    // no meaning.
    if (m_State == kColorMaterialMode)
        return ScanColorMaterialMode();

    const char* p = m_Position;
    for (;;)
    {
        while (*p == ' ')  // indentation runs are the commonest bytes
            ++p;
        if (p >= m_End)
        {
            m_Position = p;
            m_Finished = true;
            return kTokenEnd;
        }
        const char c = *p;
        switch (c)
        {
            case ' ':
            case '\t':
                ++p;
                continue;
            case '\r':
                // "\r\n" and "\n\r" each count as one line break. Looking at p[1] is within the
                // buffer even on the last byte, thanks to the NUL bytes after the text.
                p += p[1] == '\n' ? 2 : 1;
                CountLines(1);
                continue;
            case '\n':
                p += p[1] == '\r' ? 2 : 1;
                CountLines(1);
                continue;
            case '/':
                if (p[1] == '/')
                {
                    p += 2;
                    // Stops on the line end without taking it, so the next round of the loop
                    // counts that line.
                    while (*p != '\r' && *p != '\n' && *p != '\0')
                        ++p;
                    continue;
                }
                if (p[1] == '*')
                {
                    m_Position = p + 2;
                    if (!SkipBlockComment())
                    {
                        m_Finished = true;
                        return kTokenEnd;
                    }
                    p = m_Position;
                    continue;
                }
                return SingleCharacter(p);
            case '"':
                return ScanString(p);
            case '[':
                return ScanReference(p);
            case '-':
            case '.':
                return ScanDigitOrDot(p);
            default:
                break;
        }
        if (Is(c, kDigit))
            return ScanDigitOrDot(p);
        if (Is(c, kWordStart))
        {
            const int32_t token = ScanWord(p);
            if (token != kNoToken)
                return token;
            p = m_Position;  // a directive was read
            continue;
        }
        return SingleCharacter(p);
    }
}

int32_t ShaderTextScanner::SingleCharacter(const char* start)
{
    m_Position = start + 1;
    // Read as signed on purpose: byte 0x80 becomes -128, below 1, while ASCII characters keep
    // their positive code.
    const int32_t code = static_cast<signed char>(*start);
    if (code < 1)
    {
        // A NUL or a byte above 0x7F ends the input: the byte still reaches the parser as its
        // signed code (below 1, which the parser reads as the end), and nothing is scanned after it.
        m_Finished = true;
        return code == 0 ? kTokenEnd : code;
    }
    if (code == '}' && ClosesBlock(m_State))
        m_State = kInitial;
    return code;
}

int32_t ShaderTextScanner::TextToken(int32_t token, const char* text, size_t length)
{
    // Texts are released before the next token is read, so each is the stack's top.
    m_Text = static_cast<char*>(m_TextAllocator->TryAllocateDefaultAligned(length + 1));
    if (m_Text == nullptr)
        m_Text = static_cast<char*>(m_TextAllocator->Allocate(length + 1, 16));
    if (m_Text == nullptr)
    {
        ReportParseError("out of memory for a token text");
        m_Finished = true;
        return kTokenEnd;
    }
    // Copied from the source as written, so identifiers keep their case. Only the text fields of
    // m_Value are set here; `integer` and `number` may still hold an earlier token's values.
    std::memcpy(m_Text, text, length);
    m_Text[length] = '\0';
    m_Value.text = m_Text;
    m_Value.textLength = static_cast<uint32_t>(length);
    return token;
}

int32_t ShaderTextScanner::ScanWord(const char* start)
{
    const char* p = start + 1;
    // Takes the longest run of word bytes before any lookup, which is why a keyword followed by a
    // letter or digit becomes an identifier.
    while (Is(*p, kWordPart))
        ++p;
    const size_t length = static_cast<size_t>(p - start);

    if (m_State == kColorMaskValue)
    {
        // A word made only of mask letters is a mask, whatever else it would spell.
        const char* q = start;
        while (q < p && Is(*q, kMaskLetter))
            ++q;
        if (q == p)
        {
            m_Position = p;
            m_Value.integer = ColorMaskOf(start, length);
            m_State = kInitial;
            return kTokenColorMaskWord;
        }
    }

    if (length <= kLongestShaderTextKeyword)
    {
        // Zero-filled because Find compares all 24 bytes as three words; leftover bytes after a
        // short word would make equal words differ.
        char lowered[kLongestShaderTextKeyword] = {};
        for (size_t i = 0; i < length; ++i)
            lowered[i] = Lower(start[i]);
        const uint32_t hash = HashShaderTextWord(lowered, length);

        if (m_State == kTextureBlock && p[0] == ' ' && StartsWithLowered(p + 1, "alpha"))
        {
            // "Previous Alpha" with exactly one space is one token, longer than the word alone.
            const ShaderTextKeyword* source = m_Keywords[kTextureBlock].Find(lowered, length, hash);
            if (source != nullptr && source->token == kTokenCombinerSource)
            {
                // Skips the space and the five letters of "alpha". The value is the plain source's
                // plus 4, so a source with value 1 gives 5.
                m_Position = p + 6;
                m_Value.integer = source->value + 4;
                return kTokenCombinerSource;
            }
        }

        if (start[0] == '#')
        {
            // The directive readers start at m_Position, so it must be past the word before they
            // run. A "#" word that is no directive goes on to the keyword lookup and may end as an
            // identifier.
            m_Position = p;
            if (EqualsLowered(lowered, length, "#line"))
                return ReadLineDirective() ? kNoToken : kTokenEnd;
            if (EqualsLowered(lowered, length, "#warning"))
                return ReadMessageDirective(false) ? kNoToken : kTokenEnd;
            if (EqualsLowered(lowered, length, "#error"))
                return ReadMessageDirective(true) ? kNoToken : kTokenEnd;
        }

        if (const ShaderTextKeyword* keyword = m_Keywords[m_State].Find(lowered, length, hash))
        {
            m_Position = p;
            m_Value.integer = keyword->value;
            if (keyword->nextState >= 0)
                m_State = static_cast<State>(keyword->nextState);
            return keyword->token;
        }
    }
    m_Position = p;
    // An unknown word, or one too long for the table, does not change m_State: the scanner goes on
    // waiting for that state's words.
    return TextToken(kTokenIdentifier, start, length);
}

// Handles digits, "-" and ".". A minus directly before a number belongs to it, so "1-2" reads as 1
// and then -2; a lone "-" or "." comes back as a single character.
int32_t ShaderTextScanner::ScanDigitOrDot(const char* start)
{
    const char* p = start;
    if (*p == '-')
        ++p;
    const char* digits = p;
    while (Is(*p, kDigit))
        ++p;
    const char* integerEnd = p;
    const bool hasInteger = integerEnd > digits;
    // `end` stays null when there is no number. "12" ends after the digits, "12." takes the dot as
    // well, and ".5" needs a digit after its dot.
    const char* end = nullptr;
    if (hasInteger)
        end = *p == '.' ? p + 1 : p;
    else if (*p == '.' && Is(p[1], kDigit))
        end = p + 1;
    if (end != nullptr)
        while (end > integerEnd && Is(*end, kDigit))
            ++end;

    const size_t numberLength = end != nullptr ? static_cast<size_t>(end - start) : 0;

    // `2D` and `3D` are keywords where the declarations are, longer than the digit alone.
    if ((m_State == kInitial || m_State == kTextureBlock) && (*start == '2' || *start == '3') &&
        Lower(start[1]) == 'd' && numberLength < 2)
    {
        m_Position = start + 2;
        m_Value.integer = *start - '0';
        m_State = kTextureBlock;
        return kTokenTextureDimension;
    }
    // In "0" the mask and the number are both one byte long, so it is a mask of 0. In "0.5" the
    // number is three bytes against one, so it is read as a number.
    if (m_State == kColorMaskValue && *start == '0')
    {
        const char* q = start;
        while (Is(*q, kMaskLetter))
            ++q;
        // The mask wins a tie; a longer identifier cannot start with a digit.
        if (static_cast<size_t>(q - start) >= numberLength)
        {
            m_Position = q;
            m_Value.integer = ColorMaskOf(start, static_cast<size_t>(q - start));
            m_State = kInitial;
            return kTokenColorMaskWord;
        }
    }
    if (numberLength == 0)
        return SingleCharacter(start);

    // For "-12.25" the integer loop gives 1, then 12; the fraction adds 2 * 0.1 and 5 * 0.01 for
    // 12.25, and the sign is applied last.
    double value = 0.0;
    for (const char* d = digits; d < integerEnd; ++d)
        value = value * 10.0 + (*d - '0');
    if (integerEnd < end)
    {
        double weight = 1.0;
        for (const char* d = integerEnd + 1; d < end; ++d)
        {
            weight *= 0.1;
            value += (*d - '0') * weight;
        }
    }
    if (*start == '-')
        value = -value;
    m_Position = end;
    m_Value.number = static_cast<float>(value);
    return kTokenNumber;
}

// Strings have no escapes: the next quote ends the text, which may span lines. Without a closing
// quote no lines are counted here, because the same bytes are then scanned again as ordinary
// tokens.
int32_t ShaderTextScanner::ScanString(const char* start)
{
    const char* p = start + 1;
    size_t lineFeeds = 0;
    while (*p != '"' && *p != '\0')
    {
        lineFeeds += *p == '\n';
        ++p;
    }
    if (*p != '"')
        return SingleCharacter(start);  // no closing quote: the quote alone
    CountLines(lineFeeds);
    m_Position = p + 1;
    return TextToken(kTokenString, start + 1, static_cast<size_t>(p - start - 1));
}

// The token text leaves out the brackets. The first byte must be a word start, while blanks,
// parentheses, commas and dots may follow: "[Range(0, 1.5)]" gives "Range(0, 1.5)". If anything
// else comes before "]", just "[" is returned and scanning resumes behind it.
int32_t ShaderTextScanner::ScanReference(const char* start)
{
    const char* p = start + 1;
    if (!Is(*p, kWordStart))
        return SingleCharacter(start);
    ++p;
    while (Is(*p, kReferenceTail))
        ++p;
    if (*p != ']')
        return SingleCharacter(start);
    m_Position = p + 1;
    return TextToken(kTokenReference, start + 1, static_cast<size_t>(p - start - 1));
}

int32_t ShaderTextScanner::ScanColorMaterialMode()
{
    // Only the two mode words count; everything else, line breaks too, is passed over uncounted.
    const char* p = m_Position;
    while (p < m_End)
    {
        int32_t mode = 0;
        size_t length = 0;
        // The check of the remaining length keeps the comparison inside the text. A match gives 1
        // for "emission" or 2 for "ambientanddiffuse" and returns to the initial state.
        if (Lower(*p) == 'e' && static_cast<size_t>(m_End - p) >= 8 && EqualsLowered(p, 8, "emission"))
        {
            mode = 1;
            length = 8;
        }
        else if (Lower(*p) == 'a' && static_cast<size_t>(m_End - p) >= 17 && EqualsLowered(p, 17, "ambientanddiffuse"))
        {
            mode = 2;
            length = 17;
        }
        if (mode != 0)
        {
            m_Position = p + length;
            m_State = kInitial;
            m_Value.integer = mode;
            return kTokenColorMaterialMode;
        }
        ++p;
    }
    m_Position = p;
    m_Finished = true;
    return kTokenEnd;
}

bool ShaderTextScanner::SkipBlockComment()
{
    const char* p = m_Position;
    int depth = 1;
    auto take = [&](char& c) {
        if (p >= m_End || *p == '\0')
            return false;
        c = *p++;
        return true;
    };
    char c = 0;
    for (;;)
    {
        if (!take(c))
            break;
        if (c == '\n')
        {
            CountLines(1);
        }
        else if (c == '\r')
        {
            CountLines(1);
            if (!take(c))
                break;
            if (c == '\r')
                CountLines(1);
        }
        else if (c == '*')
        {
            do
            {
                if (!take(c))
                    break;
            } while (c == '*');
            if (c == '*')
                break;  // the input ended inside the run
            if (c == '/')
            {
                if (--depth == 0)
                {
                    m_Position = p;
                    return true;
                }
                // The "/" of this "*/" may open the next comment level.
                if (!take(c))
                    break;
                if (c == '*')
                    ++depth;
            }
        }
        else if (c == '/')
        {
            if (!take(c))
                break;
            if (c == '*')
                ++depth;
        }
    }
    m_Position = p;
    ReportParseError("Block comment not closed (EOF in comment)");
    return false;
}

bool ShaderTextScanner::ReadLineDirective()
{
    const char* p = m_Position;
    int64_t value = 0;
    int digitCount = 0;
    for (;;)
    {
        if (p >= m_End || *p == '\0')
        {
            m_Position = p;
            ReportParseError("EOF in #LINE directive");
            m_Finished = true;
            return false;
        }
        const char c = *p++;
        if (c == ' ' || c == '\t')
            continue;
        if (!Is(c, kDigit))
            break;
        // Digits past the 255th are read but ignored. The clamp after each step keeps the 64-bit
        // product from overflowing.
        if (digitCount < 255)
        {
            ++digitCount;
            // Saturates: a line number above the largest int stays the largest int.
            value = value * 10 + (c - '0');
            if (value > std::numeric_limits<int32_t>::max())
                value = std::numeric_limits<int32_t>::max();
        }
    }
    m_Position = p;
    m_Line = static_cast<int32_t>(value);
    return true;
}

bool ShaderTextScanner::ReadMessageDirective(bool isError)
{
    const char* notTerminated = isError ? "#error not terminated" : "#warning not terminated";
    const char* p = m_Position;
    while (*p == ' ' || *p == '\t')
        ++p;
    const char* messageStart = p;
    while (p < m_End && *p != '\r' && *p != '\n' && *p != '\0')
        ++p;
    // An empty message, or one that runs into the end of the input without a line end, is reported
    // as a parse error and ends the token stream.
    if (p == messageStart || p >= m_End || *p == '\0')
    {
        m_Position = p;
        ReportParseError(notTerminated);
        m_Finished = true;
        return false;
    }
    // The error is filed under the directive's own line, and scanning goes on: an `#error` does
    // not stop the token stream.
    m_Errors.AddError(std::string(messageStart, p), m_Line, !isError, false);
    m_Position = p + 1;  // the line end goes with the message, uncounted
    return true;
}
