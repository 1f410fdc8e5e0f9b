#include "Runtime/Networking/Cloud/CompactJson.h"

#include <cstring>

namespace OrvexEngine
{
namespace CloudWebService
{
namespace
{
constexpr int kMaxJsonDepth = 512;

// The length of the well-formed UTF-8 sequence at text[at] (no overlong forms, no surrogates,
// nothing above U+10FFFF); 0 when the bytes there are not one.
size_t Utf8SequenceLength(const std::string& text, size_t at)
{
    const unsigned char lead = static_cast<unsigned char>(text[at]);
    if (lead < 0x80)
        return 1;
    size_t length = 0;
    unsigned char low = 0x80, high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF)
        length = 2;
    else if (lead >= 0xE0 && lead <= 0xEF)
    {
        length = 3;
        if (lead == 0xE0)
            low = 0xA0;
        else if (lead == 0xED)
            high = 0x9F;
    }
    else if (lead >= 0xF0 && lead <= 0xF4)
    {
        length = 4;
        if (lead == 0xF0)
            low = 0x90;
        else if (lead == 0xF4)
            high = 0x8F;
    }
    else
        return 0;
    if (at + length > text.size())
        return 0;
    for (size_t i = 1; i < length; ++i)
    {
        const unsigned char next = static_cast<unsigned char>(text[at + i]);
        if (next < (i == 1 ? low : 0x80) || next > (i == 1 ? high : 0xBF))
            return 0;
    }
    return length;
}

class JsonCompactor
{
public:
    JsonCompactor(const std::string& text, std::string& output) : m_Text(text), m_Output(output) {}

    bool Run()
    {
        m_Output.clear();
        m_Output.reserve(m_Text.size());
        SkipSpace();
        if (!Value(0))
            return false;
        SkipSpace();
        return m_At == m_Text.size();
    }

private:
    bool AtEnd() const { return m_At >= m_Text.size(); }
    char Peek() const { return AtEnd() ? '\0' : m_Text[m_At]; }

    void SkipSpace()
    {
        while (!AtEnd() && (Peek() == ' ' || Peek() == '\t' || Peek() == '\n' || Peek() == '\r'))
            ++m_At;
    }

    bool Value(int depth)
    {
        if (depth > kMaxJsonDepth)
            return false;
        switch (Peek())
        {
            case '{': return Container(depth, '}', true);
            case '[': return Container(depth, ']', false);
            case '"': return String();
            case 't': return Word("true");
            case 'f': return Word("false");
            case 'n': return Word("null");
            default: return Number();
        }
    }

    bool Container(int depth, char close, bool isObject)
    {
        m_Output.push_back(m_Text[m_At++]);
        SkipSpace();
        if (Peek() == close)
        {
            m_Output.push_back(m_Text[m_At++]);
            return true;
        }
        for (;;)
        {
            if (isObject)
            {
                if (Peek() != '"' || !String())
                    return false;
                SkipSpace();
                if (Peek() != ':')
                    return false;
                m_Output.push_back(m_Text[m_At++]);
                SkipSpace();
            }
            if (!Value(depth + 1))
                return false;
            SkipSpace();
            if (Peek() == ',')
            {
                m_Output.push_back(m_Text[m_At++]);
                SkipSpace();
                continue;
            }
            if (Peek() != close)
                return false;
            m_Output.push_back(m_Text[m_At++]);
            return true;
        }
    }

    bool Word(const char* word)
    {
        const size_t length = std::strlen(word);
        if (m_Text.compare(m_At, length, word) != 0)
            return false;
        m_Output.append(word, length);
        m_At += length;
        return true;
    }

