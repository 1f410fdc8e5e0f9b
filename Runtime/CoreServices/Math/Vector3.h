/*
 * Holds three floats with the inline arithmetic, products and length helpers that the geometry and
 * transform code builds on. Length is derived in steps: SqrMagnitude is a dot product with itself,
 * Magnitude its root, and Normalize divides by that.
 */
#pragma once

#include <cmath>

// Three-float vector; the managed Vector3 shares this layout.
struct Vector3f
{
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    Vector3f() = default;
    constexpr Vector3f(float inX, float inY, float inZ) : x(inX), y(inY), z(inZ) {}

    static const char* GetTypeString() { return "Vector3f"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(x, "x");
        transfer.Transfer(y, "y");
        transfer.Transfer(z, "z");
    }

    // Axis 0, 1 or 2.
    float& operator[](int axis) { return axis == 0 ? x : (axis == 1 ? y : z); }
    // The axis is not range-checked: anything other than 0 or 1 reads z.
    float operator[](int axis) const { return axis == 0 ? x : (axis == 1 ? y : z); }

    Vector3f& operator+=(const Vector3f& v) { x += v.x; y += v.y; z += v.z; return *this; }
    Vector3f& operator-=(const Vector3f& v) { x -= v.x; y -= v.y; z -= v.z; return *this; }
    Vector3f& operator*=(float s) { x *= s; y *= s; z *= s; return *this; }
    // Divides each component directly rather than multiplying by a reciprocal, which could round
    // differently. A zero s is not caught.
    Vector3f& operator/=(float s) { x /= s; y /= s; z /= s; return *this; }
};

inline Vector3f operator+(const Vector3f& a, const Vector3f& b) { return Vector3f(a.x + b.x, a.y + b.y, a.z + b.z); }
inline Vector3f operator-(const Vector3f& a, const Vector3f& b) { return Vector3f(a.x - b.x, a.y - b.y, a.z - b.z); }
inline Vector3f operator-(const Vector3f& v) { return Vector3f(-v.x, -v.y, -v.z); }
inline Vector3f operator*(const Vector3f& v, float s) { return Vector3f(v.x * s, v.y * s, v.z * s); }
inline Vector3f operator*(float s, const Vector3f& v) { return Vector3f(v.x * s, v.y * s, v.z * s); }
inline Vector3f operator/(const Vector3f& v, float s) { return Vector3f(v.x / s, v.y / s, v.z / s); }
// Exact, component by component; use a distance test where rounding has to be tolerated.
inline bool operator==(const Vector3f& a, const Vector3f& b) { return a.x == b.x && a.y == b.y && a.z == b.z; }
inline bool operator!=(const Vector3f& a, const Vector3f& b) { return !(a == b); }

inline float Dot(const Vector3f& a, const Vector3f& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
// Perpendicular to both inputs: x cross y gives z, and swapping the arguments flips the sign.
// Parallel inputs or a zero vector give zero, so such a result cannot be normalised.
inline Vector3f Cross(const Vector3f& a, const Vector3f& b)
{
    return Vector3f(a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x);
}
// Component-wise product.
inline Vector3f Scale(const Vector3f& a, const Vector3f& b) { return Vector3f(a.x * b.x, a.y * b.y, a.z * b.z); }
// The squares can overflow to infinity for components above about 1.8e19, well before the length
// itself would; NormalizeRobust avoids this by scaling first.
inline float SqrMagnitude(const Vector3f& v) { return Dot(v, v); }
inline float Magnitude(const Vector3f& v) { return std::sqrt(SqrMagnitude(v)); }
// Divides by the length; the caller makes sure the vector is not zero.
inline Vector3f Normalize(const Vector3f& v) { return v / Magnitude(v); }
