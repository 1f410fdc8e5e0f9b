/*
 * Turns strided source vertices into tightly packed output vertices, with positions, normals and
 * tangents put through a matrix and extra words copied. TransformVertices asks
 * ChooseTransformVerticesKernel for a kernel and, on null, falls back to TransformVerticesGeneral,
 * which builds each vertex channel by channel. TransformedVertexSize has to agree with the bytes
 * both paths write per vertex, because the kernel path computes its returned end from it.
 */
#include "Runtime/CoreServices/Math/TransformVertices.h"

#include <climits>
#include <cstddef>
#include <cstring>

#include "Runtime/CoreServices/Math/Float4.h"
#include "Runtime/CoreServices/Math/Matrix3x3.h"
#include "Runtime/CoreServices/Math/Matrix4x4.h"
#include "Runtime/CoreServices/Math/VertexTransformKernels.h"

using namespace MathLanes;

namespace
{
constexpr uint32_t kPositionBytes = 12;
constexpr uint32_t kNormalBytes = 12;
constexpr uint32_t kColorBytes = 4;
constexpr uint32_t kTexCoordBytes = 8;
constexpr uint32_t kTangentBytes = 16;
constexpr uint32_t kOpaqueWhite = 0xFFFFFFFFu;

uint32_t ExtraBytes(const VertexTransformSource& source)
{
    // Integer division drops the part word: an extraSize of 10 gives 8 bytes, and 3 gives 0, so
    // nothing is copied.
    return source.extraSize / 4 * 4;
}

bool HasNormal(const VertexTransformSource& source)
{
    return source.normalOffset >= 0;
}

bool HasTangent(const VertexTransformSource& source)
{
    return source.tangentOffset >= 0;
}

}  // namespace

// The kernels fill nothing in, read the normal right after the position, take the extra words
// from the positions' stream and transform a tangent only together with a normal.
TransformVerticesKernel ChooseTransformVerticesKernel(const VertexTransformSource& source, uint32_t flags)
{
    const bool hasNormal = HasNormal(source);
    const bool hasTangent = HasTangent(source);
    const uint32_t extraWords = ExtraBytes(source) / 4;
    // The kernels take the stride as an int and need it positive to advance. The last table column
    // is for 5 extra words, so 20 bytes still get a kernel while 24 bytes (6 words) go to the
    // general loop.
    if (flags != 0 || source.stride == 0 || source.stride > static_cast<uint32_t>(INT_MAX) ||
        (hasTangent && !hasNormal) || (hasNormal && source.normalOffset != static_cast<int32_t>(kPositionBytes)) ||
        extraWords >= static_cast<uint32_t>(kTransformVerticesCopyColumns) ||
        (extraWords > 0 && source.extraStride != source.stride))
        return nullptr;
    // Row 0 is position only, row 1 adds the normal, row 2 the normal and tangent. A tangent
    // without a normal was refused above, so testing hasTangent alone is enough.
    const int row = hasTangent ? 2 : hasNormal ? 1 : 0;
    return TransformVerticesKernelTable[row][extraWords];
}

namespace
{
// The matrix normals go through: the upper 3x3 of M, or its inverse transpose.
Float4Columns NormalColumns(const Matrix4x4f& matrix, uint32_t flags)
{
    if ((flags & kVertexNormalsInverseTranspose) == 0)
        return LoadColumns(matrix.m_Data);
    Matrix3x3f normalMatrix(matrix);
    // A singular matrix leaves zeros: its objects are flat, and zero normals light nothing.
    normalMatrix.InvertTranspose();
    // Spreads the 3x3 into columns of four floats: element (row 1, column 2) lands at index 2 * 4
    // + 1 = 9. The fourth lane of the first three columns stays zero.
    float columns[16] = {};
    for (int column = 0; column < 3; ++column)
    {
        for (int row = 0; row < 3; ++row)
            columns[column * 4 + row] = normalMatrix.Get(row, column);
    }
    columns[15] = 1.0f;
    return LoadColumns(columns);
}

// Returns the address just after the three floats. The tangent step ignores that result, because
// its w still has to follow.
uint8_t* StoreDirection(uint8_t* output, Float4 direction)
{
    StoreFloat3(reinterpret_cast<float*>(output), direction);
    return output + kNormalBytes;
}
}  // namespace

uint32_t TransformedVertexSize(const VertexTransformSource& source, uint32_t flags)
{
    uint32_t size = kPositionBytes + ExtraBytes(source);
    // A channel counts once, whether the source holds it or a flag fills it, matching the
    // either-or choice in the general loop. Normal and tangent with no extra words and flags 0
    // give 12 + 12 + 16 = 40 bytes.
    if (HasNormal(source) || (flags & kVertexFillNormal) != 0)
        size += kNormalBytes;
    if ((flags & kVertexFillColor) != 0)
        size += kColorBytes;
    if ((flags & kVertexFillTexCoord0) != 0)
        size += kTexCoordBytes;
    if (HasTangent(source) || (flags & kVertexFillTangent) != 0)
        size += kTangentBytes;
    return size;
}

