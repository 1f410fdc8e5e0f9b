#include "Platform/Xelcor/TextEncoding.h"

#include "Platform/Xelcor/AsciiTextEquality.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

// Decodes the sequence at bytes[i]: its code point (U+FFFD for a malformed byte) and how many
// bytes it takes. One decoder for conversion and comparison, so both see the same text.
uint32_t DecodeUtf8Sequence(const uint8_t* bytes, size_t byteCount, size_t i, size_t& consumed)
{
    consumed = 1;
    if (bytes[i] < 0x80)
        return bytes[i];
    const int length = Utf8SequenceLength(bytes[i]);
    if (length == 0 || i + static_cast<size_t>(length) > byteCount)
        return kReplacementCharacter;
    uint32_t codePoint = bytes[i] & (0xFF >> (length + 1));
    for (int k = 1; k < length; ++k)
    {
        if ((bytes[i + k] & 0xC0) != 0x80)
            return kReplacementCharacter;
        codePoint = (codePoint << 6) | (bytes[i + k] & 0x3F);
    }
    const uint32_t minimum[] = {0, 0, 0x80, 0x800, 0x10000};
    if (codePoint < minimum[length] || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF))
        return kReplacementCharacter;
    consumed = static_cast<size_t>(length);
    return codePoint;
}

// The UTF-16 units of a code point; returns how many (1 or 2).
int EncodeUtf16(uint32_t codePoint, char16_t units[2])
{
    if (codePoint < 0x10000)
    {
        units[0] = static_cast<char16_t>(codePoint);
        return 1;
    }
    codePoint -= 0x10000;
    units[0] = static_cast<char16_t>(0xD800 + (codePoint >> 10));
    units[1] = static_cast<char16_t>(0xDC00 + (codePoint & 0x3FF));
    return 2;
}

// Byte k of a little-endian word moved to unit k of four UTF-16 units.
uint64_t WidenFourBytes(uint32_t bytes)
{
    uint64_t units = bytes;
    units = (units | (units << 16)) & 0x0000FFFF0000FFFFull;
    return (units | (units << 8)) & 0x00FF00FF00FF00FFull;
}

// Whether the bytes are ASCII and equal to the units at the same index. A byte at or above 0x80
// fails even when the unit has the same value: such a byte starts a sequence that decodes to
// something else.
bool EqualAsciiFour(const char* text, const char16_t* units)
{
    uint32_t word;
    std::memcpy(&word, text, sizeof(word));
    uint64_t stored;
    std::memcpy(&stored, units, sizeof(stored));
    return (word & 0x80808080u) == 0 && WidenFourBytes(word) == stored;
}

bool EqualAsciiEight(const char* text, const char16_t* units)
{
#if defined(__SSE2__)
    const __m128i bytes = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(text));
    const __m128i widened = _mm_unpacklo_epi8(bytes, _mm_setzero_si128());
    const __m128i stored = _mm_loadu_si128(reinterpret_cast<const __m128i*>(units));
    return _mm_movemask_epi8(bytes) == 0 && _mm_movemask_epi8(_mm_cmpeq_epi16(widened, stored)) == 0xFFFF;
#else
    return EqualAsciiFour(text, units) && EqualAsciiFour(text + 4, units + 4);
#endif
}

// How many leading bytes are ASCII and equal to the units at the same index: whole words while
// they qualify, the last partial word as an overlapping one, bytes only around a difference.
size_t EqualAsciiPrefixLength(const char* text, const char16_t* units, size_t count)
{
    static_assert(std::endian::native == std::endian::little, "the word-wise widening assumes little-endian units");
    size_t i = 0;
    if (count >= 8)
    {
        while (i + 8 <= count && EqualAsciiEight(text + i, units + i))
            i += 8;
        if (i + 8 > count && EqualAsciiEight(text + count - 8, units + count - 8))
            return count;
    }
    else if (count >= 4)
    {
        if (EqualAsciiFour(text, units) && EqualAsciiFour(text + count - 4, units + count - 4))
            return count;
    }
    while (i < count && static_cast<uint8_t>(text[i]) < 0x80 && units[i] == static_cast<uint8_t>(text[i]))
        ++i;
    return i;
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
    // The last partial word of all-ASCII text as one overlapping word.
    if (i < byteCount && i + sizeof(uint64_t) > byteCount && byteCount >= sizeof(uint64_t))
    {
        uint64_t word;
        std::memcpy(&word, text + byteCount - sizeof(word), sizeof(word));
        if ((word & kHighBits) == 0)
            return byteCount;
    }
    while (i < byteCount && static_cast<uint8_t>(text[i]) < 0x80)
        ++i;
    return i;
}

void WidenAscii(const char* text, size_t byteCount, char16_t* units)
{
    size_t i = 0;
#if defined(__SSE2__)
    for (; i + 8 <= byteCount; i += 8)
    {
        const __m128i bytes = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(text + i));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(units + i), _mm_unpacklo_epi8(bytes, _mm_setzero_si128()));
    }
#endif
    for (; i + 4 <= byteCount; i += 4)
    {
        uint32_t word;
        std::memcpy(&word, text + i, sizeof(word));
        const uint64_t widened = WidenFourBytes(word);
        std::memcpy(units + i, &widened, sizeof(widened));
    }
    for (; i < byteCount; ++i)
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
    for (size_t i = asciiLength; i < byteCount;)
    {
        size_t consumed = 0;
        char16_t units[2];
        out.append(units, static_cast<size_t>(EncodeUtf16(DecodeUtf8Sequence(bytes, byteCount, i, consumed), units)));
        i += consumed;
    }
    return out;
}

namespace
{
// The comparison past an equal ASCII prefix, decoding sequence by sequence; kept out of line so
// the all-ASCII case stays a short leaf.
[[gnu::noinline]] bool DecodedTextEquals(const char* text, size_t byteCount, const char16_t* units, size_t unitCount, size_t from)
{
    const auto* bytes = reinterpret_cast<const uint8_t*>(text);
    size_t unit = from;
    for (size_t i = from; i < byteCount;)
    {
        size_t consumed = 0;
        char16_t decoded[2];
        const int decodedCount = EncodeUtf16(DecodeUtf8Sequence(bytes, byteCount, i, consumed), decoded);
        for (int k = 0; k < decodedCount; ++k, ++unit)
        {
            if (unit == unitCount || units[unit] != decoded[k])
                return false;
        }
        i += consumed;
    }
    return unit == unitCount;
}
}

bool Utf8EqualsUtf16(const char* text, size_t byteCount, const char16_t* units, size_t unitCount)
{
    // Every byte yields at most one unit (a four-byte sequence yields two), so more units than
    // bytes can never match; fewer can, once multi-byte sequences are involved.
    if (unitCount > byteCount)
        return false;
    if (unitCount == byteCount && EqualAsciiText(text, units, unitCount))
        return true;
    const size_t asciiLength = EqualAsciiPrefixLength(text, units, unitCount);
    // All bytes equal ASCII units means as many units as bytes.
    if (asciiLength == byteCount)
        return true;
    // An ASCII byte there differs from its unit (or the units ran out): no decoding needed.
    if (static_cast<uint8_t>(text[asciiLength]) < 0x80)
        return false;
    return DecodedTextEquals(text, byteCount, units, unitCount, asciiLength);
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
