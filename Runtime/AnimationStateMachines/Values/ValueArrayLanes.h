#pragma once

// The value-array mixes four lanes at a time. A block is 16 floats (four groups of four) or four
// float4 values, with one byte of each mask per element. Each block decides once from its masks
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
// mask ? a : b, lane by lane (mask lanes are all ones or all zeros).
inline __m128 Select(__m128 mask, __m128 a, __m128 b)
{
#if defined(__SSE4_1__)
    return _mm_blendv_ps(b, a, mask);
#else
    return _mm_or_ps(_mm_and_ps(mask, a), _mm_andnot_ps(mask, b));
#endif
}

inline __m128 Broadcast(__m128 v, int lane)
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
inline __m128i SetBytes(__m128i flags)
{
    return _mm_xor_si128(_mm_cmpeq_epi8(flags, _mm_setzero_si128()), _mm_set1_epi32(-1));
}

// Set bytes back to bools (0 or 1).
inline __m128i BoolBytes(__m128i set) { return _mm_and_si128(set, _mm_set1_epi8(1)); }

// The four dot products a[k] . b[k] in lanes 0..3, each summed x, y, z, w in that order.
inline __m128 Dots(const __m128 a[4], const __m128 b[4])
{
    __m128 x = _mm_mul_ps(a[0], b[0]);
    __m128 y = _mm_mul_ps(a[1], b[1]);
    __m128 z = _mm_mul_ps(a[2], b[2]);
    __m128 w = _mm_mul_ps(a[3], b[3]);
    _MM_TRANSPOSE4_PS(x, y, z, w);
    return _mm_add_ps(_mm_add_ps(_mm_add_ps(x, y), z), w);
}

// math::ReciprocalSqrt in four lanes: the same estimate, the same two refinements, and the
// estimate itself where the length is zero or the estimate is not finite.
inline __m128 ReciprocalSqrt(__m128 x)
{
    const __m128 estimate = _mm_div_ps(_mm_set1_ps(1.0f), _mm_sqrt_ps(x));
    const __m128 half = _mm_set1_ps(0.5f);
    const __m128 threeHalves = _mm_set1_ps(1.5f);
    __m128 r = estimate;
    r = _mm_mul_ps(r, _mm_sub_ps(threeHalves, _mm_mul_ps(_mm_mul_ps(_mm_mul_ps(half, x), r), r)));
    r = _mm_mul_ps(r, _mm_sub_ps(threeHalves, _mm_mul_ps(_mm_mul_ps(_mm_mul_ps(half, x), r), r)));
    // Not below infinity: infinite or NaN.
    const __m128 magnitude = _mm_andnot_ps(_mm_set1_ps(-0.0f), estimate);
    const __m128 notFinite = _mm_cmpnlt_ps(magnitude, _mm_set1_ps(__builtin_huge_valf()));
    const __m128 keepEstimate = _mm_or_ps(_mm_cmpeq_ps(x, _mm_setzero_ps()), notFinite);
    return Select(keepEstimate, estimate, r);
}

// math::QuaternionNormalize of four quaternions.
inline void Normalize(__m128 q[4])
{
    const __m128 scale = ReciprocalSqrt(Dots(q, q));
#pragma GCC unroll 4
    for (int k = 0; k < 4; ++k)
        q[k] = _mm_mul_ps(q[k], Broadcast(scale, k));
}

// b[k], negated where its dot product with a[k] has the sign bit set.
inline void AlignHemisphere(const __m128 a[4], __m128 b[4])
{
    const __m128 signs = _mm_and_ps(Dots(a, b), _mm_set1_ps(-0.0f));
#pragma GCC unroll 4
    for (int k = 0; k < 4; ++k)
        b[k] = _mm_xor_ps(b[k], Broadcast(signs, k));
}

