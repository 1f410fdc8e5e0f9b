#include "Runtime/CoreServices/Math/IndexCopyKernels.h"

#include <algorithm>

#if defined(__SSE2__) && !defined(ORVEX_MATH_SCALAR)
#define ORVEX_INDEX_SSE 1
#include <emmintrin.h>
#endif

namespace
{
constexpr IndexValueRange kEmptyRange = {0xFFFF, 0};

IndexValueRange ScalarCopy(const uint16_t* indices, uint32_t count, uint16_t offset, uint16_t* out,
                           IndexValueRange range)
{
    for (uint32_t i = 0; i < count; ++i)
    {
        const uint16_t index = indices[i];
        range.lowest = std::min(range.lowest, index);
        range.highest = std::max(range.highest, index);
        if (out != nullptr)
            out[i] = static_cast<uint16_t>(index + offset);
    }
    return range;
}

#if ORVEX_INDEX_SSE
// SSE2 compares 16-bit lanes as signed only; flipping the top bit orders unsigned values the same.
constexpr short kSignFlip = static_cast<short>(0x8000);

// The lanes folded pairwise down to one: the smallest (or largest) of the eight, unflipped.
template <__m128i (*kPick)(__m128i, __m128i)>
uint16_t FoldLanes(__m128i flipped)
{
    flipped = kPick(flipped, _mm_shuffle_epi32(flipped, _MM_SHUFFLE(1, 0, 3, 2)));
    flipped = kPick(flipped, _mm_shuffle_epi32(flipped, _MM_SHUFFLE(2, 3, 0, 1)));
    flipped = kPick(flipped, _mm_srli_epi32(flipped, 16));
    return static_cast<uint16_t>(_mm_cvtsi128_si32(flipped) ^ 0x8000);
}

__m128i PickSmaller(__m128i a, __m128i b) { return _mm_min_epi16(a, b); }
__m128i PickLarger(__m128i a, __m128i b) { return _mm_max_epi16(a, b); }

// Eight indices a step; a count that is not a multiple of eight ends with one step over the last
// eight, overlapping the one before (it writes the same values again). `out` null only measures.
IndexValueRange CopyAndMeasure(const uint16_t* indices, uint32_t count, uint16_t offset, uint16_t* out)
{
    if (count < 8)
        return ScalarCopy(indices, count, offset, out, kEmptyRange);
    const __m128i flip = _mm_set1_epi16(kSignFlip);
    const __m128i add = _mm_set1_epi16(static_cast<short>(offset));
    __m128i lowest = _mm_set1_epi16(0x7FFF);
    __m128i highest = _mm_set1_epi16(kSignFlip);
    auto step = [&](uint32_t first) {
        const __m128i values = _mm_loadu_si128(reinterpret_cast<const __m128i*>(indices + first));
        const __m128i flipped = _mm_xor_si128(values, flip);
        lowest = _mm_min_epi16(lowest, flipped);
        highest = _mm_max_epi16(highest, flipped);
        if (out != nullptr)
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out + first), _mm_add_epi16(values, add));
    };
    for (uint32_t first = 0; first + 8 <= count; first += 8)
        step(first);
    if (count % 8 != 0)
        step(count - 8);
    return {FoldLanes<PickSmaller>(lowest), FoldLanes<PickLarger>(highest)};
}
#else
IndexValueRange CopyAndMeasure(const uint16_t* indices, uint32_t count, uint16_t offset, uint16_t* out)
{
    return ScalarCopy(indices, count, offset, out, kEmptyRange);
}
#endif
}  // namespace

IndexValueRange FindIndexValueRange(const uint16_t* indices, uint32_t count)
{
    return CopyAndMeasure(indices, count, 0, nullptr);
}

IndexValueRange CopyIndicesWithOffset(const uint16_t* indices, uint32_t count, uint16_t offset, uint16_t* out)
{
    return CopyAndMeasure(indices, count, offset, out);
}
