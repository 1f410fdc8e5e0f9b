#include "Runtime/CoreServices/Math/VertexTransformKernels.h"

#include <cstddef>
#include <cstring>

#include "Runtime/CoreServices/Math/Float4.h"
#include "Runtime/CoreServices/Math/Matrix4x4.h"

#if ORVEX_MATH_SSE
#include <emmintrin.h>
// Vertices with normals are transformed two at a time where the processor has AVX.
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define ORVEX_TRANSFORM_AVX 1
#include <immintrin.h>
#endif
#endif

using namespace MathLanes;

namespace
{
// One vertex: position, normal and tangent through the matrix, the copied bytes as they are;
// returns the end of the output record.
template <bool kHasNormal, bool kHasTangent, size_t kCopyBytes>
uint8_t* TransformVertex(const Float4Columns& m, const uint8_t* position, const uint8_t* copy,
                         const uint8_t* tangent, uint8_t* output);

// A kernel's arguments as bytes.
struct VertexStreams
{
    VertexStreams(const void* inPositions, const void* inEnd, const void* copySource, const void* tangentSource,
                  void* out)
        : positions(static_cast<const uint8_t*>(inPositions)), copies(static_cast<const uint8_t*>(copySource)),
          tangents(static_cast<const uint8_t*>(tangentSource)),
          inputBytes(static_cast<size_t>(static_cast<const uint8_t*>(inEnd) - positions)),
          output(static_cast<uint8_t*>(out))
    {
    }