// 16 floats in four groups of four: slot k is floats 4k..4k+3, its mask the flags' bytes 4k..4k+3
// widened, and each slot has its own group of weights.
struct FloatBlock
{
    using Element = float;
    static constexpr uint32_t kElements = 16;
    static constexpr int kAllBits = 0xFFFF;
    static constexpr int kWeightGroups = 4;
    static __m128 Load(const float* p, int slot) { return _mm_loadu_ps(p + 4 * slot); }
    static void Store(float* p, int slot, __m128 v) { _mm_storeu_ps(p + 4 * slot, v); }
    static __m128i LoadFlags(const bool* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); }
    static void StoreFlags(bool* p, __m128i bools) { _mm_storeu_si128(reinterpret_cast<__m128i*>(p), bools); }
    // Slot masks and weight-group masks (the same here).
    static void Masks(__m128i set, __m128 slots[4], __m128 weightGroups[4])
    {
        const __m128i low = _mm_unpacklo_epi8(set, set);
        const __m128i high = _mm_unpackhi_epi8(set, set);
        slots[0] = _mm_castsi128_ps(_mm_unpacklo_epi16(low, low));
        slots[1] = _mm_castsi128_ps(_mm_unpackhi_epi16(low, low));
        slots[2] = _mm_castsi128_ps(_mm_unpacklo_epi16(high, high));
        slots[3] = _mm_castsi128_ps(_mm_unpackhi_epi16(high, high));
#pragma GCC unroll 4
        for (int k = 0; k < 4; ++k)
            weightGroups[k] = slots[k];
    }
};

// Four float4 values: slot k is value k, its mask flag k in every lane; the four weights are one
// group with flag k in lane k.
struct VectorBlock
{
    using Element = math::float4;
    static constexpr uint32_t kElements = 4;
    static constexpr int kAllBits = 0xF;
    static constexpr int kWeightGroups = 1;
    static __m128 Load(const math::float4* p, int slot) { return _mm_loadu_ps(&p[slot].x); }
    static void Store(math::float4* p, int slot, __m128 v) { _mm_storeu_ps(&p[slot].x, v); }
    static __m128i LoadFlags(const bool* p)
    {
        int32_t bytes;
        std::memcpy(&bytes, p, sizeof(bytes));
        return _mm_cvtsi32_si128(bytes);
    }
    static void StoreFlags(bool* p, __m128i bools)
    {
        const int32_t bytes = _mm_cvtsi128_si32(bools);
        std::memcpy(p, &bytes, sizeof(bytes));
    }
    static void Masks(__m128i set, __m128 slots[4], __m128 weightGroups[1])
    {
        const __m128i low = _mm_unpacklo_epi8(set, set);
        const __m128 lanes = _mm_castsi128_ps(_mm_unpacklo_epi16(low, low));
        weightGroups[0] = lanes;
#pragma GCC unroll 4
        for (int k = 0; k < 4; ++k)
            slots[k] = Broadcast(lanes, k);
    }
};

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
        __m128 start[4], value[4], startWeights[Block::kWeightGroups];
        if (touchedBits == Block::kAllBits)
        {
#pragma GCC unroll 4
            for (int k = 0; k < 4; ++k)
                start[k] = Block::Load(accumulator + i, k);
#pragma GCC unroll 4
            for (int g = 0; g < Block::kWeightGroups; ++g)
                startWeights[g] = _mm_loadu_ps(weights + i + 4 * g);
        }
        else if (touchedBits == 0)
        {
#pragma GCC unroll 4
            for (int k = 0; k < 4; ++k)
                start[k] = _mm_setzero_ps();
#pragma GCC unroll 4
            for (int g = 0; g < Block::kWeightGroups; ++g)
                startWeights[g] = _mm_setzero_ps();
        }
        else
        {
            __m128 slots[4], groups[Block::kWeightGroups];
            Block::Masks(touchedSet, slots, groups);
#pragma GCC unroll 4
            for (int k = 0; k < 4; ++k)
                start[k] = _mm_and_ps(slots[k], Block::Load(accumulator + i, k));
#pragma GCC unroll 4
            for (int g = 0; g < Block::kWeightGroups; ++g)
                startWeights[g] = _mm_and_ps(groups[g], _mm_loadu_ps(weights + i + 4 * g));
        }
