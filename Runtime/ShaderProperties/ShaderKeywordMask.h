#pragma once

#include <cstdint>

constexpr int kMaxShaderKeywords = 128;

// A set of shader keywords: bit k of the 128 is keyword index k. A plain value.
// Indices outside 0..127 (only bad data makes them) are ignored and never test as set.
struct ShaderKeywordMask
{
    uint64_t words[2] = {0, 0};

    static bool IsValidIndex(int index) { return index >= 0 && index < kMaxShaderKeywords; }

    void Enable(int index)
    {
        if (IsValidIndex(index))
            words[index >> 6] |= uint64_t(1) << (index & 63);
    }
    void Disable(int index)
    {
        if (IsValidIndex(index))
            words[index >> 6] &= ~(uint64_t(1) << (index & 63));
    }
    bool IsEnabled(int index) const
    {
        return IsValidIndex(index) && (words[index >> 6] & (uint64_t(1) << (index & 63))) != 0;
    }
    int Count() const { return __builtin_popcountll(words[0]) + __builtin_popcountll(words[1]); }
    bool IsEmpty() const { return (words[0] | words[1]) == 0; }
    void Reset() { words[0] = words[1] = 0; }
    ShaderKeywordMask& operator|=(const ShaderKeywordMask& other)
    {
        words[0] |= other.words[0];
        words[1] |= other.words[1];
        return *this;
    }
    bool operator==(const ShaderKeywordMask& other) const
    {
        return words[0] == other.words[0] && words[1] == other.words[1];
    }
    bool operator!=(const ShaderKeywordMask& other) const { return !(*this == other); }
};

inline ShaderKeywordMask operator|(ShaderKeywordMask a, const ShaderKeywordMask& b)
{
    a |= b;
    return a;
}
