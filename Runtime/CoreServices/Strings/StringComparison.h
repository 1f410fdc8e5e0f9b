#pragma once

#include <cstddef>
#include <string_view>

bool BeginsWith(std::string_view text, std::string_view prefix);
bool EndsWith(const char* text, size_t length, const char* suffix, size_t suffixLength);
// Only 'A' to 'Z' fold; other bytes compare as they are.
bool EndsWithIgnoreCase(const char* text, size_t length, const char* suffix, size_t suffixLength);
// The difference of the first differing bytes taken unsigned; 0 when equal.
int CompareBytes(const char* a, const char* b);
int CompareIgnoreCase(const char* a, const char* b);

inline char ToLowerAscii(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}
inline char ToUpperAscii(char c)
{
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}