    static bool IsDigit(char c) { return c >= '0' && c <= '9'; }
    static bool IsHexDigit(char c) { return IsDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

    // Four hexadecimal digits at the position, read into unit.
    bool HexUnit(int& unit)
    {
        unit = 0;
        for (int i = 0; i < 4; ++i, ++m_At)
        {
            const char c = Peek();
            if (!IsHexDigit(c))
                return false;
            unit = unit * 16 + (IsDigit(c) ? c - '0' : (c | 0x20) - 'a' + 10);
        }
        return true;
    }

    bool Digits()
    {
        const size_t start = m_At;
        while (IsDigit(Peek()))
            ++m_At;
        return m_At > start;
    }

    bool Number()
    {
        const size_t start = m_At;
        if (Peek() == '-')
            ++m_At;
        if (Peek() == '0')
            ++m_At;
        else if (!Digits())
            return false;
        if (Peek() == '.')
        {
            ++m_At;
            if (!Digits())
                return false;
        }
        if (Peek() == 'e' || Peek() == 'E')
        {
            ++m_At;
            if (Peek() == '+' || Peek() == '-')
                ++m_At;
            if (!Digits())
                return false;
        }
        m_Output.append(m_Text, start, m_At - start);
        return true;
    }

    bool String()
    {
        const size_t start = m_At++;
        for (;;)
        {
            if (AtEnd())
                return false;
            const unsigned char c = static_cast<unsigned char>(m_Text[m_At]);
            if (c < 0x20)
                return false;
            if (c >= 0x80)
            {
                const size_t sequence = Utf8SequenceLength(m_Text, m_At);
                if (sequence == 0)
                    return false;
                m_At += sequence;
                continue;
            }
            ++m_At;
            if (c == '"')
                break;
            if (c != '\\')
                continue;
            const char escaped = Peek();
            ++m_At;
            if (escaped == 'u')
            {
                // A surrogate escape must come as a high-low pair.
                int unit = 0;
                if (!HexUnit(unit))
                    return false;
                if (unit >= 0xDC00 && unit <= 0xDFFF)
                    return false;
                if (unit >= 0xD800 && unit <= 0xDBFF)
                {
                    int low = 0;
                    if (Peek() != '\\' || m_At + 1 >= m_Text.size() || m_Text[m_At + 1] != 'u')
                        return false;
                    m_At += 2;
                    if (!HexUnit(low) || low < 0xDC00 || low > 0xDFFF)
                        return false;
                }
            }
            else if (std::strchr("\"\\/bfnrt", escaped) == nullptr || escaped == '\0')
                return false;
        }
        m_Output.append(m_Text, start, m_At - start);
        return true;
    }

    const std::string& m_Text;
    std::string& m_Output;
    size_t m_At = 0;
};
}  // namespace

bool CompactJsonText(const std::string& text, std::string& output)
{
    std::string compacted;
    if (!JsonCompactor(text, compacted).Run())
        return false;
    output.swap(compacted);
    return true;
}
bool IsCompactJsonValue(const std::string& text)
{
    std::string compacted;
    return JsonCompactor(text, compacted).Run() && compacted.size() == text.size();
}

void AppendJsonString(std::string& output, const std::string& text)
{
    static const char kHexDigits[] = "0123456789abcdef";
    output.push_back('"');
    for (size_t at = 0; at < text.size(); ++at)
    {
        const char c = text[at];
        const unsigned char byte = static_cast<unsigned char>(c);
        if (byte >= 0x80)
        {
            // A byte that begins no well-formed sequence becomes U+FFFD, so the text stays UTF-8.
            const size_t sequence = Utf8SequenceLength(text, at);
            if (sequence == 0)
                output += "\\ufffd";
            else
                output.append(text, at, sequence);
            at += sequence == 0 ? 0 : sequence - 1;
        }
        else if (c == '"' || c == '\\')
        {
            output.push_back('\\');
            output.push_back(c);
        }
        else if (byte < 0x20)
        {
            output += "\\u00";
            output.push_back(kHexDigits[byte >> 4]);
            output.push_back(kHexDigits[byte & 0xF]);
        }
        else
            output.push_back(c);
    }
    output.push_back('"');
}
}  // namespace CloudWebService
}  // namespace OrvexEngine
