#pragma once

#include <cstdint>

#include "Runtime/CoreServices/Math/VertexTransformKernels.h"

struct Matrix4x4f;

// What TransformVertices writes besides what the source holds: channels a shader reads and the
// source lacks get fixed values, and normals may go through the inverse transpose.
enum VertexTransformFlags : uint32_t
{
    kVertexFillNormal = 0x01,     // (0, 0, 1) through the normal matrix, when the source has none
    kVertexFillColor = 0x02,      // opaque white
    kVertexFillTexCoord0 = 0x04,  // (0, 0)
    kVertexFillTangent = 0x08,    // the matrix's first column with w 1, when the source has none
    // Normals through the inverse transpose of the upper 3x3, which keeps them perpendicular to
    // surfaces under non-uniform scale.
    kVertexNormalsInverseTranspose = 0x10,
};

// Where TransformVertices reads. Positions (3 floats) start at `vertices`, one every `stride`
// bytes; the normal (3 floats) and tangent (4 floats) lie at their byte offsets in a vertex
// (negative: absent). `extraSize` bytes at `extra`, one block every `extraStride` bytes, are
// copied unchanged as whole 32-bit words (a trailing part word is dropped); `extra` is read only
// when there is a whole word to copy.
struct VertexTransformSource
{
    const uint8_t* vertices = nullptr;
    uint32_t stride = 0;
    int32_t normalOffset = -1;
    int32_t tangentOffset = -1;
    const uint8_t* extra = nullptr;
    uint32_t extraSize = 0;
    uint32_t extraStride = 0;
};

// Bytes of one output vertex for the source's channels and the flags.
uint32_t TransformedVertexSize(const VertexTransformSource& source, uint32_t flags);

// Writes `count` packed vertices: position (M x p), normal, colour, first texture coordinate,
// the extra words, tangent, each present as the source and the flags say; normals and tangents
// are not renormalised. Flags 0 with extra words below 24 bytes in the positions' stream (or
// none) and a normal right after the position go to the specialised kernels, which may write
// up to 16 bytes past the last vertex's extra words. Returns the end of what was written.
uint8_t* TransformVertices(void* out, const Matrix4x4f& matrix, uint32_t count, const VertexTransformSource& source,
                           uint32_t flags);

// The specialised kernel that writes exactly what the general steps would for the source's
// layout and the flags, or null when only the general steps can. Reads the offsets, sizes and
// strides of the source, never its pointers, so a caller can choose once for many meshes.
TransformVerticesKernel ChooseTransformVerticesKernel(const VertexTransformSource& source, uint32_t flags);

// The same steps one vertex at a time for any source and flags; writes exactly the output bytes.
uint8_t* TransformVerticesGeneral(void* out, const Matrix4x4f& matrix, uint32_t count,
                                  const VertexTransformSource& source, uint32_t flags);
