#pragma once

#include <cmath>

namespace kinetra
{
namespace math
{
// Four float lanes, 16-byte aligned: positions and scales use x, y, z; rotations are
// quaternions (x, y, z, w) with w the scalar part.
struct alignas(16) float4
{
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 0.0f;

    constexpr float4() = default;
    constexpr float4(float inX, float inY, float inZ, float inW) : x(inX), y(inY), z(inZ), w(inW) {}
    static constexpr float4 Splat(float v) { return float4(v, v, v, v); }

    static const char* GetTypeString() { return "float4"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(x, "x");
        transfer.Transfer(y, "y");
        transfer.Transfer(z, "z");
        transfer.Transfer(w, "w");
    }
};

inline float4 operator+(const float4& a, const float4& b) { return float4(a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w); }
inline float4 operator-(const float4& a, const float4& b) { return float4(a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w); }
inline float4 operator-(const float4& a) { return float4(-a.x, -a.y, -a.z, -a.w); }
// Lane-wise product.
inline float4 operator*(const float4& a, const float4& b) { return float4(a.x * b.x, a.y * b.y, a.z * b.z, a.w * b.w); }
inline float4 operator*(const float4& a, float s) { return float4(a.x * s, a.y * s, a.z * s, a.w * s); }
inline float4 operator*(float s, const float4& a) { return a * s; }
inline bool operator==(const float4& a, const float4& b) { return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w; }

inline float Dot4(const float4& a, const float4& b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }

// 1 / sqrt(x): an estimate refined by two Newton-Raphson steps, as the vector units compute
// it. A zero length keeps the unrefined estimate (infinite), so the caller sees a non-finite
// result rather than a silent zero.
inline float ReciprocalSqrt(float x)
{
    const float estimate = 1.0f / std::sqrt(x);
    if (x == 0.0f || !std::isfinite(estimate))
        return estimate;
    float r = estimate;
    r = r * (1.5f - 0.5f * x * r * r);
    r = r * (1.5f - 0.5f * x * r * r);
    return r;
}
}  // namespace math
}  // namespace kinetra
