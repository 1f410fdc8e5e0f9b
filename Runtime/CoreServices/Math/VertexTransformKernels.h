#pragma once

#include <cstdint>

struct Matrix4x4f;

// Transform interleaved vertex streams through one matrix (dynamic batching of small meshes and
// sprites). The kernels trust their callers: no checks, no allocation.

// Input vertices have stride `stride`; the normal, when present, follows the position. Output
// vertices are packed: position, normal (P*N*), the copied bytes, tangent (P*N*T). Positions get
// rows 0-2 of M * (p, 1); normals and tangent directions the upper 3x3, not normalised; the tangent's
// w is copied. The copy source is read only when bytes are copied, the tangent source only by PNT.
using TransformVerticesKernel = void (*)(const void* inPositions, const void* inEnd, const void* copySource,
                                         const Matrix4x4f& matrix, void* out, int stride,
                                         const void* tangentSource);

#define ORVEX_DECLARE_TRANSFORM_VERTICES(name)                                                          \
    void name(const void* inPositions, const void* inEnd, const void* copySource, const Matrix4x4f& matrix, \
              void* out, int stride, const void* tangentSource)
ORVEX_DECLARE_TRANSFORM_VERTICES(TransformVerticesPCopy0);
ORVEX_DECLARE_TRANSFORM_VERTICES(TransformVerticesPCopy4);
ORVEX_DECLARE_TRANSFORM_VERTICES(TransformVerticesPCopy8);
ORVEX_DECLARE_TRANSFORM_VERTICES(TransformVerticesPCopy12);
ORVEX_DECLARE_TRANSFORM_VERTICES(TransformVerticesPCopy16);
ORVEX_DECLARE_TRANSFORM_VERTICES(TransformVerticesPCopy20);
ORVEX_DECLARE_TRANSFORM_VERTICES(TransformVerticesPNCopy0);
ORVEX_DECLARE_TRANSFORM_VERTICES(TransformVerticesPNCopy4);
ORVEX_DECLARE_TRANSFORM_VERTICES(TransformVerticesPNCopy8);
ORVEX_DECLARE_TRANSFORM_VERTICES(TransformVerticesPNCopy12);
ORVEX_DECLARE_TRANSFORM_VERTICES(TransformVerticesPNCopy16);
ORVEX_DECLARE_TRANSFORM_VERTICES(TransformVerticesPNCopy20);
ORVEX_DECLARE_TRANSFORM_VERTICES(TransformVerticesPNTCopy0);
ORVEX_DECLARE_TRANSFORM_VERTICES(TransformVerticesPNTCopy4);
ORVEX_DECLARE_TRANSFORM_VERTICES(TransformVerticesPNTCopy8);
ORVEX_DECLARE_TRANSFORM_VERTICES(TransformVerticesPNTCopy12);
ORVEX_DECLARE_TRANSFORM_VERTICES(TransformVerticesPNTCopy16);
ORVEX_DECLARE_TRANSFORM_VERTICES(TransformVerticesPNTCopy20);
#undef ORVEX_DECLARE_TRANSFORM_VERTICES

// Row: 0 position, 1 position + normal, 2 position + normal + tangent. Column: copied bytes / 4.
constexpr int kTransformVerticesChannelRows = 3;
constexpr int kTransformVerticesCopyColumns = 6;
extern const TransformVerticesKernel TransformVerticesKernelTable[kTransformVerticesChannelRows][kTransformVerticesCopyColumns];

// Sprite vertices: input records are position then u, v (20 bytes). Output: position, normal
// (PN, PNT: the negated third column of M), colour, u, v, tangent (PNT: the first column of M, w -1).
void TransformSpriteVerticesP(const void* in, const void* inEnd, const Matrix4x4f& matrix, void* out, uint32_t color);
void TransformSpriteVerticesPN(const void* in, const void* inEnd, const Matrix4x4f& matrix, void* out, uint32_t color);
void TransformSpriteVerticesPNT(const void* in, const void* inEnd, const Matrix4x4f& matrix, void* out, uint32_t color);
