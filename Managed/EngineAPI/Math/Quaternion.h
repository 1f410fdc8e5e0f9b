#pragma once

// OrvexEngine.Quaternion: rotation as (x, y, z, w), scalar last, shared with the engine by
// address. Products, rotating a point, Dot, Angle, equality and the degree conversions are
// computed here; construction from an axis or a direction, the interpolations, the inverse and
// the radian Euler conversions are internal calls. Values are never normalised or checked.

#include "Managed/EngineAPI/Math/Vector3.h"

namespace OrvexEngine
{
struct Quaternion
{
    float x;
    float y;
    float z;
    float w;

    XELCOR_MANAGED_CLASS();

    static constexpr float kEqualityDot = 0.999999f;        // 0x3F7FFFEF
    static constexpr float kRadiansToDegrees = 57.29578f;   // 0x42652EE1
    static constexpr float kDegreesToRadians = 0.017453292f;  // 0x3C8EFA35

    void _ctor(float inX, float inY, float inZ, float inW) { x = inX; y = inY; z = inZ; w = inW; }

    static Quaternion get_identity() { return Quaternion{0.0f, 0.0f, 0.0f, 1.0f}; }
    static float Dot(Quaternion a, Quaternion b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }

    static Quaternion AngleAxis(float angle, Vector3 axis);
    static Quaternion LookRotation(Vector3 forward, Vector3 upwards);
    static Quaternion LookRotation(Vector3 forward) { return LookRotation(forward, Vector3::get_up()); }
    static Quaternion Slerp(Quaternion a, Quaternion b, float t);
    static Quaternion SlerpUnclamped(Quaternion a, Quaternion b, float t);
    static Quaternion Lerp(Quaternion a, Quaternion b, float t);
    static Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDegreesDelta);
    static Quaternion Inverse(Quaternion rotation);
    static float Angle(Quaternion a, Quaternion b);

    Vector3 get_eulerAngles() { return Vector3::op_Multiply(Internal_ToEulerRad(*this), kRadiansToDegrees); }
    static Quaternion Euler(float x, float y, float z)
    {
        return Internal_FromEulerRad(Vector3::op_Multiply(Vector3{x, y, z}, kDegreesToRadians));
    }
    static Quaternion Euler(Vector3 euler) { return Internal_FromEulerRad(Vector3::op_Multiply(euler, kDegreesToRadians)); }
    static Vector3 Internal_ToEulerRad(Quaternion rotation);
    static Quaternion Internal_FromEulerRad(Vector3 euler);

    static Quaternion op_Multiply(Quaternion l, Quaternion r)
    {
        return Quaternion{l.w * r.x + l.x * r.w + l.y * r.z - l.z * r.y, l.w * r.y + l.y * r.w + l.z * r.x - l.x * r.z,
                          l.w * r.z + l.z * r.w + l.x * r.y - l.y * r.x, l.w * r.w - l.x * r.x - l.y * r.y - l.z * r.z};
    }
    // The closed form: no matrix is built, and the quaternion's length is not divided out.
    static Vector3 op_Multiply(Quaternion q, Vector3 p)
    {
        float x2 = q.x * 2.0f, y2 = q.y * 2.0f, z2 = q.z * 2.0f;
        float xx = q.x * x2, yy = q.y * y2, zz = q.z * z2;
        float xy = q.x * y2, xz = q.x * z2, yz = q.y * z2;
        float wx = q.w * x2, wy = q.w * y2, wz = q.w * z2;
        return Vector3{(1.0f - (yy + zz)) * p.x + (xy - wz) * p.y + (xz + wy) * p.z,
                       (xy + wz) * p.x + (1.0f - (xx + zz)) * p.y + (yz - wx) * p.z,
                       (xz - wy) * p.x + (yz + wx) * p.y + (1.0f - (xx + yy)) * p.z};
    }
    // A NaN dot product makes both false.
    static bool op_Equality(Quaternion a, Quaternion b) { return Dot(a, b) > kEqualityDot; }
    static bool op_Inequality(Quaternion a, Quaternion b) { return Dot(a, b) <= kEqualityDot; }

    int32_t GetHashCode();
    bool Equals(System::Object* other);
    System::String* ToString();
};
}
