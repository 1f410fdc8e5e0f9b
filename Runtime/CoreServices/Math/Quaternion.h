#pragma once

#include <cmath>

#include "Runtime/CoreServices/Math/RotationOrder.h"
#include "Runtime/CoreServices/Math/Vector3.h"

// Rotation quaternion, w the scalar part; the managed Quaternion shares this layout.
// The product a * b rotates by b first, then by a.
struct Quaternionf
{
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 1.0f;

    Quaternionf() = default;
    constexpr Quaternionf(float inX, float inY, float inZ, float inW) : x(inX), y(inY), z(inZ), w(inW) {}

    static const char* GetTypeString() { return "Quaternionf"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(x, "x");
        transfer.Transfer(y, "y");
        transfer.Transfer(z, "z");
        transfer.Transfer(w, "w");
    }
};

inline Quaternionf operator*(const Quaternionf& a, const Quaternionf& b)
{
    return Quaternionf(a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y,
                       a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z,
                       a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x,
                       a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z);
}
inline Quaternionf operator+(const Quaternionf& a, const Quaternionf& b) { return Quaternionf(a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w); }
inline Quaternionf operator-(const Quaternionf& a, const Quaternionf& b) { return Quaternionf(a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w); }
inline Quaternionf operator-(const Quaternionf& q) { return Quaternionf(-q.x, -q.y, -q.z, -q.w); }
inline Quaternionf operator*(const Quaternionf& q, float s) { return Quaternionf(q.x * s, q.y * s, q.z * s, q.w * s); }
inline bool operator==(const Quaternionf& a, const Quaternionf& b) { return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w; }
inline bool operator!=(const Quaternionf& a, const Quaternionf& b) { return !(a == b); }

inline float Dot(const Quaternionf& a, const Quaternionf& b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
inline float Magnitude(const Quaternionf& q) { return std::sqrt(Dot(q, q)); }
// The inverse of a unit quaternion.
inline Quaternionf Conjugate(const Quaternionf& q) { return Quaternionf(-q.x, -q.y, -q.z, q.w); }
// Divides by the length; the caller makes sure the quaternion is not zero.
inline Quaternionf Normalize(const Quaternionf& q) { return q * (1.0f / Magnitude(q)); }

// v rotated by the unit quaternion q (q * v * conjugate(q)).
inline Vector3f RotateVectorByQuaternion(const Quaternionf& q, const Vector3f& v)
{
    const Vector3f axis(q.x, q.y, q.z);
    const Vector3f t = Cross(axis, v) * 2.0f;
    return v + t * q.w + Cross(axis, t);
}

// Spherical interpolation along the shorter arc; t is not clamped. Nearly equal rotations fall back
// to normalised linear interpolation.
Quaternionf SlerpQuaternion(const Quaternionf& a, const Quaternionf& b, float t);

// Linear blend towards b along the shorter arc, normalised; t is not clamped.
Quaternionf LerpQuaternion(const Quaternionf& a, const Quaternionf& b, float t);

// The rotation by angleDegrees about axis (any length); an axis not longer than 0.000001 gives the
// identity.
Quaternionf AxisAngleDegreesToQuaternion(const Vector3f& axis, float angleDegrees);

// Angles in radians. An order outside RotationOrder gives the identity.
Quaternionf EulerToQuaternionWithOrder(const Vector3f& angles, RotationOrder order);

// Angles in radians, each in about [0, 2*pi). An order outside RotationOrder gives zero angles.
Vector3f QuaternionToEulerWithOrder(const Quaternionf& q, RotationOrder order);
