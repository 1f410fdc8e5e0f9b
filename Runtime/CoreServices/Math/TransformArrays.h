#pragma once

#include <cstddef>

struct Matrix4x4f;
struct Vector3f;

// out[i] = (upper 3x3 of m) * in[i]; nothing for count <= 0. out may be in.
void TransformDirections3x3(const Matrix4x4f& m, const Vector3f* in, Vector3f* out, int count);
// The same over strided streams (strides in bytes).
void TransformDirections3x3Strided(const Matrix4x4f& m, const void* in, size_t inStride, void* out, size_t outStride, int count);
// out = (upper 3x3 of m) * p + column 3, rows 0-2 only.
void TransformPoints3x4Strided(const Matrix4x4f& m, const void* in, size_t inStride, void* out, size_t outStride, int count);
