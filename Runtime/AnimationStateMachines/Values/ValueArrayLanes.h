#pragma once

// The value-array mixes four lanes at a time. A block is 16 floats (four slots of four), four
// float4 values, or eight quaternions where a normalisation's long chain is worth running two
// side by side; each mask has one byte per element. Each block decides once from its masks
// whether every element is in (a straight pass), none is (skipped) or some are (the masks become
// lanes and select the results); no element branches. The lanes do each element's scalar
// operations in the scalar order, so the results are the scalar loop's bit for bit, and the
// scalar loop finishes the elements past the last whole block.
//
// Without SSE2 (or with ORVEX_MATH_SCALAR defined) there are no lanes: every element goes
// through the scalar loop. The slot loops are unrolled so that a block's slots stay in registers.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "Runtime/AnimationStateMachines/Math/float4.h"

#if defined(__SSE2__) && !defined(ORVEX_MATH_SCALAR)
#define ORVEX_VALUE_LANES_SSE 1
#include <immintrin.h>
#else
#define ORVEX_VALUE_LANES_SSE 0
#endif

namespace kinetra
{
namespace animation
{
namespace value_lanes
{
#if ORVEX_VALUE_LANES_SSE
// The helpers take and give a block's slots as arrays; inlined, the arrays stay in registers.
#define ORVEX_VALUE_LANES_INLINE inline __attribute__((always_inline))

// mask ? a : b, lane by lane (mask lanes are all ones or all zeros).
ORVEX_VALUE_LANES_INLINE __m128 Select(__m128 mask, __m128 a, __m128 b)
{
#if defined(__SSE4_1__)
    return _mm_blendv_ps(b, a, mask);
#else
    return _mm_or_ps(_mm_and_ps(mask, a), _mm_andnot_ps(mask, b));
#endif
}

ORVEX_VALUE_LANES_INLINE __m128 Broadcast(__m128 v, int lane)
{
    switch (lane)
    {
        case 0: return _mm_shuffle_ps(v, v, _MM_SHUFFLE(0, 0, 0, 0));
        case 1: return _mm_shuffle_ps(v, v, _MM_SHUFFLE(1, 1, 1, 1));
        case 2: return _mm_shuffle_ps(v, v, _MM_SHUFFLE(2, 2, 2, 2));
        default: return _mm_shuffle_ps(v, v, _MM_SHUFFLE(3, 3, 3, 3));
    }
}

// Bytes 0xFF where the flag is set. A bool is any non-zero byte, as the scalar test reads it.
ORVEX_VALUE_LANES_INLINE __m128i SetBytes(__m128i flags)
{
    return _mm_xor_si128(_mm_cmpeq_epi8(flags, _mm_setzero_si128()), _mm_set1_epi32(-1));
}

// Set bytes back to bools (0 or 1).
ORVEX_VALUE_LANES_INLINE __m128i BoolBytes(__m128i set) { return _mm_and_si128(set, _mm_set1_epi8(1)); }

// The dot products a[k] . b[k] of n slots (n a multiple of four), four to a vector of dots,
// each summed x, y, z, w in that order.
template <int n>
ORVEX_VALUE_LANES_INLINE void Dots(const __m128* a, const __m128* b, __m128* dots)
{
#pragma GCC unroll 2
    for (int g = 0; g < n / 4; ++g)
    {
        __m128 x = _mm_mul_ps(a[4 * g], b[4 * g]);
        __m128 y = _mm_mul_ps(a[4 * g + 1], b[4 * g + 1]);
        __m128 z = _mm_mul_ps(a[4 * g + 2], b[4 * g + 2]);
        __m128 w = _mm_mul_ps(a[4 * g + 3], b[4 * g + 3]);
        _MM_TRANSPOSE4_PS(x, y, z, w);
        dots[g] = _mm_add_ps(_mm_add_ps(_mm_add_ps(x, y), z), w);
    }
}

// math::ReciprocalSqrt of the lanes of n vectors: the same estimate, the same two refinements,
// and the estimate itself where the length is zero or the estimate is not finite. Each step is
// taken for every vector before the next, so that the vectors' long chains run side by side.
template <int n>
ORVEX_VALUE_LANES_INLINE void ReciprocalSqrt(__m128* x)
{
    const __m128 half = _mm_set1_ps(0.5f);
    const __m128 threeHalves = _mm_set1_ps(1.5f);
    __m128 estimate[n], halfX[n], r[n];
#pragma GCC unroll 2
    for (int g = 0; g < n; ++g)
    {
        estimate[g] = _mm_div_ps(_mm_set1_ps(1.0f), _mm_sqrt_ps(x[g]));
        halfX[g] = _mm_mul_ps(half, x[g]);
        r[g] = estimate[g];
    }
#pragma GCC unroll 2
    for (int step = 0; step < 2; ++step)
    {
#pragma GCC unroll 2
        for (int g = 0; g < n; ++g)
            r[g] = _mm_mul_ps(r[g], _mm_sub_ps(threeHalves, _mm_mul_ps(_mm_mul_ps(halfX[g], r[g]), r[g])));
    }
#pragma GCC unroll 2
    for (int g = 0; g < n; ++g)
    {
        // Not below infinity: infinite or NaN.
        const __m128 magnitude = _mm_andnot_ps(_mm_set1_ps(-0.0f), estimate[g]);
        const __m128 notFinite = _mm_cmpnlt_ps(magnitude, _mm_set1_ps(__builtin_huge_valf()));
        const __m128 keepEstimate = _mm_or_ps(_mm_cmpeq_ps(x[g], _mm_setzero_ps()), notFinite);
        x[g] = Select(keepEstimate, estimate[g], r[g]);
    }
}

// math::QuaternionNormalize of n quaternions.
template <int n>
ORVEX_VALUE_LANES_INLINE void Normalize(__m128* q)
{
    __m128 scales[n / 4];
    Dots<n>(q, q, scales);
    ReciprocalSqrt<n / 4>(scales);
#pragma GCC unroll 8
    for (int k = 0; k < n; ++k)
        q[k] = _mm_mul_ps(q[k], Broadcast(scales[k / 4], k % 4));
}

// b[k], negated where its dot product with a[k] has the sign bit set, for n quaternions.
template <int n>
ORVEX_VALUE_LANES_INLINE void AlignHemisphere(const __m128* a, __m128* b)
{
    __m128 signs[n / 4];
    Dots<n>(a, b, signs);
#pragma GCC unroll 8
    for (int k = 0; k < n; ++k)
        b[k] = _mm_xor_ps(b[k], Broadcast(_mm_and_ps(signs[k / 4], _mm_set1_ps(-0.0f)), k % 4));
}

// 16 floats in four slots of four: slot k is floats 4k..4k+3, its mask the flags' bytes 4k..4k+3
// widened, and each slot has its own group of weights.
struct FloatBlock
{
    using Element = float;
    static constexpr uint32_t kElements = 16;
    static constexpr int kSlots = 4;
    static constexpr int kAllBits = 0xFFFF;
    static constexpr int kWeightGroups = 4;
    static __m128 Load(const float* p, int slot) { return _mm_loadu_ps(p + 4 * slot); }
    static void Store(float* p, int slot, __m128 v) { _mm_storeu_ps(p + 4 * slot, v); }
    static __m128i LoadFlags(const bool* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); }
    static void StoreFlags(bool* p, __m128i bools) { _mm_storeu_si128(reinterpret_cast<__m128i*>(p), bools); }
    // Per-element lanes of the weight groups as the slots use them (the same here).
    ORVEX_VALUE_LANES_INLINE static void Spread(const __m128* weightGroups, __m128* slots)
    {
#pragma GCC unroll 4
        for (int k = 0; k < 4; ++k)
            slots[k] = weightGroups[k];
    }
    // Slot masks and weight-group masks of set bytes.
    ORVEX_VALUE_LANES_INLINE static void Masks(__m128i set, __m128* slots, __m128* weightGroups)
    {
        const __m128i low = _mm_unpacklo_epi8(set, set);
        const __m128i high = _mm_unpackhi_epi8(set, set);
        weightGroups[0] = _mm_castsi128_ps(_mm_unpacklo_epi16(low, low));
        weightGroups[1] = _mm_castsi128_ps(_mm_unpackhi_epi16(low, low));
        weightGroups[2] = _mm_castsi128_ps(_mm_unpacklo_epi16(high, high));
        weightGroups[3] = _mm_castsi128_ps(_mm_unpackhi_epi16(high, high));
        Spread(weightGroups, slots);
    }
};

// 4 or 8 float4 values: slot k is value k, its mask flag k in every lane; each four weights are
// one group with flag k in lane k. Quaternions that are normalised go eight at a time, so that
// two normalisations run side by side; the sums of quaternions, with no long chain, go four.
template <int kGroups>
struct VectorBlockOf
{
    static_assert(kGroups == 1 || kGroups == 2);
    using Element = math::float4;
    static constexpr uint32_t kElements = 4 * kGroups;
    static constexpr int kSlots = 4 * kGroups;
    static constexpr int kAllBits = (1 << kElements) - 1;
    static constexpr int kWeightGroups = kGroups;
    static __m128 Load(const math::float4* p, int slot) { return _mm_loadu_ps(&p[slot].x); }
    static void Store(math::float4* p, int slot, __m128 v) { _mm_storeu_ps(&p[slot].x, v); }
    static __m128i LoadFlags(const bool* p)
    {
        if constexpr (kGroups == 1)
        {
            int32_t bytes;
            std::memcpy(&bytes, p, sizeof(bytes));
            return _mm_cvtsi32_si128(bytes);
        }
        else
        {
            return _mm_loadl_epi64(reinterpret_cast<const __m128i*>(p));
        }
    }
    static void StoreFlags(bool* p, __m128i bools)
    {
        if constexpr (kGroups == 1)
        {
            const int32_t bytes = _mm_cvtsi128_si32(bools);
            std::memcpy(p, &bytes, sizeof(bytes));
        }
        else
        {
            _mm_storel_epi64(reinterpret_cast<__m128i*>(p), bools);
        }
    }
    // Per-element lanes of the weight groups as the slots use them: lane k of its group in
    // every lane of slot k.
    ORVEX_VALUE_LANES_INLINE static void Spread(const __m128* weightGroups, __m128* slots)
    {
#pragma GCC unroll 8
        for (int k = 0; k < kSlots; ++k)
            slots[k] = Broadcast(weightGroups[k / 4], k % 4);
    }
    // Slot masks and weight-group masks of set bytes.
    ORVEX_VALUE_LANES_INLINE static void Masks(__m128i set, __m128* slots, __m128* weightGroups)
    {
        const __m128i low = _mm_unpacklo_epi8(set, set);
        weightGroups[0] = _mm_castsi128_ps(_mm_unpacklo_epi16(low, low));
        if constexpr (kGroups == 2)
            weightGroups[1] = _mm_castsi128_ps(_mm_unpackhi_epi16(low, low));
        Spread(weightGroups, slots);
    }
};
using VectorBlock = VectorBlockOf<1>;
using QuaternionBlock = VectorBlockOf<2>;

// Accumulates whole blocks; returns how many elements it did.
// Align: whether each source value is first turned to the accumulator's hemisphere.
template <class Block, bool kAlign>
uint32_t Accumulate(uint32_t count, typename Block::Element* accumulator, float* weights, bool* touched,
                    const typename Block::Element* source, const bool* mask, float weight)
{
    const __m128 w = _mm_set1_ps(weight);
    size_t i = 0;
    for (; i + Block::kElements <= count; i += Block::kElements)
    {
        const __m128i maskSet = SetBytes(Block::LoadFlags(mask + i));
        const int maskBits = _mm_movemask_epi8(maskSet) & Block::kAllBits;
        if (maskBits == 0)
            continue;
        const __m128i touchedSet = SetBytes(Block::LoadFlags(touched + i));
        const int touchedBits = _mm_movemask_epi8(touchedSet) & Block::kAllBits;
        // An untouched element starts from zero value and weight. Where the mask is partial the
        // old values are read again for the selects, rather than held across the block.
        __m128 start[Block::kSlots], value[Block::kSlots], startWeights[Block::kWeightGroups];
        if (touchedBits == Block::kAllBits)
        {
#pragma GCC unroll 8
            for (int k = 0; k < Block::kSlots; ++k)
                start[k] = Block::Load(accumulator + i, k);
#pragma GCC unroll 4
            for (int g = 0; g < Block::kWeightGroups; ++g)
                startWeights[g] = _mm_loadu_ps(weights + i + 4 * g);
        }
        else if (touchedBits == 0)
        {
#pragma GCC unroll 8
            for (int k = 0; k < Block::kSlots; ++k)
                start[k] = _mm_setzero_ps();
#pragma GCC unroll 4
            for (int g = 0; g < Block::kWeightGroups; ++g)
                startWeights[g] = _mm_setzero_ps();
        }
        else
        {
            __m128 slots[Block::kSlots], groups[Block::kWeightGroups];
            Block::Masks(touchedSet, slots, groups);
#pragma GCC unroll 8
            for (int k = 0; k < Block::kSlots; ++k)
                start[k] = _mm_and_ps(slots[k], Block::Load(accumulator + i, k));
#pragma GCC unroll 4
            for (int g = 0; g < Block::kWeightGroups; ++g)
                startWeights[g] = _mm_and_ps(groups[g], _mm_loadu_ps(weights + i + 4 * g));
        }
#pragma GCC unroll 8
        for (int k = 0; k < Block::kSlots; ++k)
            value[k] = Block::Load(source + i, k);
        if constexpr (kAlign)
            AlignHemisphere<Block::kSlots>(start, value);
        __m128 sums[Block::kSlots], sumWeights[Block::kWeightGroups];
#pragma GCC unroll 8
        for (int k = 0; k < Block::kSlots; ++k)
            sums[k] = _mm_add_ps(start[k], _mm_mul_ps(w, value[k]));
#pragma GCC unroll 4
        for (int g = 0; g < Block::kWeightGroups; ++g)
            sumWeights[g] = _mm_add_ps(startWeights[g], w);
        if (maskBits != Block::kAllBits)
        {
            __m128 slots[Block::kSlots], groups[Block::kWeightGroups];
            Block::Masks(maskSet, slots, groups);
#pragma GCC unroll 8
            for (int k = 0; k < Block::kSlots; ++k)
                sums[k] = Select(slots[k], sums[k], Block::Load(accumulator + i, k));
#pragma GCC unroll 4
            for (int g = 0; g < Block::kWeightGroups; ++g)
                sumWeights[g] = Select(groups[g], sumWeights[g], _mm_loadu_ps(weights + i + 4 * g));
        }
#pragma GCC unroll 8
        for (int k = 0; k < Block::kSlots; ++k)
            Block::Store(accumulator + i, k, sums[k]);
#pragma GCC unroll 4
        for (int g = 0; g < Block::kWeightGroups; ++g)
            _mm_storeu_ps(weights + i + 4 * g, sumWeights[g]);
        if (touchedBits != Block::kAllBits)
            Block::StoreFlags(touched + i, BoolBytes(_mm_or_si128(touchedSet, maskSet)));
    }
    return uint32_t(i);
}

// Where an element is touched and its weight is below one, adds the rest of the weight times its
// default (turned first to the accumulator's hemisphere with kAlign). Returns how many elements
// it did.
template <class Block, bool kAlign>
uint32_t AddDefaults(uint32_t count, typename Block::Element* accumulator, const bool* touched, const float* weights,
                     const typename Block::Element* defaults)
{
    const __m128 one = _mm_set1_ps(1.0f);
    size_t i = 0;
    for (; i + Block::kElements <= count; i += Block::kElements)
    {
        const __m128i touchedSet = SetBytes(Block::LoadFlags(touched + i));
        if ((_mm_movemask_epi8(touchedSet) & Block::kAllBits) == 0)
            continue;
        __m128 slots[Block::kSlots], groups[Block::kWeightGroups], rests[Block::kWeightGroups];
        __m128 restSlots[Block::kSlots], values[Block::kSlots], fills[Block::kSlots];
        Block::Masks(touchedSet, slots, groups);
#pragma GCC unroll 4
        for (int g = 0; g < Block::kWeightGroups; ++g)
        {
            const __m128 weight = _mm_loadu_ps(weights + i + 4 * g);
            rests[g] = _mm_sub_ps(one, weight);
            groups[g] = _mm_and_ps(groups[g], _mm_cmplt_ps(weight, one));
        }
        Block::Spread(groups, slots);
        Block::Spread(rests, restSlots);
#pragma GCC unroll 8
        for (int k = 0; k < Block::kSlots; ++k)
        {
            values[k] = Block::Load(accumulator + i, k);
            fills[k] = Block::Load(defaults + i, k);
        }
        if constexpr (kAlign)
            AlignHemisphere<Block::kSlots>(values, fills);
#pragma GCC unroll 8
        for (int k = 0; k < Block::kSlots; ++k)
            Block::Store(accumulator + i, k,
                         Select(slots[k], _mm_add_ps(values[k], _mm_mul_ps(restSlots[k], fills[k])), values[k]));
    }
    return uint32_t(i);
}

// Normalises the touched quaternions of whole blocks; returns how many elements it did.
inline uint32_t NormalizeTouched(uint32_t count, math::float4* quaternions, const bool* touched)
{
    size_t i = 0;
    for (; i + QuaternionBlock::kElements <= count; i += QuaternionBlock::kElements)
    {
        const __m128i touchedSet = SetBytes(QuaternionBlock::LoadFlags(touched + i));
        const int touchedBits = _mm_movemask_epi8(touchedSet) & QuaternionBlock::kAllBits;
        if (touchedBits == 0)
            continue;
        __m128 q[QuaternionBlock::kSlots];
#pragma GCC unroll 8
        for (int k = 0; k < QuaternionBlock::kSlots; ++k)
            q[k] = QuaternionBlock::Load(quaternions + i, k);
        Normalize<QuaternionBlock::kSlots>(q);
        if (touchedBits != QuaternionBlock::kAllBits)
        {
            __m128 slots[QuaternionBlock::kSlots], groups[QuaternionBlock::kWeightGroups];
            QuaternionBlock::Masks(touchedSet, slots, groups);
#pragma GCC unroll 8
            for (int k = 0; k < QuaternionBlock::kSlots; ++k)
                q[k] = Select(slots[k], q[k], QuaternionBlock::Load(quaternions + i, k));
        }
#pragma GCC unroll 8
        for (int k = 0; k < QuaternionBlock::kSlots; ++k)
            QuaternionBlock::Store(quaternions + i, k, q[k]);
    }
    return uint32_t(i);
}

// Blends whole blocks: where the layer's mask is set, destination = mix(from, layer) with from
// the base while its pending flag is set, else the destination; the flag is then cleared.
// mix(from, to, out) works on a block's slots. Returns how many elements it did.
template <class Block, class Mix>
uint32_t Blend(uint32_t count, const typename Block::Element* base, const typename Block::Element* layer,
               const bool* layerMask, typename Block::Element* destination, bool* basePending, Mix mix)
{
    size_t i = 0;
    for (; i + Block::kElements <= count; i += Block::kElements)
    {
        const __m128i maskSet = SetBytes(Block::LoadFlags(layerMask + i));
        const int maskBits = _mm_movemask_epi8(maskSet) & Block::kAllBits;
        if (maskBits == 0)
            continue;
        const __m128i pendingSet = SetBytes(Block::LoadFlags(basePending + i));
        const int pendingBits = _mm_movemask_epi8(pendingSet) & Block::kAllBits;
        __m128 from[Block::kSlots], to[Block::kSlots], out[Block::kSlots];
        if (pendingBits == Block::kAllBits)
        {
#pragma GCC unroll 8
            for (int k = 0; k < Block::kSlots; ++k)
                from[k] = Block::Load(base + i, k);
        }
        else if (pendingBits == 0)
        {
#pragma GCC unroll 8
            for (int k = 0; k < Block::kSlots; ++k)
                from[k] = Block::Load(destination + i, k);
        }
        else
        {
            __m128 slots[Block::kSlots], groups[Block::kWeightGroups];
            Block::Masks(pendingSet, slots, groups);
#pragma GCC unroll 8
            for (int k = 0; k < Block::kSlots; ++k)
                from[k] = Select(slots[k], Block::Load(base + i, k), Block::Load(destination + i, k));
        }
#pragma GCC unroll 8
        for (int k = 0; k < Block::kSlots; ++k)
            to[k] = Block::Load(layer + i, k);
        mix.template operator()<Block::kSlots>(from, to, out);
        if (maskBits != Block::kAllBits)
        {
            __m128 slots[Block::kSlots], groups[Block::kWeightGroups];
            Block::Masks(maskSet, slots, groups);
#pragma GCC unroll 8
            for (int k = 0; k < Block::kSlots; ++k)
                out[k] = Select(slots[k], out[k], Block::Load(destination + i, k));
        }
#pragma GCC unroll 8
        for (int k = 0; k < Block::kSlots; ++k)
            Block::Store(destination + i, k, out[k]);
        if (pendingBits != 0)
            Block::StoreFlags(basePending + i, BoolBytes(_mm_andnot_si128(maskSet, pendingSet)));
    }
    return uint32_t(i);
}

// The blends' mixes of a block's n slots, each the scalar mix's operations in its order.
struct TakeLayer
{
    template <int n>
    ORVEX_VALUE_LANES_INLINE void operator()(const __m128*, const __m128* to, __m128* out) const
    {
#pragma GCC unroll 8
        for (int k = 0; k < n; ++k)
            out[k] = to[k];
    }
};

// w * to + (1 - w) * from
struct FloatLerp
{
    explicit FloatLerp(float weight) : w(_mm_set1_ps(weight)), rest(_mm_set1_ps(1.0f - weight)) {}
    template <int n>
    ORVEX_VALUE_LANES_INLINE void operator()(const __m128* from, const __m128* to, __m128* out) const
    {
#pragma GCC unroll 8
        for (int k = 0; k < n; ++k)
            out[k] = _mm_add_ps(_mm_mul_ps(w, to[k]), _mm_mul_ps(rest, from[k]));
    }
    __m128 w, rest;
};

// w * to + from
struct FloatAdd
{
    explicit FloatAdd(float weight) : w(_mm_set1_ps(weight)) {}
    template <int n>
    ORVEX_VALUE_LANES_INLINE void operator()(const __m128* from, const __m128* to, __m128* out) const
    {
#pragma GCC unroll 8
        for (int k = 0; k < n; ++k)
            out[k] = _mm_add_ps(_mm_mul_ps(w, to[k]), from[k]);
    }
    __m128 w;
};

// from + w * (to - from)
struct VectorLerp
{
    explicit VectorLerp(float weight) : w(_mm_set1_ps(weight)) {}
    template <int n>
    ORVEX_VALUE_LANES_INLINE void operator()(const __m128* from, const __m128* to, __m128* out) const
    {
#pragma GCC unroll 8
        for (int k = 0; k < n; ++k)
            out[k] = _mm_add_ps(from[k], _mm_mul_ps(w, _mm_sub_ps(to[k], from[k])));
    }
    __m128 w;
};

// from + w * to
struct VectorAdd
{
    explicit VectorAdd(float weight) : w(_mm_set1_ps(weight)) {}
    template <int n>
    ORVEX_VALUE_LANES_INLINE void operator()(const __m128* from, const __m128* to, __m128* out) const
    {
#pragma GCC unroll 8
        for (int k = 0; k < n; ++k)
            out[k] = _mm_add_ps(from[k], _mm_mul_ps(w, to[k]));
    }
    __m128 w;
};

// math::QuaternionNlerp(from, to, w)
struct QuaternionNlerp
{
    explicit QuaternionNlerp(float weight) : w(_mm_set1_ps(weight)) {}
    template <int n>
    ORVEX_VALUE_LANES_INLINE void operator()(const __m128* from, const __m128* to, __m128* out) const
    {
        __m128 aligned[n];
#pragma GCC unroll 8
        for (int k = 0; k < n; ++k)
            aligned[k] = to[k];
        AlignHemisphere<n>(from, aligned);
#pragma GCC unroll 8
        for (int k = 0; k < n; ++k)
            out[k] = _mm_add_ps(from[k], _mm_mul_ps(w, _mm_sub_ps(aligned[k], from[k])));
        Normalize<n>(out);
    }
    __m128 w;
};
#undef ORVEX_VALUE_LANES_INLINE
#endif
}  // namespace value_lanes
}  // namespace animation
}  // namespace kinetra
