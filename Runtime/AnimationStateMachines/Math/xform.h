#pragma once

#include "Runtime/AnimationStateMachines/Math/Quaternion.h"

namespace kinetra
{
namespace math
{
// A transform: translation, rotation, per-axis scale.
struct alignas(16) xform
{
    float4 t = float4(0.0f, 0.0f, 0.0f, 0.0f);
    float4 q = QuaternionIdentity();
    float4 s = float4(1.0f, 1.0f, 1.0f, 1.0f);

    static const char* GetTypeString() { return "xform"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(t, "t");
        transfer.Transfer(q, "q");
        transfer.Transfer(s, "s");
    }
};

// Parent a composed with child b.
inline xform XformMultiply(const xform& a, const xform& b)
{
    xform result;
    result.t = a.t + QuaternionRotate(a.q, a.s * b.t);
    result.q = QuaternionNormalize(QuaternionMultiply(a.q, b.q));
    result.s = a.s * b.s;
    return result;
}

// b relative to a, without dividing by a's scale.
inline xform XformRelative(const xform& a, const xform& b)
{
    xform result;
    const float4 inverse = QuaternionConjugate(a.q);
    result.t = QuaternionRotate(inverse, b.t - a.t);
    result.q = QuaternionNormalize(QuaternionMultiply(inverse, b.q));
    result.s = float4(1.0f, 1.0f, 1.0f, 1.0f);
    return result;
}
}  // namespace math
}  // namespace kinetra
