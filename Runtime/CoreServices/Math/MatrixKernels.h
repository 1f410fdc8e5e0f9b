#pragma once

#include <cstddef>

struct Matrix4x4f;

// Four-lane matrix kernels. They trust their callers: no checks, no allocation.

// out = transpose(in); out may be in.
void TransposeMatrix4x4(const Matrix4x4f* in, Matrix4x4f* out);
// out = a * b; every input element is read before any output is written, so out may be a or b.
void MultiplyMatrices4x4(const Matrix4x4f* a, const Matrix4x4f* b, Matrix4x4f* out);
// out[i] = a[i] * b[i] for i < count.
void MultiplyMatrixArray4x4(const Matrix4x4f* a, const Matrix4x4f* b, Matrix4x4f* out, size_t count);
// out[i] = (base * a[i]) * b[i] for i < count; out may be the same array as a.
void MultiplyMatrixArrayWithBase4x4(const Matrix4x4f* base, const Matrix4x4f* a, const Matrix4x4f* b,
                                    Matrix4x4f* out, size_t count);
