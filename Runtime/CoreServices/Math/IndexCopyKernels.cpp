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

// The smallest of the lowest lanes and the largest of the highest, folded together: the highest
// lanes are complemented, which reverses their order, so one run of minimums folds both.
IndexValueRange FoldRange(__m128i lowest, __m128i highest)
{
    lowest = _mm_min_epi16(lowest, _mm_shuffle_epi32(lowest, _MM_SHUFFLE(1, 0, 3, 2)));
    highest = _mm_max_epi16(highest, _mm_shuffle_epi32(highest, _MM_SHUFFLE(1, 0, 3, 2)));
    __m128i both = _mm_unpacklo_epi64(lowest, _mm_xor_si128(highest, _mm_set1_epi32(-1)));
    both = _mm_min_epi16(both, _mm_shuffle_epi32(both, _MM_SHUFFLE(2, 3, 0, 1)));
    both = _mm_min_epi16(both, _mm_srli_epi32(both, 16));
    const auto low = static_cast<uint16_t>(_mm_extract_epi16(both, 0) ^ 0x8000);
    const auto high = static_cast<uint16_t>(~_mm_extract_epi16(both, 4) ^ 0x8000);
    return {low, high};
}

// Eight indices a step, sixteen while they last; a count that is not a multiple of eight ends
// with one step over the last eight, overlapping the one before (it writes the same values
// again). Without kCopy it only measures.
template <bool kCopy>
IndexValueRange CopyAndMeasure(const uint16_t* indices, uint32_t count, uint16_t offset, uint16_t* out)
{
    if (count < 8)
        return ScalarCopy(indices, count, offset, kCopy ? out : nullptr, kEmptyRange);
    const __m128i flip = _mm_set1_epi16(kSignFlip);
    const __m128i add = _mm_set1_epi16(static_cast<short>(offset));
    __m128i lowest = _mm_set1_epi16(0x7FFF);
    __m128i highest = _mm_set1_epi16(kSignFlip);
    auto step = [&](uint32_t first) {
        const __m128i values = _mm_loadu_si128(reinterpret_cast<const __m128i*>(indices + first));
        const __m128i flipped = _mm_xor_si128(values, flip);
        lowest = _mm_min_epi16(lowest, flipped);
        highest = _mm_max_epi16(highest, flipped);
        if constexpr (kCopy)
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out + first), _mm_add_epi16(values, add));
    };
    uint32_t first = 0;
    for (; first + 16 <= count; first += 16)
    {
        step(first);
        step(first + 8);
    }
    if (first + 8 <= count)
    {
        step(first);
        first += 8;
    }
    if (first < count)
        step(count - 8);
    return FoldRange(lowest, highest);
}
#else
template <bool kCopy>
IndexValueRange CopyAndMeasure(const uint16_t* indices, uint32_t count, uint16_t offset, uint16_t* out)
{
    return ScalarCopy(indices, count, offset, kCopy ? out : nullptr, kEmptyRange);
}
#endif
}  // namespace

IndexValueRange FindIndexValueRange(const uint16_t* indices, uint32_t count)
{
    return CopyAndMeasure<false>(indices, count, 0, nullptr);
}

IndexValueRange CopyIndicesWithOffset(const uint16_t* indices, uint32_t count, uint16_t offset, uint16_t* out)
{
    return CopyAndMeasure<true>(indices, count, offset, out);
}
