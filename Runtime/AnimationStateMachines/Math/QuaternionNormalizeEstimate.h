#pragma once

#include <cmath>

#include "Runtime/AnimationStateMachines/Math/float4.h"

#if defined(__SSE__)
#include <xmmintrin.h>
#elif defined(__ARM_NEON)
#include <arm_neon.h>
#endif

namespace kinetra
{
namespace math
{
// normalize(q) as the conventions define it, from the vector unit's reciprocal square root
// estimate refined by two Newton-Raphson steps (equal to 1 / sqrt within single-precision
// rounding), without a square root and a division on the critical path of the loops that
// compose or blend many rotations. A zero length keeps the unrefined (infinite) estimate.
inline __attribute__((always_inline)) float4 QuaternionNormalizeEstimate(const float4& q)
{
    const float x = Dot4(q, q);
#if defined(__SSE__)
    float r = _mm_cvtss_f32(_mm_rsqrt_ss(_mm_set_ss(x)));
#elif defined(__ARM_NEON)
    float r = vrsqrtes_f32(x);
#else
    float r = 1.0f / std::sqrt(x);
#endif
    if (x != 0.0f && std::isfinite(r))
    {
        r = r * (1.5f - 0.5f * x * r * r);
        r = r * (1.5f - 0.5f * x * r * r);
    }
    return q * r;
}
}  // namespace math
}  // namespace kinetra