    const uint8_t* positions;
    const uint8_t* copies;
    const uint8_t* tangents;
    size_t inputBytes;
    uint8_t* output;
};

// The vertices from input byte `offset` on, one at a time. Offsets rather than advancing
// pointers: no pointer is formed past the last vertex. Forced inline: called from the AVX kernel,
// a call would leave the upper register halves set on its way into SSE code, which costs far
// more than the loop.
template <bool kHasNormal, bool kHasTangent, size_t kCopyBytes>
[[gnu::always_inline]] inline void TransformVerticesFrom(const Float4Columns& m, VertexStreams& streams, size_t offset, size_t stride)
{
    for (; offset < streams.inputBytes; offset += stride)
    {
        streams.output = TransformVertex<kHasNormal, kHasTangent, kCopyBytes>(
            m, streams.positions + offset, kCopyBytes > 0 ? streams.copies + offset : nullptr,
            kHasTangent ? streams.tangents + offset : nullptr, streams.output);
    }
}

#if ORVEX_MATH_SSE
// pshufd writes a register other than its source, so a splat is one instruction; shufps
// overwrites its source and needs a copy of it first.
template <int kLane>
__m128 SplatLane(__m128 v)
{
    return _mm_castsi128_ps(_mm_shuffle_epi32(_mm_castps_si128(v), _MM_SHUFFLE(kLane, kLane, kLane, kLane)));
}

__m128 SplatFloatAt(const uint8_t* p)
{
    float value;
    std::memcpy(&value, p, 4);
    return _mm_set1_ps(value);
}

// Columns 0-2 times the splatted x, y, z, accumulated in the scalar form's order.
__m128 CombineColumns(const Float4Columns& m, __m128 x, __m128 y, __m128 z)
{
    return _mm_add_ps(_mm_add_ps(_mm_mul_ps(m.column[0].lanes, x), _mm_mul_ps(m.column[1].lanes, y)),
                      _mm_mul_ps(m.column[2].lanes, z));
}

// The copied bytes and the tangent (direction through the matrix, its own w bit for bit) that
// end an output record.
template <bool kHasTangent, size_t kCopyBytes>
uint8_t* StoreCopyAndTangent(const Float4Columns& m, const uint8_t* copy, const uint8_t* tangent, uint8_t* output)
{
    if constexpr (kCopyBytes > 0)
    {
        std::memcpy(output, copy, kCopyBytes);
        output += kCopyBytes;
    }
    if constexpr (kHasTangent)
    {
        const __m128 t = _mm_loadu_ps(reinterpret_cast<const float*>(tangent));
        const __m128 direction = CombineColumns(m, SplatLane<0>(t), SplatLane<1>(t), SplatLane<2>(t));
        const __m128 directionZAndW = _mm_unpackhi_ps(direction, t);
        _mm_storeu_ps(reinterpret_cast<float*>(output),
                      _mm_shuffle_ps(direction, directionZAndW, _MM_SHUFFLE(3, 0, 1, 0)));
        output += 16;
    }
    return output;
}

// A record from its transformed position and normal. A store of four lanes is used only where
// the next part of the same output record overwrites the spare lane, so nothing past the record
// is touched.
template <bool kHasTangent, size_t kCopyBytes>
uint8_t* StorePositionNormalRecord(const Float4Columns& m, __m128 position, __m128 normal, const uint8_t* copy,
                                   const uint8_t* tangent, uint8_t* output)
{
    _mm_storeu_ps(reinterpret_cast<float*>(output), position);
    if constexpr (kCopyBytes > 0 || kHasTangent)
        _mm_storeu_ps(reinterpret_cast<float*>(output + 12), normal);
    else
        StoreFloat3(reinterpret_cast<float*>(output + 12), Float4{normal});
    return StoreCopyAndTangent<kHasTangent, kCopyBytes>(m, copy, tangent, output + 24);
}

// One vertex with whole-register loads and stores. Loads stay inside the record: position and
// normal are read as bytes 0-15 and 8-23 of their 24, the tangent as its own 16.
template <bool kHasNormal, bool kHasTangent, size_t kCopyBytes>
uint8_t* TransformVertex(const Float4Columns& m, const uint8_t* position, const uint8_t* copy,
                         const uint8_t* tangent, uint8_t* output)
{
    if constexpr (kHasNormal)
    {
        const __m128 positionAndNormalX = _mm_loadu_ps(reinterpret_cast<const float*>(position));
        const __m128 positionZAndNormal = _mm_loadu_ps(reinterpret_cast<const float*>(position + 8));
        const __m128 transformedPosition = _mm_add_ps(CombineColumns(m, SplatLane<0>(positionAndNormalX),
                                                                     SplatLane<1>(positionAndNormalX),
                                                                     SplatLane<2>(positionAndNormalX)),
                                                      m.column[3].lanes);
        const __m128 normal = CombineColumns(m, SplatLane<1>(positionZAndNormal), SplatLane<2>(positionZAndNormal),
                                             SplatLane<3>(positionZAndNormal));
        return StorePositionNormalRecord<kHasTangent, kCopyBytes>(m, transformedPosition, normal, copy, tangent,
                                                                  output);
    }
    else
    {
        const __m128 transformedPosition = _mm_add_ps(
            CombineColumns(m, SplatFloatAt(position), SplatFloatAt(position + 4), SplatFloatAt(position + 8)),
            m.column[3].lanes);
        if constexpr (kCopyBytes > 0)
            _mm_storeu_ps(reinterpret_cast<float*>(output), transformedPosition);
        else
            StoreFloat3(reinterpret_cast<float*>(output), Float4{transformedPosition});
        return StoreCopyAndTangent<kHasTangent, kCopyBytes>(m, copy, tangent, output + 12);
    }
}

#if ORVEX_TRANSFORM_AVX
// Whether this processor (and its operating system) runs 256-bit AVX instructions.
bool ProcessorHasAvx()
{
    static const bool hasAvx = [] {
        __builtin_cpu_init();
        return __builtin_cpu_supports("avx") != 0;
    }();
    return hasAvx;
}

[[gnu::target("avx")]] __m256 BothHalves(__m128 low, __m128 high)
{
    return _mm256_insertf128_ps(_mm256_castps128_ps256(low), high, 1);
}

struct Float8Columns
{
    __m256 column[4];
};

[[gnu::target("avx")]] __m256 CombineColumns(const Float8Columns& m, __m256 x, __m256 y, __m256 z)
{
    return _mm256_add_ps(_mm256_add_ps(_mm256_mul_ps(m.column[0], x), _mm256_mul_ps(m.column[1], y)),
                         _mm256_mul_ps(m.column[2], z));
}

// Two vertices a step in the two halves of 256-bit registers: the same multiplies and adds in
// the same order as one vertex in 128 bits, so the results are the same bits; each half is then
// stored as a record of its own. Returns the offset of the first vertex left (at most one).
template <bool kHasTangent, size_t kCopyBytes>
[[gnu::target("avx"), gnu::always_inline]] inline size_t TransformVertexPairs(
    const Float4Columns& m, const uint8_t* positions, const uint8_t* copies, const uint8_t* tangents,
    size_t inputBytes, size_t stride, uint8_t*& output)
{
    const Float8Columns wide = {{BothHalves(m.column[0].lanes, m.column[0].lanes),
                                 BothHalves(m.column[1].lanes, m.column[1].lanes),
                                 BothHalves(m.column[2].lanes, m.column[2].lanes),
                                 BothHalves(m.column[3].lanes, m.column[3].lanes)}};
    uint8_t* out = output;
    size_t offset = 0;
    for (; offset + stride < inputBytes; offset += 2 * stride)
    {
        const uint8_t* first = positions + offset;
        const uint8_t* second = first + stride;
        const __m256 positionAndNormalX = BothHalves(_mm_loadu_ps(reinterpret_cast<const float*>(first)),
                                                     _mm_loadu_ps(reinterpret_cast<const float*>(second)));
        const __m256 positionZAndNormal = BothHalves(_mm_loadu_ps(reinterpret_cast<const float*>(first + 8)),
                                                     _mm_loadu_ps(reinterpret_cast<const float*>(second + 8)));
        const __m256 position = _mm256_add_ps(CombineColumns(wide, _mm256_permute_ps(positionAndNormalX, 0x00),
                                                             _mm256_permute_ps(positionAndNormalX, 0x55),
                                                             _mm256_permute_ps(positionAndNormalX, 0xAA)),
                                              wide.column[3]);
        const __m256 normal = CombineColumns(wide, _mm256_permute_ps(positionZAndNormal, 0x55),
                                             _mm256_permute_ps(positionZAndNormal, 0xAA),
                                             _mm256_permute_ps(positionZAndNormal, 0xFF));
        out = StorePositionNormalRecord<kHasTangent, kCopyBytes>(
            m, _mm256_castps256_ps128(position), _mm256_castps256_ps128(normal),
            kCopyBytes > 0 ? copies + offset : nullptr, kHasTangent ? tangents + offset : nullptr, out);
        out = StorePositionNormalRecord<kHasTangent, kCopyBytes>(
            m, _mm256_extractf128_ps(position, 1), _mm256_extractf128_ps(normal, 1),
            kCopyBytes > 0 ? copies + offset + stride : nullptr, kHasTangent ? tangents + offset + stride : nullptr,
            out);
    }
    output = out;
    return offset;
}

// The whole transform of vertices with normals where the processor has AVX: pairs, then the odd
// vertex left, with no per-call check of the processor.
template <bool kHasTangent, size_t kCopyBytes>
[[gnu::target("avx")]] void TransformVerticesAvx(const void* inPositions, const void* inEnd, const void* copySource,
                                                 const Matrix4x4f& matrix, void* out, int stride,
                                                 const void* tangentSource)
{
    if (stride <= 0)
        return;
    const Float4Columns m = LoadColumns(matrix.m_Data);
    VertexStreams streams(inPositions, inEnd, copySource, tangentSource, out);
    const size_t step = static_cast<size_t>(stride);
    const size_t offset = TransformVertexPairs<kHasTangent, kCopyBytes>(
        m, streams.positions, streams.copies, streams.tangents, streams.inputBytes, step, streams.output);
    TransformVerticesFrom<true, kHasTangent, kCopyBytes>(m, streams, offset, step);
}
#endif
#else
template <bool kHasNormal, bool kHasTangent, size_t kCopyBytes>
uint8_t* TransformVertex(const Float4Columns& m, const uint8_t* position, const uint8_t* copy,
                         const uint8_t* tangent, uint8_t* output)
{
    float p[3];
    ReadFloat3(position, p);
    StoreFloat3(reinterpret_cast<float*>(output), TransformPoint(m, p[0], p[1], p[2]));
    output += 12;
    if constexpr (kHasNormal)
    {
        float n[3];
        ReadFloat3(position + 12, n);
        StoreFloat3(reinterpret_cast<float*>(output), TransformDirection(m, n[0], n[1], n[2]));
        output += 12;
    }
    if constexpr (kCopyBytes > 0)
    {
        std::memcpy(output, copy, kCopyBytes);
        output += kCopyBytes;
    }
    if constexpr (kHasTangent)
    {
        float t[4];
        std::memcpy(t, tangent, 16);
        StoreFloat3(reinterpret_cast<float*>(output), TransformDirection(m, t[0], t[1], t[2]));
        std::memcpy(output + 12, &t[3], 4);
        output += 16;
    }
    return output;
}
#endif

// One template per channel set and copy size, so the vertex loop has no branches.
template <bool kHasNormal, bool kHasTangent, size_t kCopyBytes>
void TransformVerticesStrided(const void* inPositions, const void* inEnd, const void* copySource,
                              const Matrix4x4f& matrix, void* out, int stride, const void* tangentSource)
{
#if ORVEX_TRANSFORM_AVX
    if constexpr (kHasNormal)
    {
        if (ProcessorHasAvx())
        {
            TransformVerticesAvx<kHasTangent, kCopyBytes>(inPositions, inEnd, copySource, matrix, out, stride,
                                                          tangentSource);
            return;
        }
    }
#endif
    if (stride <= 0)
        return;
    const Float4Columns m = LoadColumns(matrix.m_Data);
    VertexStreams streams(inPositions, inEnd, copySource, tangentSource, out);
    TransformVerticesFrom<kHasNormal, kHasTangent, kCopyBytes>(m, streams, 0, static_cast<size_t>(stride));
}

template <bool kHasNormal, bool kHasTangent>
void TransformSpriteVertices(const void* in, const void* inEnd, const Matrix4x4f& matrix, void* out, uint32_t color)
{
    constexpr size_t kSpriteInputBytes = 20;
    const Float4Columns m = LoadColumns(matrix.m_Data);
    const float normal[3] = {-matrix.Get(0, 2), -matrix.Get(1, 2), -matrix.Get(2, 2)};
    const float tangent[4] = {matrix.Get(0, 0), matrix.Get(1, 0), matrix.Get(2, 0), -1.0f};

    const uint8_t* input = static_cast<const uint8_t*>(in);
    const size_t inputBytes = static_cast<size_t>(static_cast<const uint8_t*>(inEnd) - input);
    uint8_t* output = static_cast<uint8_t*>(out);
    for (size_t offset = 0; offset < inputBytes; offset += kSpriteInputBytes)
    {
        float p[3];
        ReadFloat3(input + offset, p);
        StoreFloat3(reinterpret_cast<float*>(output), TransformPoint(m, p[0], p[1], p[2]));
        output += 12;
        if constexpr (kHasNormal)
        {
            std::memcpy(output, normal, 12);
            output += 12;
        }
        std::memcpy(output, &color, 4);
        std::memcpy(output + 4, input + offset + 12, 8);
        output += 12;
        if constexpr (kHasTangent)
        {
            std::memcpy(output, tangent, 16);
            output += 16;
        }
    }
}
}  // namespace

