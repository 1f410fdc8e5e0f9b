/*
 * Picks the stored keyword set that best fits a request: one pass scores each set and keeps the
 * best index, skipping excluded sets.
 */
#include "Runtime/ShaderProperties/ShaderKeywordMatch.h"

#include <climits>
#include <cstdint>

namespace
{
int CountBits(uint64_t low, uint64_t high) { return __builtin_popcountll(low) + __builtin_popcountll(high); }

bool IsExcluded(const ShaderKeywordMask& set, const ShaderKeywordMask* excluded, size_t excludedCount)
{
    for (size_t i = 0; i < excludedCount; ++i)
        if (excluded[i] == set)
            return true;
    return false;
}
}  // namespace

int FindBestKeywordMatch(const ShaderKeywordMask& requested, const ShaderKeywordMask* sets, size_t setCount,
                         const ShaderKeywordMask* excluded, size_t excludedCount)
{
    // Below any real score, the lowest being -16 * 128 = -2048, so the first set not excluded is
    // taken however poor.
    int32_t bestScore = INT32_MIN;
    int bestIndex = -1;
    for (size_t i = 0; i < setCount; ++i)
    {
        const ShaderKeywordMask& entry = sets[i];
        const int matched = CountBits(entry.words[0] & requested.words[0], entry.words[1] & requested.words[1]);
        const int extra = CountBits(entry.words[0] & ~requested.words[0], entry.words[1] & ~requested.words[1]);
        // Requesting A and B: the empty set scores 0, A alone 1, and A, B, C only 2 - 16 = -14.
        const int32_t score = matched - 16 * extra;
        if (score <= bestScore || IsExcluded(entry, excluded, excludedCount))
            continue;
        bestScore = score;
        bestIndex = static_cast<int>(i);
    }
    return bestIndex;
}
