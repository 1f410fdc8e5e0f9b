/*
 * Converts text between UTF-8 and UTF-16 in both directions. The two wrappers at the end run the
 * core loops in lenient mode over the caller's buffers and turn the distance the output pointer
 * moved into a count. Each core loop handles one character per pass and advances source and target
 * past whole characters only. Whatever stops a loop, the caller's two pointers therefore end on a
 * character boundary, and conversion can resume from there.
 */
#include "Runtime/CoreServices/Strings/UTFConversion.h"

namespace
{
constexpr uint32_t kUTFReplacementCharacter = 0xFFFD;
constexpr uint32_t kUTFMaxBmp = 0xFFFF;
constexpr uint32_t kUTFMaxUnicode = 0x10FFFF;
constexpr uint32_t kHighSurrogateStart = 0xD800;
constexpr uint32_t kHighSurrogateEnd = 0xDBFF;
constexpr uint32_t kLowSurrogateStart = 0xDC00;
constexpr uint32_t kLowSurrogateEnd = 0xDFFF;

// Indexed by the number of trailing bytes. Each entry is the sum that the marker bits of lead and
// continuation bytes add up to when the bytes are shifted together, so one subtraction removes
// them all.
const uint32_t kUTF8DecodeOffsets[6] = {0x00000000u, 0x00003080u, 0x000E2080u,
                                        0x03C82080u, 0xFA082080u, 0x82082080u};
// Indexed by the length of the sequence in bytes. A single byte carries no mark, and length 0 does
// not occur.
const uint8_t kUTF8LeadMarks[5] = {0x00, 0x00, 0xC0, 0xE0, 0xF0};

// Judges by the lead byte alone. A stray continuation byte (0x80 to 0xBF) counts as a sequence of
// one, which IsLegalUTF8Sequence then rejects.
int UTF8TrailingByteCount(uint8_t lead)
{
    if (lead < 0xC0)
        return 0;
    if (lead < 0xE0)
        return 1;
    if (lead < 0xF0)
        return 2;
    if (lead < 0xF8)
        return 3;
    if (lead < 0xFC)
        return 4;
    return 5;
}

// The caller must have checked that length bytes can be read.
bool IsLegalUTF8Sequence(const uint8_t* bytes, int length)
{
    if (length > 4)
        return false;
    // Starts at the third byte, because the allowed range of the second depends on the lead and is
    // tested below.
    for (int i = 2; i < length; ++i)
        if (bytes[i] < 0x80 || bytes[i] > 0xBF)
            return false;
    const uint8_t lead = bytes[0];
    if (length >= 2)
    {
        const uint8_t second = bytes[1];
        if (second > 0xBF)
            return false;
        // Some leads narrow the range of the second byte. After 0xE0 and 0xF0 a low second byte
        // would spell a value that fits a shorter sequence: E0 9F BF would be U+07FF, which takes
        // two bytes.
        switch (lead)
        {
            case 0xE0: if (second < 0xA0) return false; break;
            case 0xED: if (second > 0x9F) return false; break;
            case 0xF0: if (second < 0x90) return false; break;
            case 0xF4: if (second > 0x8F) return false; break;
            default: if (second < 0x80) return false; break;
        }
    }
    // Leads 0xC0 and 0xC1 could only spell values below 0x80, which must be written as one byte.
    return lead < 0x80 || (lead >= 0xC2 && lead <= 0xF4);
}

bool IsUTF16SurrogateValue(uint32_t value)
{
    // The high and low ranges adjoin, so one range test covers both halves.
    return value >= kHighSurrogateStart && value <= kLowSurrogateEnd;
}
}