#define ORVEX_DEFINE_TRANSFORM_VERTICES(name, hasNormal, hasTangent, copyBytes)                               \
    void name(const void* inPositions, const void* inEnd, const void* copySource, const Matrix4x4f& matrix, \
              void* out, int stride, const void* tangentSource)                                              \
    {                                                                                                         \
        TransformVerticesStrided<hasNormal, hasTangent, copyBytes>(inPositions, inEnd, copySource, matrix, out, \
                                                                   stride, tangentSource);                    \
    }
ORVEX_DEFINE_TRANSFORM_VERTICES(TransformVerticesPCopy0, false, false, 0)
ORVEX_DEFINE_TRANSFORM_VERTICES(TransformVerticesPCopy4, false, false, 4)
ORVEX_DEFINE_TRANSFORM_VERTICES(TransformVerticesPCopy8, false, false, 8)
ORVEX_DEFINE_TRANSFORM_VERTICES(TransformVerticesPCopy12, false, false, 12)
ORVEX_DEFINE_TRANSFORM_VERTICES(TransformVerticesPCopy16, false, false, 16)
ORVEX_DEFINE_TRANSFORM_VERTICES(TransformVerticesPCopy20, false, false, 20)
ORVEX_DEFINE_TRANSFORM_VERTICES(TransformVerticesPNCopy0, true, false, 0)
ORVEX_DEFINE_TRANSFORM_VERTICES(TransformVerticesPNCopy4, true, false, 4)
ORVEX_DEFINE_TRANSFORM_VERTICES(TransformVerticesPNCopy8, true, false, 8)
ORVEX_DEFINE_TRANSFORM_VERTICES(TransformVerticesPNCopy12, true, false, 12)
ORVEX_DEFINE_TRANSFORM_VERTICES(TransformVerticesPNCopy16, true, false, 16)
ORVEX_DEFINE_TRANSFORM_VERTICES(TransformVerticesPNCopy20, true, false, 20)
ORVEX_DEFINE_TRANSFORM_VERTICES(TransformVerticesPNTCopy0, true, true, 0)
ORVEX_DEFINE_TRANSFORM_VERTICES(TransformVerticesPNTCopy4, true, true, 4)
ORVEX_DEFINE_TRANSFORM_VERTICES(TransformVerticesPNTCopy8, true, true, 8)
ORVEX_DEFINE_TRANSFORM_VERTICES(TransformVerticesPNTCopy12, true, true, 12)
ORVEX_DEFINE_TRANSFORM_VERTICES(TransformVerticesPNTCopy16, true, true, 16)
ORVEX_DEFINE_TRANSFORM_VERTICES(TransformVerticesPNTCopy20, true, true, 20)
#undef ORVEX_DEFINE_TRANSFORM_VERTICES

