/*
 * Provides the vector arithmetic on which Vector2 and Vector4 also lean for their equality limit.
 * Operations take and return values, apart from the instance Normalize and set_Item, which write
 * to the receiver, and SmoothDamp, which updates the caller's velocity. The static Normalize is
 * the shared core: the instance form, the property, ClampMagnitude and Angle go through it, so its
 * treatment of very short vectors reaches all of them.
 */
#pragma once

// OrvexEngine.Vector3: three floats shared with the engine by address. Everything but Slerp is
// computed here, inline where game code calls it per frame. `==` is approximate (squared
// distance below 9.9999994e-11), Equals(object) exact.

#include <cmath>

#include "Managed/EngineAPI/Math/Mathf.h"

namespace System
{
// A forward declaration is enough because this header only names String through a pointer; the
// source file includes the full type.
struct String;
}

namespace OrvexEngine
{
struct Vector3
{
    float x;
    float y;
    float z;

    XELCOR_MANAGED_CLASS();

    // Compared with a length, whereas the next constant is compared with a squared length, so the
    // two limits stand for nearly the same distance of 0.00001.
    static constexpr float kNormalizeThreshold = 1e-5f;          // 0x3727C5AC
    static constexpr float kEqualityThreshold = 9.9999994e-11f;  // 0x2EDBE6FE

    void _ctor(float inX, float inY, float inZ) { x = inX; y = inY; z = inZ; }
    void _ctor(float inX, float inY) { x = inX; y = inY; z = 0.0f; }

    float get_Item(int32_t index);
    void set_Item(int32_t index, float value);

    static Vector3 Lerp(Vector3 a, Vector3 b, float t)
    {
        // A t outside 0 to 1 is pulled to the nearer end, so the result never extrapolates beyond
        // a or b.
        t = Mathf::Clamp01(t);
        return Vector3{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
    }
    static Vector3 Slerp(Vector3 a, Vector3 b, float t);
    static Vector3 SmoothDamp(Vector3 current, Vector3 target, Vector3& currentVelocity, float smoothTime, float maxSpeed,
                              float deltaTime);

    static Vector3 Cross(Vector3 a, Vector3 b)
    {
        // The result is perpendicular to both inputs, and swapping them flips its sign: get_right
        // crossed with get_up gives (0, 0, 1), which is get_forward.
        return Vector3{a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    static float Magnitude(Vector3 a) { return std::sqrt(a.x * a.x + a.y * a.y + a.z * a.z); }
    static float SqrMagnitude(Vector3 a) { return a.x * a.x + a.y * a.y + a.z * a.z; }
    static float Distance(Vector3 a, Vector3 b)
    {
        float dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
        return std::sqrt(dx * dx + dy * dy + dz * dz);
    }
    // A length at or under the threshold, or NaN, gives the zero vector.
    static Vector3 Normalize(Vector3 value)
    {
        float length = Magnitude(value);
        // The comparison is written so that NaN fails it and falls through to zero; testing for a
        // short length instead would let NaN reach the division.
        if (length > kNormalizeThreshold)
            return op_Division(value, length);
        return get_zero();
    }
    // The argument selects the static overload, so this does not call itself.
    void Normalize() { *this = Normalize(*this); }
    Vector3 get_normalized() { return Normalize(*this); }
    float get_magnitude() { return Magnitude(*this); }
    float get_sqrMagnitude() { return SqrMagnitude(*this); }
    static float Angle(Vector3 from, Vector3 to);
    static Vector3 ClampMagnitude(Vector3 vector, float maxLength)
    {
        // Comparing squares avoids a square root for vectors already short enough. For (6, 8, 0)
        // and a limit of 5, 100 exceeds 25, so the unit vector (0.6, 0.8, 0) is scaled to (3, 4,
        // 0). An infinite limit leaves finite vectors unchanged.
        if (SqrMagnitude(vector) > maxLength * maxLength)
            return op_Multiply(Normalize(vector), maxLength);
        return vector;
    }
    // Works per component, so the result may be neither input: (1, 5, 0) and (3, 2, 0) give (1, 2,
    // 0).
    static Vector3 Min(Vector3 a, Vector3 b) { return Vector3{Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y), Mathf::Min(a.z, b.z)}; }
    static Vector3 Max(Vector3 a, Vector3 b) { return Vector3{Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y), Mathf::Max(a.z, b.z)}; }

    static Vector3 get_zero() { return Vector3{0.0f, 0.0f, 0.0f}; }
    static Vector3 get_one() { return Vector3{1.0f, 1.0f, 1.0f}; }
    static Vector3 get_forward() { return Vector3{0.0f, 0.0f, 1.0f}; }
    static Vector3 get_back() { return Vector3{0.0f, 0.0f, -1.0f}; }
    static Vector3 get_up() { return Vector3{0.0f, 1.0f, 0.0f}; }
    static Vector3 get_down() { return Vector3{0.0f, -1.0f, 0.0f}; }
    static Vector3 get_left() { return Vector3{-1.0f, 0.0f, 0.0f}; }
    static Vector3 get_right() { return Vector3{1.0f, 0.0f, 0.0f}; }

    static Vector3 op_Addition(Vector3 a, Vector3 b) { return Vector3{a.x + b.x, a.y + b.y, a.z + b.z}; }
    static Vector3 op_Subtraction(Vector3 a, Vector3 b) { return Vector3{a.x - b.x, a.y - b.y, a.z - b.z}; }
    static Vector3 op_UnaryNegation(Vector3 a) { return Vector3{-a.x, -a.y, -a.z}; }
    static Vector3 op_Multiply(Vector3 a, float d) { return Vector3{a.x * d, a.y * d, a.z * d}; }
    static Vector3 op_Multiply(float d, Vector3 a) { return Vector3{a.x * d, a.y * d, a.z * d}; }
    // Dividing by zero raises nothing; the components become infinite or NaN under the usual float
    // rules.
    static Vector3 op_Division(Vector3 a, float d) { return Vector3{a.x / d, a.y / d, a.z / d}; }
    // A NaN in the difference makes both false.
    static bool op_Equality(Vector3 a, Vector3 b) { return SqrMagnitude(op_Subtraction(a, b)) < kEqualityThreshold; }
    static bool op_Inequality(Vector3 a, Vector3 b) { return SqrMagnitude(op_Subtraction(a, b)) >= kEqualityThreshold; }

    int32_t GetHashCode();
    bool Equals(System::Object* other);
    System::String* ToString();
};
}