uint8_t* TransformVertices(void* out, const Matrix4x4f& matrix, uint32_t count, const VertexTransformSource& source,
                           uint32_t flags)
{
    const TransformVerticesKernel kernel = ChooseTransformVerticesKernel(source, flags);
    if (kernel == nullptr)
        return TransformVerticesGeneral(out, matrix, count, source, flags);
    uint8_t* output = static_cast<uint8_t*>(out);
    // With no vertices, no source pointer is offset and the end is simply the start.
    if (count == 0)
        return output;
    const uint8_t* end = source.vertices + static_cast<size_t>(count) * source.stride;
    // The first vertex's tangent; the kernel steps it by the same stride as the positions.
    const uint8_t* tangent = HasTangent(source) ? source.vertices + source.tangentOffset : nullptr;
    kernel(source.vertices, end, source.extra, matrix, output, static_cast<int>(source.stride), tangent);
    // A kernel is chosen only for flags 0, so the size counts just the source's own channels.
    return output + static_cast<size_t>(count) * TransformedVertexSize(source, 0);
}

uint8_t* TransformVerticesGeneral(void* out, const Matrix4x4f& matrix, uint32_t count,
                                  const VertexTransformSource& source, uint32_t flags)
{
    const Float4Columns m = LoadColumns(matrix.m_Data);
    const Float4Columns normalMatrix = NormalColumns(matrix, flags);
    const bool hasNormal = HasNormal(source);
    const bool hasTangent = HasTangent(source);
    // Fill flags yield to the source: an existing normal is transformed, never replaced. The
    // tangent follows the same rule below.
    const bool fillNormal = !hasNormal && (flags & kVertexFillNormal) != 0;
    const bool fillColor = (flags & kVertexFillColor) != 0;
    const bool fillTexCoord = (flags & kVertexFillTexCoord0) != 0;
    const bool fillTangent = !hasTangent && (flags & kVertexFillTangent) != 0;
    // Fill values do not depend on the vertex, so they are worked out once before the loop.
    const Float4 defaultNormal = TransformDirection(normalMatrix, 0.0f, 0.0f, 1.0f);
    const float defaultTangent[4] = {matrix.Get(0, 0), matrix.Get(1, 0), matrix.Get(2, 0), 1.0f};
    const float zeroTexCoord[2] = {0.0f, 0.0f};
    const uint32_t extraBytes = ExtraBytes(source);

    uint8_t* output = static_cast<uint8_t*>(out);
    // The order of these steps is the output layout. The kernels write their channels in the same
    // order, so a change here has to be matched there and in TransformedVertexSize.
    for (uint32_t v = 0; v < count; ++v)
    {
        const uint8_t* vertex = source.vertices + static_cast<size_t>(v) * source.stride;
        float value[4];
        ReadFloat3(vertex, value);
        StoreFloat3(reinterpret_cast<float*>(output), TransformPoint(m, value[0], value[1], value[2]));
        output += kPositionBytes;
        if (hasNormal)
        {
            ReadFloat3(vertex + source.normalOffset, value);
            output = StoreDirection(output, TransformDirection(normalMatrix, value[0], value[1], value[2]));
        }
        else if (fillNormal)
        {
            output = StoreDirection(output, defaultNormal);
        }
        if (fillColor)
        {
            std::memcpy(output, &kOpaqueWhite, kColorBytes);
            output += kColorBytes;
        }
        if (fillTexCoord)
        {
            std::memcpy(output, zeroTexCoord, kTexCoordBytes);
            output += kTexCoordBytes;
        }
        if (extraBytes != 0)
        {
            std::memcpy(output, source.extra + static_cast<size_t>(v) * source.extraStride, extraBytes);
            output += extraBytes;
        }
        if (hasTangent)
        {
            // The tangent goes through M itself even when normals use the inverse transpose, since
            // it lies along the surface. Its w is copied unchanged and not transformed.
            std::memcpy(value, vertex + source.tangentOffset, kTangentBytes);
            StoreDirection(output, TransformDirection(m, value[0], value[1], value[2]));
            std::memcpy(output + kNormalBytes, &value[3], 4);
            output += kTangentBytes;
        }
        else if (fillTangent)
        {
            std::memcpy(output, defaultTangent, kTangentBytes);
            output += kTangentBytes;
        }
    }
    return output;
}
