/*
 * Compares byte strings for prefixes, suffixes and order. Both ordering functions share one loop
 * and differ only in the fold applied to each character.
 */
#include "Runtime/CoreServices/Strings/StringComparison.h"

#include <cstring>

bool BeginsWith(std::string_view text, std::string_view prefix)
{
    // substr clamps to the text, so a text shorter than the prefix compares unequal by length.
    return text.substr(0, prefix.size()) == prefix;
}

bool EndsWith(const char* text, size_t length, const char* suffix, size_t suffixLength)
{
    // Must come before the subtraction below, which would wrap around for a longer suffix.
    if (suffixLength > length)
        return false;
    return memcmp(text + length - suffixLength, suffix, suffixLength) == 0;
}

bool EndsWithIgnoreCase(const char* text, size_t length, const char* suffix, size_t suffixLength)
{
    if (suffixLength > length)
        return false;
    const char* tail = text + length - suffixLength;
    for (size_t i = 0; i < suffixLength; ++i)
        if (ToLowerAscii(tail[i]) != ToLowerAscii(suffix[i]))
            return false;
    return true;
}

namespace
{
template <typename Fold>
int CompareFoldedBytes(const char* a, const char* b, Fold fold)
{
    for (;; ++a, ++b)
    {
        // Unsigned bytes place 0xE9 (233) after 'z' (122) even where char is signed.
        unsigned char left = static_cast<unsigned char>(fold(*a));
        unsigned char right = static_cast<unsigned char>(fold(*b));
        // A zero on the left reaches the second test only when the right is zero too, so both
        // strings end together and the result is 0.
        if (left != right || left == 0)
            return static_cast<int>(left) - static_cast<int>(right);
    }
}
}

int CompareBytes(const char* a, const char* b)
{
    return CompareFoldedBytes(a, b, [](char c) { return c; });
}

int CompareIgnoreCase(const char* a, const char* b)
{
    return CompareFoldedBytes(a, b, ToLowerAscii);
}
