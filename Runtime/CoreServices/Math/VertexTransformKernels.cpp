#include "Runtime/CoreServices/Math/VertexTransformKernels.h"

#include <cstddef>
#include <cstring>

#include "Runtime/CoreServices/Math/Float4.h"
#include "Runtime/CoreServices/Math/Matrix4x4.h"

using namespace MathLanes;

namespace
{
// One template per channel set and copy size, so the vertex loop has no branches.
template <bool kHasNormal, bool kHasTangent, size_t kCopyBytes>
void TransformVerticesStrided(const void* inPositions, const void* inEnd, const void* copySource,
                              const Matrix4x4f& matrix, void* out, int stride, const void* tangentSource)
{
    if (stride <= 0)
        return;
    const Float4Columns m = LoadColumns(matrix.m_Data);
    const uint8_t* positions = static_cast<const uint8_t*>(inPositions);
    const size_t inputBytes = static_cast<size_t>(static_cast<const uint8_t*>(inEnd) - positions);
    uint8_t* output = static_cast<uint8_t*>(out);

    // Offsets rather than advancing pointers: no pointer is formed past the last vertex.
    for (size_t offset = 0; offset < inputBytes; offset += static_cast<size_t>(stride))
    {
        float p[3];
        ReadFloat3(positions + offset, p);
        StoreFloat3(reinterpret_cast<float*>(output), TransformPoint(m, p[0], p[1], p[2]));
        output += 12;

        if constexpr (kHasNormal)
        {
            float n[3];
            ReadFloat3(positions + offset + 12, n);
            StoreFloat3(reinterpret_cast<float*>(output), TransformDirection(m, n[0], n[1], n[2]));
            output += 12;
        }
        if constexpr (kCopyBytes > 0)
        {
            std::memcpy(output, static_cast<const uint8_t*>(copySource) + offset, kCopyBytes);
            output += kCopyBytes;
        }
        if constexpr (kHasTangent)
        {
            float t[4];
            std::memcpy(t, static_cast<const uint8_t*>(tangentSource) + offset, 16);
            StoreFloat3(reinterpret_cast<float*>(output), TransformDirection(m, t[0], t[1], t[2]));
            std::memcpy(output + 12, &t[3], 4);
            output += 16;
        }
    }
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

const TransformVerticesKernel TransformVerticesKernelTable[kTransformVerticesChannelRows][kTransformVerticesCopyColumns] = {
    {TransformVerticesPCopy0, TransformVerticesPCopy4, TransformVerticesPCopy8, TransformVerticesPCopy12,
     TransformVerticesPCopy16, TransformVerticesPCopy20},
    {TransformVerticesPNCopy0, TransformVerticesPNCopy4, TransformVerticesPNCopy8, TransformVerticesPNCopy12,
     TransformVerticesPNCopy16, TransformVerticesPNCopy20},
    {TransformVerticesPNTCopy0, TransformVerticesPNTCopy4, TransformVerticesPNTCopy8, TransformVerticesPNTCopy12,
     TransformVerticesPNTCopy16, TransformVerticesPNTCopy20},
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
