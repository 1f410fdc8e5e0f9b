#pragma once

#include <cstddef>

#include "Runtime/ShaderProperties/ShaderKeywordMask.h"

// The variant whose keyword set best fits the requested one: +1 per requested keyword it has,
// -16 per keyword it has that was not requested; the earliest wins a tie, and sets equal to
// one of the excluded sets are never chosen. -1 when nothing can be chosen.
int FindBestKeywordMatch(const ShaderKeywordMask& requested, const ShaderKeywordMask* sets, size_t setCount,
                         const ShaderKeywordMask* excluded, size_t excludedCount);
