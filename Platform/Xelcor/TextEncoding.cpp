#include "Platform/Xelcor/TextEncoding.h"

#include <cstdint>
#include <cstring>

namespace xelcor
{
namespace
{
constexpr char16_t kReplacementCharacter = 0xFFFD;

// Length of the sequence a lead byte starts, 0 for a byte that cannot lead.
int Utf8SequenceLength(uint8_t lead)
{
    if (lead < 0x80)
        return 1;
    if (lead >= 0xC2 && lead <= 0xDF)
        return 2;
    if (lead >= 0xE0 && lead <= 0xEF)
        return 3;
    if (lead >= 0xF0 && lead <= 0xF4)
        return 4;
    return 0;
}

void AppendUtf8(std::string& out, uint32_t codePoint)
{
    if (codePoint < 0x80)
        out += static_cast<char>(codePoint);
    else if (codePoint < 0x800)
    {
        out += static_cast<char>(0xC0 | (codePoint >> 6));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    }
    else if (codePoint < 0x10000)
    {
        out += static_cast<char>(0xE0 | (codePoint >> 12));
        out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    }
    else
    {
        out += static_cast<char>(0xF0 | (codePoint >> 18));
        out += static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    }
}
}

size_t AsciiPrefixLength(const char* text, size_t byteCount)
{
    // Eight bytes at a time: most text is plain ASCII and the high bits of a word say it at once.
    constexpr uint64_t kHighBits = 0x8080808080808080ull;
    size_t i = 0;
    for (; i + sizeof(uint64_t) <= byteCount; i += sizeof(uint64_t))
    {
        uint64_t word;
        std::memcpy(&word, text + i, sizeof(word));
        if ((word & kHighBits) != 0)
            break;
    }
    while (i < byteCount && static_cast<uint8_t>(text[i]) < 0x80)
        ++i;
    return i;
}

void WidenAscii(const char* text, size_t byteCount, char16_t* units)
{
    for (size_t i = 0; i < byteCount; ++i)
        units[i] = static_cast<char16_t>(static_cast<uint8_t>(text[i]));
}

std::u16string Utf8ToUtf16(const char* text, size_t byteCount)
{
    std::u16string out;
    const size_t asciiLength = AsciiPrefixLength(text, byteCount);
    if (asciiLength == byteCount)
    {
        out.resize(byteCount);
        WidenAscii(text, byteCount, out.data());
        return out;
    }
    out.reserve(byteCount);
    out.resize(asciiLength);
    WidenAscii(text, asciiLength, out.data());
    const auto* bytes = reinterpret_cast<const uint8_t*>(text);
    size_t i = asciiLength;
    while (i < byteCount)
    {
        if (bytes[i] < 0x80)
        {
            out += static_cast<char16_t>(bytes[i]);
            ++i;
            continue;
        }
        int length = Utf8SequenceLength(bytes[i]);
        if (length == 0 || i + length > byteCount)
        {
            out += kReplacementCharacter;
            ++i;
            continue;
        }
        uint32_t codePoint = length == 1 ? bytes[i] : bytes[i] & (0xFF >> (length + 1));
        bool valid = true;
        for (int k = 1; k < length; ++k)
        {
            if ((bytes[i + k] & 0xC0) != 0x80)
                valid = false;
            codePoint = (codePoint << 6) | (bytes[i + k] & 0x3F);
        }
        const uint32_t minimum[] = {0, 0, 0x80, 0x800, 0x10000};
        if (!valid || codePoint < minimum[length] || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF))
        {
            out += kReplacementCharacter;
            ++i;
            continue;
        }
        if (codePoint >= 0x10000)
        {
            codePoint -= 0x10000;
            out += static_cast<char16_t>(0xD800 + (codePoint >> 10));
            out += static_cast<char16_t>(0xDC00 + (codePoint & 0x3FF));
        }
        else
            out += static_cast<char16_t>(codePoint);
        i += length;
    }
    return out;
}

std::string Utf16ToUtf8(const char16_t* units, size_t unitCount)
{
    std::string out;
    out.reserve(unitCount);
    for (size_t i = 0; i < unitCount; ++i)
    {
        uint32_t unit = units[i];
        if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < unitCount && units[i + 1] >= 0xDC00 && units[i + 1] <= 0xDFFF)
        {
            AppendUtf8(out, 0x10000 + ((unit - 0xD800) << 10) + (units[i + 1] - 0xDC00));
            ++i;
        }
        else
            AppendUtf8(out, unit);
    }
    return out;
}
}
