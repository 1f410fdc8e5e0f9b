/*
 * Decodes the text to code points, gathers each base character with what attaches to it, and
 * writes that sequence as UTF-16 for SequenceIsEmoji to judge. The scan stops at the first emoji;
 * empty text has none.
 */
#include "Classes/UI/EmojiDetection.h"

#include <cstdint>
#include <vector>

#include "Platform/Host/PlatformString.h"

namespace
{
bool IsRegionalIndicator(uint32_t c)
{
    return c >= 0x1F1E6 && c <= 0x1F1FF;
}

// Code points that attach to the character before them.
bool Extends(uint32_t c)
{
    return (c >= 0x0300 && c <= 0x036F) || (c >= 0x1AB0 && c <= 0x1AFF) || (c >= 0x1DC0 && c <= 0x1DFF) ||
           (c >= 0x20D0 && c <= 0x20FF) || (c >= 0xFE20 && c <= 0xFE2F) || (c >= 0xFE00 && c <= 0xFE0F) ||
           (c >= 0xE0100 && c <= 0xE01EF) || (c >= 0x1F3FB && c <= 0x1F3FF) || (c >= 0xE0020 && c <= 0xE007F) ||
           c == 0x200D;
}

// U+1F600 shows the split: less 0x10000 it is 0xF600, whose upper bits give 0xD83D and whose lower
// ten give 0xDE00.
void AppendUTF16(std::vector<uint16_t>& units, uint32_t c)
{
    if (c < 0x10000)
    {
        units.push_back(uint16_t(c));
        return;
    }
    c -= 0x10000;
    units.push_back(uint16_t(0xD800 + (c >> 10)));
    units.push_back(uint16_t(0xDC00 + (c & 0x3FF)));
}

// Needs at least one unit, which the caller provides by appending the base character first.
bool SequenceIsEmoji(const std::vector<uint16_t>& units)
{
    const uint16_t a = units[0];
    const bool highSurrogate = a >= 0xD800 && a <= 0xDBFF;
    if (highSurrogate)
    {
        if (units.size() < 2)
            return false;
        const uint32_t code = 0x10000 + ((uint32_t(a) - 0xD800) << 10) + (uint32_t(units[1]) - 0xDC00);
        return code >= 0x1D000 && code <= 0x1F9FF;
    }
    if (units.size() >= 2)
        return units[1] == 0x20E3 || (a >= 0x270A && a <= 0x270D);
    return (a >= 0x2100 && a <= 0x27FF) || (a >= 0x2900 && a <= 0x297F) || (a >= 0x2B05 && a <= 0x2BFF);
}

std::vector<uint32_t> CodePoints(const std::string& utf8)
{
    std::vector<uint32_t> codes;
    for (size_t i = 0; i < utf8.size();)
    {
        uint32_t code = 0xFFFD;
        const size_t length = HostDecodeUTF8(utf8.data(), utf8.size(), i, code);
        // A length of 0 counts as one replacement character and one byte, so the loop always moves
        // on.
        codes.push_back(length == 0 ? 0xFFFD : code);
        i += length == 0 ? 1 : length;
    }
    return codes;
}
}  // namespace

bool StringContainsEmoji(const std::string& utf8)
{
    const std::vector<uint32_t> codes = CodePoints(utf8);
    for (size_t i = 0; i < codes.size();)
    {
        std::vector<uint16_t> sequence;
        AppendUTF16(sequence, codes[i]);
        size_t next = i + 1;
        // Takes two indicators at most; a third one starts the next sequence.
        if (IsRegionalIndicator(codes[i]) && next < codes.size() && IsRegionalIndicator(codes[next]))
            AppendUTF16(sequence, codes[next++]);
        while (next < codes.size() && Extends(codes[next]))
        {
            // A joiner also pulls in the code point after it, which Extends would not accept:
            // U+1F468, U+200D, U+1F469 stay one sequence.
            const bool joiner = codes[next] == 0x200D;
            AppendUTF16(sequence, codes[next++]);
            if (joiner && next < codes.size())
                AppendUTF16(sequence, codes[next++]);
        }
        if (SequenceIsEmoji(sequence))
            return true;
        i = next;
    }
    return false;
}