namespace
{
// The kernel for vertices with normals: the AVX one where the processor has AVX, chosen once when
// the table is built, else the portable one.
template <bool kHasTangent, size_t kCopyBytes>
TransformVerticesKernel WithNormals(TransformVerticesKernel portable)
{
#if ORVEX_TRANSFORM_AVX
    if (ProcessorHasAvx())
        return &TransformVerticesAvx<kHasTangent, kCopyBytes>;
#endif
    return portable;
}
}  // namespace

const TransformVerticesKernel TransformVerticesKernelTable[kTransformVerticesChannelRows][kTransformVerticesCopyColumns] = {
    {TransformVerticesPCopy0, TransformVerticesPCopy4, TransformVerticesPCopy8, TransformVerticesPCopy12,
     TransformVerticesPCopy16, TransformVerticesPCopy20},
    {WithNormals<false, 0>(TransformVerticesPNCopy0), WithNormals<false, 4>(TransformVerticesPNCopy4),
     WithNormals<false, 8>(TransformVerticesPNCopy8), WithNormals<false, 12>(TransformVerticesPNCopy12),
     WithNormals<false, 16>(TransformVerticesPNCopy16), WithNormals<false, 20>(TransformVerticesPNCopy20)},
    {WithNormals<true, 0>(TransformVerticesPNTCopy0), WithNormals<true, 4>(TransformVerticesPNTCopy4),
     WithNormals<true, 8>(TransformVerticesPNTCopy8), WithNormals<true, 12>(TransformVerticesPNTCopy12),
     WithNormals<true, 16>(TransformVerticesPNTCopy16), WithNormals<true, 20>(TransformVerticesPNTCopy20)},
};

void TransformSpriteVerticesP(const void* in, const void* inEnd, const Matrix4x4f& matrix, void* out, uint32_t color)
{
    TransformSpriteVertices<false, false>(in, inEnd, matrix, out, color);
}

void TransformSpriteVerticesPN(const void* in, const void* inEnd, const Matrix4x4f& matrix, void* out, uint32_t color)
{
    TransformSpriteVertices<true, false>(in, inEnd, matrix, out, color);
}

void TransformSpriteVerticesPNT(const void* in, const void* inEnd, const Matrix4x4f& matrix, void* out, uint32_t color)
{
    TransformSpriteVertices<true, true>(in, inEnd, matrix, out, color);
}
