#pragma once

// Four float lanes for the math kernels: SSE on x86-64, plain scalar code elsewhere (or when
// ORVEX_MATH_SCALAR is defined). Both forms do the same operations lane by lane in the same order,
// so their results are identical; no fused multiply-add is used.
// Stores of three lanes touch exactly 12 bytes, so a kernel never writes past the last record of a
// stream; vertex data is read with scalar loads for the same reason.

#include <cstring>

#if defined(__SSE2__) && !defined(ORVEX_MATH_SCALAR)
#define ORVEX_MATH_SSE 1
#include <xmmintrin.h>
#endif

// In a namespace of its own: other libraries may well have a type called Float4.
namespace MathLanes
{
#if ORVEX_MATH_SSE

struct Float4
{
    __m128 lanes;
};

inline Float4 LoadFloat4(const float* p) { return {_mm_loadu_ps(p)}; }
inline Float4 SplatFloat4(float value) { return {_mm_set1_ps(value)}; }
inline Float4 operator+(Float4 a, Float4 b) { return {_mm_add_ps(a.lanes, b.lanes)}; }
inline Float4 operator*(Float4 a, Float4 b) { return {_mm_mul_ps(a.lanes, b.lanes)}; }
inline void StoreFloat4(float* p, Float4 v) { _mm_storeu_ps(p, v.lanes); }
inline void StoreFloat3(float* p, Float4 v)
{
    _mm_storel_pi(reinterpret_cast<__m64*>(p), v.lanes);
    _mm_store_ss(p + 2, _mm_movehl_ps(v.lanes, v.lanes));
}

#else

struct Float4
{
    float lanes[4];
};

inline Float4 LoadFloat4(const float* p) { return {{p[0], p[1], p[2], p[3]}}; }
inline Float4 SplatFloat4(float value) { return {{value, value, value, value}}; }
inline Float4 operator+(Float4 a, Float4 b)
{
    return {{a.lanes[0] + b.lanes[0], a.lanes[1] + b.lanes[1], a.lanes[2] + b.lanes[2], a.lanes[3] + b.lanes[3]}};
}
inline Float4 operator*(Float4 a, Float4 b)
{
    return {{a.lanes[0] * b.lanes[0], a.lanes[1] * b.lanes[1], a.lanes[2] * b.lanes[2], a.lanes[3] * b.lanes[3]}};
}
inline void StoreFloat4(float* p, Float4 v) { std::memcpy(p, v.lanes, 16); }
inline void StoreFloat3(float* p, Float4 v) { std::memcpy(p, v.lanes, 12); }

#endif

// A 4x4 matrix as its four columns.
struct Float4Columns
{
    Float4 column[4];
};

inline Float4Columns LoadColumns(const float* matrix)
{
    return {{LoadFloat4(matrix), LoadFloat4(matrix + 4), LoadFloat4(matrix + 8), LoadFloat4(matrix + 12)}};
}

// m * (x, y, z, 0): column 0 multiplied first, then columns 1 and 2 accumulated.
inline Float4 TransformDirection(const Float4Columns& m, float x, float y, float z)
{
    return m.column[0] * SplatFloat4(x) + m.column[1] * SplatFloat4(y) + m.column[2] * SplatFloat4(z);
}

// m * (x, y, z, 1).
inline Float4 TransformPoint(const Float4Columns& m, float x, float y, float z)
{
    return TransformDirection(m, x, y, z) + m.column[3];
}

// m * (x, y, z, w), the product's column order.
inline Float4 TransformFloat4(const Float4Columns& m, const float* v)
{
    return m.column[0] * SplatFloat4(v[0]) + m.column[1] * SplatFloat4(v[1]) + m.column[2] * SplatFloat4(v[2]) +
           m.column[3] * SplatFloat4(v[3]);
}

// a * b, b given as 16 column-major floats.
inline Float4Columns MultiplyColumns(const Float4Columns& a, const float* b)
{
    return {{TransformFloat4(a, b), TransformFloat4(a, b + 4), TransformFloat4(a, b + 8), TransformFloat4(a, b + 12)}};
}

inline void StoreColumns(float* out, const Float4Columns& m)
{
    for (int column = 0; column < 4; ++column)
        StoreFloat4(out + column * 4, m.column[column]);
}

// Reads three floats at an arbitrary (4-byte aligned) address without aliasing trouble.
inline void ReadFloat3(const void* source, float out[3]) { std::memcpy(out, source, 12); }
}  // namespace MathLanes