ConversionResult ConvertUTF8toUTF16Core(const uint8_t** source, const uint8_t* sourceEnd, UTF16Char** target,
                                        UTF16Char* targetEnd, bool lenient)
{
    const uint8_t* in = *source;
    UTF16Char* out = *target;
    ConversionResult result = kConversionOK;
    while (in < sourceEnd)
    {
        const int trailing = UTF8TrailingByteCount(*in);
        // The count leaves out the lead byte, hence <=: a three-byte character with two bytes left
        // gives 2 <= 2 and stops. This has to come before the legality check, which would
        // otherwise read past the end. A cut-off sequence is thus reported as exhausted even if
        // the bytes present are already malformed.
        if (sourceEnd - in <= trailing)
        {
            result = kConversionSourceExhausted;
            break;
        }
        if (!IsLegalUTF8Sequence(in, trailing + 1))
        {
            result = kConversionSourceIllegal;
            break;
        }
        uint32_t value = 0;
        for (int i = 0; i <= trailing; ++i)
            value = (value << 6) + in[i];
        // For C3 A9 the loop gives (0xC3 << 6) + 0xA9 = 0x3169, and taking off 0x3080 leaves
        // U+00E9.
        value -= kUTF8DecodeOffsets[trailing];

        const bool needsPair = value > kUTFMaxBmp && value <= kUTFMaxUnicode;
        // Room for both halves is checked before either is written, so a surrogate pair is never
        // split at the end of the target.
        if (targetEnd - out < (needsPair ? 2 : 1))
        {
            result = kConversionTargetExhausted;
            break;
        }
        if (IsUTF16SurrogateValue(value) || value > kUTFMaxUnicode)
        {
            if (!lenient)
            {
                result = kConversionSourceIllegal;
                break;
            }
            *out++ = static_cast<UTF16Char>(kUTFReplacementCharacter);
        }
        else if (needsPair)
        {
            // Keep the character: one replacement unit would lose it for good.
            const uint32_t offset = value - 0x10000;
            *out++ = static_cast<UTF16Char>(kHighSurrogateStart + (offset >> 10));
            *out++ = static_cast<UTF16Char>(kLowSurrogateStart + (offset & 0x3FF));
        }
        else
        {
            *out++ = static_cast<UTF16Char>(value);
        }
        in += trailing + 1;
    }
    *source = in;
    *target = out;
    return result;
}

ConversionResult ConvertUTF16toUTF8Core(const UTF16Char** source, const UTF16Char* sourceEnd, uint8_t** target,
                                        uint8_t* targetEnd, bool lenient)
{
    const UTF16Char* in = *source;
    uint8_t* out = *target;
    ConversionResult result = kConversionOK;
    while (in < sourceEnd)
    {
        // The read position moves on before it is known whether the character can be written. Each
        // early stop puts it back here, so the character is not lost to a caller that continues
        // with a new buffer.
        const UTF16Char* start = in;
        uint32_t value = *in++;
        if (value >= kHighSurrogateStart && value <= kHighSurrogateEnd)
        {
            if (in < sourceEnd)
            {
                const uint32_t next = *in;
                if (next >= kLowSurrogateStart && next <= kLowSurrogateEnd)
                {
                    // Each half carries ten bits of the value above 0x10000. D83D DE00 gives (0x3D
                    // << 10) + 0x200 + 0x10000 = U+1F600.
                    value = ((value - kHighSurrogateStart) << 10) + (next - kLowSurrogateStart) + 0x10000;
                    ++in;
                }
                else if (!lenient)
                {
                    in = start;
                    result = kConversionSourceIllegal;
                    break;
                }
            }
        }
        else if (!lenient && value >= kLowSurrogateStart && value <= kLowSurrogateEnd)
        {
            in = start;
            result = kConversionSourceIllegal;
            break;
        }

        const int byteCount = value < 0x80 ? 1 : value < 0x800 ? 2 : value < 0x10000 ? 3 : 4;
        if (targetEnd - out < byteCount)
        {
            in = start;
            result = kConversionTargetExhausted;
            break;
        }
        // Fills the sequence from its last byte backwards, six bits at a time, until only the
        // lead's bits are left in value. U+20AC yields AC, then 82, and the remaining 2 joins the
        // mark 0xE0 to make E2.
        for (int i = byteCount - 1; i > 0; --i)
        {
            out[i] = static_cast<uint8_t>(0x80 | (value & 0x3F));
            value >>= 6;
        }
        out[0] = static_cast<uint8_t>(value | kUTF8LeadMarks[byteCount]);
        out += byteCount;
    }
    *source = in;
    *target = out;
    return result;
}

bool ConvertUTF8toUTF16(const char* source, size_t length, UTF16Char* target, size_t& count)
{
    const uint8_t* in = reinterpret_cast<const uint8_t*>(source);
    UTF16Char* out = target;
    // A sequence never yields more units than it has bytes (four bytes make two units), so a
    // target of length units cannot run out.
    ConversionResult result = ConvertUTF8toUTF16Core(&in, in + length, &out, target + length, true);
    if (result == kConversionSourceIllegal)
    {
        // Units converted before the illegal sequence stay in the target; only the count is reset.
        count = 0;
        return false;
    }
    count = static_cast<size_t>(out - target);
    return true;
}

bool ConvertUTF16toUTF8(const UTF16Char* source, size_t count, char* target, size_t& bytes)
{
    const UTF16Char* in = source;
    uint8_t* begin = reinterpret_cast<uint8_t*>(target);
    uint8_t* out = begin;
    // Four bytes per unit is more than enough: a lone unit takes at most three, and a pair takes
    // four for its two units.
    ConversionResult result = ConvertUTF16toUTF8Core(&in, source + count, &out, begin + 4 * count, true);
    if (result == kConversionSourceIllegal)
    {
        bytes = 0;
        return false;
    }
    bytes = static_cast<size_t>(out - begin);
    return true;
}
