/*
 * Deforms vertices by their bones: for each vertex the bone matrices are blended into one, which
 * then transforms the position and, where present, the normal and tangent. The public functions
 * only pick template arguments; SkinVertices derives a packed layout from them,
 * SkinStridedWithInfluence takes the layout from the caller, and both end in the single loop of
 * SkinRange. The influence array runs parallel to the vertices, one element each. The overloads of
 * BlendBoneMatrices are what lets that loop work for any bone count.
 */
#include "Runtime/CoreServices/Math/SkinningKernels.h"

#include <cstddef>
#include <cstring>

#include "Runtime/CoreServices/Math/BoneInfluence.h"
#include "Runtime/CoreServices/Math/Float4.h"
#include "Runtime/CoreServices/Math/Matrix4x4.h"

using namespace MathLanes;

namespace
{
// With one bone the influence is just its index: there is no weight, and the matrix is used whole.
// It has the same shape as the overloads below so that SkinRange can call it by influence type.
Float4Columns BlendBoneMatrices(const Matrix4x4f* bones, const int32_t& boneIndex)
{
    return LoadColumns(bones[boneIndex].m_Data);
}

// Weights the two matrices column by column, translation included. With weights 0.75 and 0.25 and
// x translations 4 and 8, the blended translation is 3 + 2 = 5. Weights that add up to 0.9 shrink
// the result, as nothing divides by their sum.
Float4Columns BlendBoneMatrices(const Matrix4x4f* bones, const BoneInfluence2& influence)
{
    const Float4Columns b0 = LoadColumns(bones[influence.boneIndex[0]].m_Data);
    const Float4Columns b1 = LoadColumns(bones[influence.boneIndex[1]].m_Data);
    const Float4 w0 = SplatFloat4(influence.weight[0]);
    const Float4 w1 = SplatFloat4(influence.weight[1]);
    Float4Columns blended;
    for (int column = 0; column < 4; ++column)
        blended.column[column] = b0.column[column] * w0 + b1.column[column] * w1;
    return blended;
}

// All four matrices are loaded whatever their weights, so a slot with weight zero still needs an
// index inside the palette.
Float4Columns BlendBoneMatrices(const Matrix4x4f* bones, const BoneInfluence& influence)
{
    const Float4Columns b0 = LoadColumns(bones[influence.boneIndex[0]].m_Data);
    const Float4Columns b1 = LoadColumns(bones[influence.boneIndex[1]].m_Data);
    const Float4Columns b2 = LoadColumns(bones[influence.boneIndex[2]].m_Data);
    const Float4Columns b3 = LoadColumns(bones[influence.boneIndex[3]].m_Data);
    const Float4 w0 = SplatFloat4(influence.weight[0]);
    const Float4 w1 = SplatFloat4(influence.weight[1]);
    const Float4 w2 = SplatFloat4(influence.weight[2]);
    const Float4 w3 = SplatFloat4(influence.weight[3]);
    Float4Columns blended;
    for (int column = 0; column < 4; ++column)
        blended.column[column] = b0.column[column] * w0 + b1.column[column] * w1 + b2.column[column] * w2 +
                                 b3.column[column] * w3;
    return blended;
}

// Where the channels of one vertex lie. The packed kernels pass constants, so their loops
// compile to fixed offsets; the strided entry passes the mesh's own.
struct SkinLayout
{
    // Both strides are in bytes from one vertex to the next; the two offsets are in bytes from the
    // start of a vertex and serve input and output alike.
    size_t inStride;
    size_t outStride;
    size_t normalOffset;
    size_t tangentOffset;
};

// One template per bone count and channel set, so the vertex loop has no branches. Each
// attribute is read whole before it is written, so the input may be the output.
template <typename Influence, bool kHasNormal, bool kHasTangent>
inline __attribute__((always_inline)) void SkinRange(const Matrix4x4f* bones, const uint8_t* input,
                                                     size_t vertexCount, const Influence* influences,
                                                     uint8_t* output, const SkinLayout layout)
{
    for (size_t vertex = 0; vertex < vertexCount; ++vertex)
    {
        // Blending once per vertex lets position, normal and tangent share the same matrix.
        const Float4Columns skin = BlendBoneMatrices(bones, influences[vertex]);
        const uint8_t* source = input + vertex * layout.inStride;
        uint8_t* destination = output + vertex * layout.outStride;

        float p[3];
        // The position is stored before the normal and tangent are read, so when skinning in place
        // the channels of a vertex must not overlap.
        ReadFloat3(source, p);
        StoreFloat3(reinterpret_cast<float*>(destination), TransformPoint(skin, p[0], p[1], p[2]));
        if constexpr (kHasNormal)
        {
            float n[3];
            ReadFloat3(source + layout.normalOffset, n);
            StoreFloat3(reinterpret_cast<float*>(destination + layout.normalOffset),
                        TransformDirection(skin, n[0], n[1], n[2]));
        }
        if constexpr (kHasTangent)
        {
            float t[4];
            std::memcpy(t, source + layout.tangentOffset, 16);
            StoreFloat3(reinterpret_cast<float*>(destination + layout.tangentOffset),
                        TransformDirection(skin, t[0], t[1], t[2]));
            // The fourth float is not part of the direction. It is taken from the local copy and
            // written separately, as the store above covers only the first three.
            std::memcpy(destination + layout.tangentOffset + 12, &t[3], 4);
        }
    }
}

template <typename Influence, bool kHasNormal, bool kHasTangent>
void SkinVertices(const Matrix4x4f* bones, const void* in, const void* inEnd, const Influence* influences, void* out)
{
    // Adds up to 12, 24 or 40 bytes for P, PN and PNT.
    constexpr size_t kVertexBytes = 12 + (kHasNormal ? 12 : 0) + (kHasTangent ? 16 : 0);
    const uint8_t* input = static_cast<const uint8_t*>(in);
    // The count comes from the byte range: 400 bytes of PNT make 10 vertices. A trailing partial
    // vertex is dropped by the division, and equal pointers give no work. inEnd must not lie
    // before in.
    const size_t vertexCount = static_cast<size_t>(static_cast<const uint8_t*>(inEnd) - input) / kVertexBytes;
    // The offsets 12 and 24 are read only when the matching channel flag is set. A tangent at 24
    // presumes a normal in front of it, so a tangent must not be requested without one.
    SkinRange<Influence, kHasNormal, kHasTangent>(bones, input, vertexCount, influences, static_cast<uint8_t*>(out),
                                                  SkinLayout{kVertexBytes, kVertexBytes, 12, 24});
}

// The influences arrive untyped and are cast to the chosen type, so the array must really hold
// that type. Bytes of an output vertex that belong to no channel are not written.
template <typename Influence>
void SkinStridedWithInfluence(const Matrix4x4f* bones, const void* influences, const SkinningStreams& streams)
{
    const Influence* typed = static_cast<const Influence*>(influences);
    const uint8_t* input = static_cast<const uint8_t*>(streams.in);
    uint8_t* output = static_cast<uint8_t*>(streams.out);
    const SkinLayout layout{streams.inStride, streams.outStride, streams.normalOffset, streams.tangentOffset};
    if (!streams.hasNormals)
    {
        SkinRange<Influence, false, false>(bones, input, streams.vertexCount, typed, output, layout);
        // Tangents without normals are not skinned; they pass through unchanged.
        if (streams.hasTangents && input != output)
            for (size_t v = 0; v < streams.vertexCount; ++v)
                std::memcpy(output + v * streams.outStride + streams.tangentOffset,
                            input + v * streams.inStride + streams.tangentOffset, 16);
    }
    else if (streams.hasTangents)
        SkinRange<Influence, true, true>(bones, input, streams.vertexCount, typed, output, layout);
    else
        SkinRange<Influence, true, false>(bones, input, streams.vertexCount, typed, output, layout);
}
}  // namespace

