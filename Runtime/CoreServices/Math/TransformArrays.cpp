/*
 * Runs arrays of three-float vectors through a matrix, either as points, which take the
 * translation column, or as directions, which do not. The public functions only pick the mode and
 * the strides; one template loop does the work.
 */
#include "Runtime/CoreServices/Math/TransformArrays.h"

#include <cstdint>
#include <cstring>

#include "Runtime/CoreServices/Math/Matrix4x4.h"

namespace
{
template <bool kIsPoint>
void TransformStridedVectors(const Matrix4x4f& m, const void* in, size_t inStride, void* out, size_t outStride, int count)
{
    const uint8_t* source = static_cast<const uint8_t*>(in);
    uint8_t* destination = static_cast<uint8_t*>(out);
    for (int i = 0; i < count; ++i)
    {
        // Each vector is copied out whole before its result is written, so a stream can be
        // transformed in place with equal strides. Copying bytes also lets a stride leave the
        // floats unaligned.
        Vector3f v;
        std::memcpy(&v, source + static_cast<size_t>(i) * inStride, sizeof(v));
        const Vector3f result = kIsPoint ? m.MultiplyPoint3(v) : m.MultiplyVector3(v);
        std::memcpy(destination + static_cast<size_t>(i) * outStride, &result, sizeof(result));
    }
}
}  // namespace

void TransformDirections3x3(const Matrix4x4f& m, const Vector3f* in, Vector3f* out, int count)
{
    TransformStridedVectors<false>(m, in, sizeof(Vector3f), out, sizeof(Vector3f), count);
}

void TransformDirections3x3Strided(const Matrix4x4f& m, const void* in, size_t inStride, void* out, size_t outStride, int count)
{
    TransformStridedVectors<false>(m, in, inStride, out, outStride, count);
}

void TransformPoints3x4Strided(const Matrix4x4f& m, const void* in, size_t inStride, void* out, size_t outStride, int count)
{
    TransformStridedVectors<true>(m, in, inStride, out, outStride, count);
}
