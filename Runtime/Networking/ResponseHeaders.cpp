#include "Runtime/Networking/ResponseHeaders.h"

#include <cctype>

namespace
{
unsigned char Fold(char c)
{
    const unsigned char byte = static_cast<unsigned char>(c);
    return byte >= 'A' && byte <= 'Z' ? static_cast<unsigned char>(byte - 'A' + 'a') : byte;
}

bool IsLineBreak(char c)
{
    return c == '\r' || c == '\n';
}
} // namespace

bool ASCIICaseInsensitiveLess::operator()(const std::string& a, const std::string& b) const
{
    const size_t common = a.size() < b.size() ? a.size() : b.size();
    for (size_t i = 0; i < common; ++i)
    {
        const unsigned char x = Fold(a[i]);
        const unsigned char y = Fold(b[i]);
        if (x != y)
            return x < y;
    }
    return a.size() < b.size();
}

void SetResponseHeader(ResponseHeaderMap& map, const std::string& name, const std::string& value)
{
    map[name] = value;
}

void ParseHeaderBlock(ResponseHeaderMap& map, const char* text, size_t length)
{
    if (text == nullptr)
        return;
    size_t i = 0;
    while (i < length)
    {
        while (i < length && IsLineBreak(text[i]))
            ++i;
        if (i >= length)
            break;
        const size_t lineStart = i;
        while (i < length && !IsLineBreak(text[i]))
            ++i;
        const size_t lineEnd = i;

        size_t colon = lineStart;
        while (colon < lineEnd && text[colon] != ':')
            ++colon;
        if (colon == lineEnd)
            continue;
        size_t valueStart = colon + 1;
        while (valueStart < lineEnd && std::isspace(static_cast<unsigned char>(text[valueStart])))
            ++valueStart;
        SetResponseHeader(map, std::string(text + lineStart, colon - lineStart),
                          std::string(text + valueStart, lineEnd - valueStart));
    }
}

std::string BuildResponseHeaderText(const ResponseHeaderMap& map)
{
    std::string text;
    for (const auto& [name, value] : map)
    {
        text += name;
        text += ": ";
        text += value;
        text += "\r\n";
    }
    return text;
}