#pragma GCC unroll 4
        for (int k = 0; k < 4; ++k)
            value[k] = Block::Load(source + i, k);
        if constexpr (kAlign)
            AlignHemisphere(start, value);
        __m128 sums[4], sumWeights[Block::kWeightGroups];
#pragma GCC unroll 4
        for (int k = 0; k < 4; ++k)
            sums[k] = _mm_add_ps(start[k], _mm_mul_ps(w, value[k]));
#pragma GCC unroll 4
        for (int g = 0; g < Block::kWeightGroups; ++g)
            sumWeights[g] = _mm_add_ps(startWeights[g], w);
        if (maskBits != Block::kAllBits)
        {
            __m128 slots[4], groups[Block::kWeightGroups];
            Block::Masks(maskSet, slots, groups);
#pragma GCC unroll 4
            for (int k = 0; k < 4; ++k)
                sums[k] = Select(slots[k], sums[k], Block::Load(accumulator + i, k));
#pragma GCC unroll 4
            for (int g = 0; g < Block::kWeightGroups; ++g)
                sumWeights[g] = Select(groups[g], sumWeights[g], _mm_loadu_ps(weights + i + 4 * g));
        }
#pragma GCC unroll 4
        for (int k = 0; k < 4; ++k)
            Block::Store(accumulator + i, k, sums[k]);
#pragma GCC unroll 4
        for (int g = 0; g < Block::kWeightGroups; ++g)
            _mm_storeu_ps(weights + i + 4 * g, sumWeights[g]);
        if (touchedBits != Block::kAllBits)
            Block::StoreFlags(touched + i, BoolBytes(_mm_or_si128(touchedSet, maskSet)));
    }
    return uint32_t(i);
}

// Normalises the touched quaternions of whole blocks; returns how many elements it did.
inline uint32_t NormalizeTouched(uint32_t count, math::float4* quaternions, const bool* touched)
{
    size_t i = 0;
    for (; i + VectorBlock::kElements <= count; i += VectorBlock::kElements)
    {
        const __m128i touchedSet = SetBytes(VectorBlock::LoadFlags(touched + i));
        const int touchedBits = _mm_movemask_epi8(touchedSet) & VectorBlock::kAllBits;
        if (touchedBits == 0)
            continue;
        __m128 q[4];
#pragma GCC unroll 4
        for (int k = 0; k < 4; ++k)
            q[k] = VectorBlock::Load(quaternions + i, k);
        Normalize(q);
        if (touchedBits != VectorBlock::kAllBits)
        {
            __m128 slots[4], groups[1];
            VectorBlock::Masks(touchedSet, slots, groups);
#pragma GCC unroll 4
            for (int k = 0; k < 4; ++k)
                q[k] = Select(slots[k], q[k], VectorBlock::Load(quaternions + i, k));
        }
#pragma GCC unroll 4
        for (int k = 0; k < 4; ++k)
            VectorBlock::Store(quaternions + i, k, q[k]);
    }
    return uint32_t(i);
}

// Blends whole blocks: where the layer's mask is set, destination = mix(from, layer) with from
// the base while its pending flag is set, else the destination; the flag is then cleared.
// mix(from, to, out) works on a block's four slots. Returns how many elements it did.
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
        __m128 from[4], to[4], out[4];
        if (pendingBits == Block::kAllBits)
        {
#pragma GCC unroll 4
            for (int k = 0; k < 4; ++k)
                from[k] = Block::Load(base + i, k);
        }
        else if (pendingBits == 0)
        {
#pragma GCC unroll 4
            for (int k = 0; k < 4; ++k)
                from[k] = Block::Load(destination + i, k);
        }
        else
        {
            __m128 slots[4], groups[Block::kWeightGroups];
            Block::Masks(pendingSet, slots, groups);
#pragma GCC unroll 4
            for (int k = 0; k < 4; ++k)
                from[k] = Select(slots[k], Block::Load(base + i, k), Block::Load(destination + i, k));
        }