// The influences hold one bone index per vertex, in vertex order.
void SkinVertices1BoneP(const Matrix4x4f* bones, const void* in, const void* inEnd, const int32_t* influences, void* out)
{
    SkinVertices<int32_t, false, false>(bones, in, inEnd, influences, out);
}
void SkinVertices1BonePN(const Matrix4x4f* bones, const void* in, const void* inEnd, const int32_t* influences, void* out)
{
    SkinVertices<int32_t, true, false>(bones, in, inEnd, influences, out);
}
void SkinVertices1BonePNT(const Matrix4x4f* bones, const void* in, const void* inEnd, const int32_t* influences, void* out)
{
    SkinVertices<int32_t, true, true>(bones, in, inEnd, influences, out);
}

// Two indices and two weights per vertex; the output needs as much room as the input, 12 bytes a
// vertex.
void SkinVertices2BonesP(const Matrix4x4f* bones, const void* in, const void* inEnd, const BoneInfluence2* influences, void* out)
{
    SkinVertices<BoneInfluence2, false, false>(bones, in, inEnd, influences, out);
}
void SkinVertices2BonesPN(const Matrix4x4f* bones, const void* in, const void* inEnd, const BoneInfluence2* influences, void* out)
{
    SkinVertices<BoneInfluence2, true, false>(bones, in, inEnd, influences, out);
}
void SkinVertices2BonesPNT(const Matrix4x4f* bones, const void* in, const void* inEnd, const BoneInfluence2* influences, void* out)
{
    SkinVertices<BoneInfluence2, true, true>(bones, in, inEnd, influences, out);
}

void SkinVertices4BonesP(const Matrix4x4f* bones, const void* in, const void* inEnd, const BoneInfluence* influences, void* out)
{
    SkinVertices<BoneInfluence, false, false>(bones, in, inEnd, influences, out);
}
void SkinVertices4BonesPN(const Matrix4x4f* bones, const void* in, const void* inEnd, const BoneInfluence* influences, void* out)
{
    SkinVertices<BoneInfluence, true, false>(bones, in, inEnd, influences, out);
}
// The fullest packed form: each vertex blends four matrices and moves 40 bytes.
void SkinVertices4BonesPNT(const Matrix4x4f* bones, const void* in, const void* inEnd, const BoneInfluence* influences, void* out)
{
    SkinVertices<BoneInfluence, true, true>(bones, in, inEnd, influences, out);
}

bool SkinVerticesStrided(const Matrix4x4f* bones, const void* influences, int bonesPerVertex,
                         const SkinningStreams& streams)
{
    // The count also decides how the influence pointer is read: 1 means an int32_t per vertex, 2 a
    // BoneInfluence2, 4 a BoneInfluence. A count of 3 is refused, so such data has to be stored as
    // four influences with a zero weight.
    switch (bonesPerVertex)
    {
        case 1: SkinStridedWithInfluence<int32_t>(bones, influences, streams); return true;
        case 2: SkinStridedWithInfluence<BoneInfluence2>(bones, influences, streams); return true;
        case 4: SkinStridedWithInfluence<BoneInfluence>(bones, influences, streams); return true;
        default: return false;
    }
}
