#pragma once

#include <cstddef>
#include <cstdint>

struct Matrix4x4f;
struct BoneInfluence;
struct BoneInfluence2;

// Vertex skinning with one, two or four bones per vertex. Streams hold P (position, 12 bytes),
// PN (+ normal, 24) or PNT (+ tangent, 40) per vertex; the output has the input's layout. The bone
// matrices are blended with the weights as stored (not renormalised), then applied: positions with
// translation, normals and tangent directions without, nothing normalised, the tangent's w copied.
// The kernels trust their callers: bone indices inside the palette, no checks, no allocation.

void SkinVertices1BoneP(const Matrix4x4f* bones, const void* in, const void* inEnd, const int32_t* influences, void* out);
void SkinVertices1BonePN(const Matrix4x4f* bones, const void* in, const void* inEnd, const int32_t* influences, void* out);
void SkinVertices1BonePNT(const Matrix4x4f* bones, const void* in, const void* inEnd, const int32_t* influences, void* out);

void SkinVertices2BonesP(const Matrix4x4f* bones, const void* in, const void* inEnd, const BoneInfluence2* influences, void* out);
void SkinVertices2BonesPN(const Matrix4x4f* bones, const void* in, const void* inEnd, const BoneInfluence2* influences, void* out);
void SkinVertices2BonesPNT(const Matrix4x4f* bones, const void* in, const void* inEnd, const BoneInfluence2* influences, void* out);

void SkinVertices4BonesP(const Matrix4x4f* bones, const void* in, const void* inEnd, const BoneInfluence* influences, void* out);
void SkinVertices4BonesPN(const Matrix4x4f* bones, const void* in, const void* inEnd, const BoneInfluence* influences, void* out);
void SkinVertices4BonesPNT(const Matrix4x4f* bones, const void* in, const void* inEnd, const BoneInfluence* influences, void* out);

// The same arithmetic over any interleaved layout: position at offset 0, the normal and tangent
// at the given offsets (equal in input and output), strides of their own. Without normals only
// positions are skinned and tangents pass through unchanged. The input may be the output when
// the strides match. Returns false, touching nothing, for a bone count other than 1, 2 or 4.
struct SkinningStreams
{
    const void* in;
    size_t inStride;
    void* out;
    size_t outStride;
    size_t vertexCount;
    size_t normalOffset;
    size_t tangentOffset;
    bool hasNormals;
    bool hasTangents;
};
bool SkinVerticesStrided(const Matrix4x4f* bones, const void* influences, int bonesPerVertex,
                         const SkinningStreams& streams);