#pragma GCC unroll 4
        for (int k = 0; k < 4; ++k)
            to[k] = Block::Load(layer + i, k);
        mix(from, to, out);
        if (maskBits != Block::kAllBits)
        {
            __m128 slots[4], groups[Block::kWeightGroups];
            Block::Masks(maskSet, slots, groups);
#pragma GCC unroll 4
            for (int k = 0; k < 4; ++k)
                out[k] = Select(slots[k], out[k], Block::Load(destination + i, k));
        }
#pragma GCC unroll 4
        for (int k = 0; k < 4; ++k)
            Block::Store(destination + i, k, out[k]);
        if (pendingBits != 0)
            Block::StoreFlags(basePending + i, BoolBytes(_mm_andnot_si128(maskSet, pendingSet)));
    }
    return uint32_t(i);
}

// The blends' mixes of a block's four slots, each the scalar mix's operations in its order.
struct TakeLayer
{
    void operator()(const __m128*, const __m128 to[4], __m128 out[4]) const
    {
#pragma GCC unroll 4
        for (int k = 0; k < 4; ++k)
            out[k] = to[k];
    }
};

// w * to + (1 - w) * from
struct FloatLerp
{
    explicit FloatLerp(float weight) : w(_mm_set1_ps(weight)), rest(_mm_set1_ps(1.0f - weight)) {}
    void operator()(const __m128 from[4], const __m128 to[4], __m128 out[4]) const
    {
#pragma GCC unroll 4
        for (int k = 0; k < 4; ++k)
            out[k] = _mm_add_ps(_mm_mul_ps(w, to[k]), _mm_mul_ps(rest, from[k]));
    }
    __m128 w, rest;
};

// w * to + from
struct FloatAdd
{
    explicit FloatAdd(float weight) : w(_mm_set1_ps(weight)) {}
    void operator()(const __m128 from[4], const __m128 to[4], __m128 out[4]) const
    {
#pragma GCC unroll 4
        for (int k = 0; k < 4; ++k)
            out[k] = _mm_add_ps(_mm_mul_ps(w, to[k]), from[k]);
    }
    __m128 w;
};

// from + w * (to - from)
struct VectorLerp
{
    explicit VectorLerp(float weight) : w(_mm_set1_ps(weight)) {}
    void operator()(const __m128 from[4], const __m128 to[4], __m128 out[4]) const
    {
#pragma GCC unroll 4
        for (int k = 0; k < 4; ++k)
            out[k] = _mm_add_ps(from[k], _mm_mul_ps(w, _mm_sub_ps(to[k], from[k])));
    }
    __m128 w;
};

// from + w * to
struct VectorAdd
{
    explicit VectorAdd(float weight) : w(_mm_set1_ps(weight)) {}
    void operator()(const __m128 from[4], const __m128 to[4], __m128 out[4]) const
    {
#pragma GCC unroll 4
        for (int k = 0; k < 4; ++k)
            out[k] = _mm_add_ps(from[k], _mm_mul_ps(w, to[k]));
    }
    __m128 w;
};

// math::QuaternionNlerp(from, to, w)
struct QuaternionNlerp
{
    explicit QuaternionNlerp(float weight) : w(_mm_set1_ps(weight)) {}
    void operator()(const __m128 from[4], const __m128 to[4], __m128 out[4]) const
    {
        __m128 aligned[4] = {to[0], to[1], to[2], to[3]};
        AlignHemisphere(from, aligned);
#pragma GCC unroll 4
        for (int k = 0; k < 4; ++k)
            out[k] = _mm_add_ps(from[k], _mm_mul_ps(w, _mm_sub_ps(aligned[k], from[k])));
        Normalize(out);
    }
    __m128 w;
};
#endif
}  // namespace value_lanes
}  // namespace animation
}  // namespace kinetra
