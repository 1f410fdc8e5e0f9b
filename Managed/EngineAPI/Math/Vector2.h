/*
 * Holds the plane vector's arithmetic as small inline functions that take their operands by value,
 * so only the instance setters and Normalize change a vector in place. The derived operations
 * build on the basic ones: Distance and both comparisons start from op_Subtraction, and Normalize
 * divides by get_magnitude. The thresholds come from Vector3, which keeps the two types in step.
 */
#pragma once

// OrvexEngine.Vector2: two floats shared with the engine by address; computed entirely here.
// `==` is approximate, Equals(object) exact. Converts implicitly to and from Vector3.

#include "Managed/EngineAPI/Math/Vector3.h"

namespace OrvexEngine
{
struct Vector2
{
    float x;
    float y;

    XELCOR_MANAGED_CLASS();

    void _ctor(float inX, float inY) { x = inX; y = inY; }

    float get_Item(int32_t index);
    void set_Item(int32_t index, float value);

    static Vector2 Lerp(Vector2 a, Vector2 b, float t)
    {
        // Clamping keeps the result between a and b: a t of 1.5 acts as 1. From (0, 10) to (10,
        // 20), a t of 0.25 gives (2.5, 12.5).
        t = Mathf::Clamp01(t);
        return Vector2{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
    }
    static Vector2 Scale(Vector2 a, Vector2 b) { return Vector2{a.x * b.x, a.y * b.y}; }
    static float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
    static float SqrMagnitude(Vector2 a) { return a.x * a.x + a.y * a.y; }
    static float Distance(Vector2 a, Vector2 b) { return op_Subtraction(a, b).get_magnitude(); }
    float get_magnitude() { return std::sqrt(x * x + y * y); }
    float get_sqrMagnitude() { return x * x + y * y; }
    // A length at or under the threshold, or NaN, gives the zero vector.
    void Normalize()
    {
        // For (3, 4) the length is 5 and the result is (0.6, 0.8).
        float length = get_magnitude();
        *this = length > Vector3::kNormalizeThreshold ? op_Division(*this, length) : get_zero();
    }
    Vector2 get_normalized()
    {
        // Normalizes a copy, so reading the property leaves the receiver unchanged.
        Vector2 copy = *this;
        copy.Normalize();
        return copy;
    }
    static Vector2 Min(Vector2 a, Vector2 b) { return Vector2{Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y)}; }
    static Vector2 Max(Vector2 a, Vector2 b) { return Vector2{Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y)}; }

    static Vector2 get_zero() { return Vector2{0.0f, 0.0f}; }
    static Vector2 get_one() { return Vector2{1.0f, 1.0f}; }
    static Vector2 get_up() { return Vector2{0.0f, 1.0f}; }
    static Vector2 get_down() { return Vector2{0.0f, -1.0f}; }
    static Vector2 get_left() { return Vector2{-1.0f, 0.0f}; }
    static Vector2 get_right() { return Vector2{1.0f, 0.0f}; }

    static Vector2 op_Addition(Vector2 a, Vector2 b) { return Vector2{a.x + b.x, a.y + b.y}; }
    static Vector2 op_Subtraction(Vector2 a, Vector2 b) { return Vector2{a.x - b.x, a.y - b.y}; }
    static Vector2 op_Multiply(Vector2 a, float d) { return Vector2{a.x * d, a.y * d}; }
    static Vector2 op_Division(Vector2 a, float d) { return Vector2{a.x / d, a.y / d}; }
    // The limit applies to the squared distance: a gap of 0.000005 on one axis squares to 2.5e-11
    // and counts as equal, while 0.00002 squares to 4e-10 and does not.
    static bool op_Equality(Vector2 a, Vector2 b) { return SqrMagnitude(op_Subtraction(a, b)) < Vector3::kEqualityThreshold; }
    // Not the exact negation of op_Equality: when the difference holds a NaN, as when two equal
    // infinities are subtracted, both return false.
    static bool op_Inequality(Vector2 a, Vector2 b) { return SqrMagnitude(op_Subtraction(a, b)) >= Vector3::kEqualityThreshold; }
    // Drops z, so (1, 2, 3) converted to Vector2 and back becomes (1, 2, 0).
    static Vector2 op_Implicit(Vector3 v) { return Vector2{v.x, v.y}; }
    static Vector3 op_Implicit(Vector2 v) { return Vector3{v.x, v.y, 0.0f}; }

    int32_t GetHashCode();
    bool Equals(System::Object* other);
    System::String* ToString();
};
}
