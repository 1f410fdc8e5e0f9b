/*
 * Reads a version text once from left to right and packs its parts into one 32-bit number, most
 * significant part first. The position moves past each part as it is recognised, and parts that
 * are absent keep their defaults. "1.2.3p4" becomes 0x0123A004.
 */
#include "Runtime/CoreServices/Strings/VersionNumber.h"

#include "Runtime/CoreServices/Strings/StringComparison.h"

namespace
{
bool IsVersionDigit(char c)
{
    return c >= '0' && c <= '9';
}

uint32_t VersionDigitValue(char c)
{
    return IsVersionDigit(c) ? static_cast<uint32_t>(c - '0') : 0u;
}
}

// The codes rank the types d, a, b, then f and r together, then p. An unknown letter ranks below
// them all.
uint32_t VersionReleaseTypeCode(char type)
{
    switch (ToLowerAscii(type))
    {
        case 'a': return 4;
        case 'b': return 6;
        case 'd': return 2;
        case 'f': return 8;
        case 'p': return 10;
        case 'r': return 8;
        default: return 0;
    }
}

uint32_t PackVersionNumber(std::string_view text)
{
    if (text.empty())
        return 0;
    size_t position = 0;
    uint32_t majorTens = 0;
    uint32_t majorUnits = VersionDigitValue(text[position++]);
    // A two-digit major number: "19.1" is major 19, not major 1 with release type '9'.
    if (position < text.size() && IsVersionDigit(text[position]))
    {
        majorTens = majorUnits;
        majorUnits = VersionDigitValue(text[position++]);
    }
    uint32_t minor = 0;
    uint32_t fix = 0;
    // The bound covers the dot and the character behind it, so reading position + 1 stays inside
    // the text.
    if (position + 1 < text.size() && text[position] == '.')
    {
        minor = VersionDigitValue(text[position + 1]);
        position += 2;
        if (position + 1 < text.size() && text[position] == '.')
        {
            fix = VersionDigitValue(text[position + 1]);
            position += 2;
        }
    }
    // With this default "1.2" compares above "1.2b9" and below "1.2p1".
    uint32_t releaseType = VersionReleaseTypeCode('r');
    uint32_t releaseNumber = 0;
    if (position < text.size())
    {
        releaseType = VersionReleaseTypeCode(text[position++]);
        // Three digits at most, since the field has twelve bits; whatever follows them is ignored.
        for (int digits = 0; digits < 3 && position < text.size() && IsVersionDigit(text[position]); ++digits)
            releaseNumber = releaseNumber * 10 + VersionDigitValue(text[position++]);
    }
    // Each decimal digit gets four bits of its own, so release 123 is stored as 0x123.
    const uint32_t hundreds = releaseNumber / 100;
    const uint32_t tens = (releaseNumber / 10) % 10;
    const uint32_t units = releaseNumber % 10;
    return (majorTens << 28) | (majorUnits << 24) | (minor << 20) | (fix << 16) | (releaseType << 12) |
           (hundreds << 8) | (tens << 4) | units;
}
