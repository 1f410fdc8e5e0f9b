#include "Runtime/Networking/Cloud/CompactJson.h"

#include <cstring>

namespace OrvexEngine
{
namespace CloudWebService
{
namespace
{
constexpr int kMaxJsonDepth = 512;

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
            ++m_At;
            if (c == '"')
                break;
            if (c != '\\')
                continue;
            const char escaped = Peek();
            ++m_At;
            if (escaped == 'u')
            {
                for (int i = 0; i < 4; ++i, ++m_At)
                    if (!IsHexDigit(Peek()))
                        return false;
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
}  // namespace CloudWebService
}  // namespace OrvexEngine
