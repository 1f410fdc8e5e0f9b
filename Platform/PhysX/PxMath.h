/*
 * Provides the vector, quaternion and rigid transform types used for poses and directions. A
 * transform rotates first and then translates, and products apply the right-hand operand first.
 * Rotation and inversion assume unit quaternions; nothing here normalises them, so callers must
 * keep them at length 1.
 */
#pragma once

#include <cmath>
#include <cstdint>

namespace physx
{
using PxU8 = uint8_t;
using PxU16 = uint16_t;
using PxU32 = uint32_t;
using PxI32 = int32_t;
using PxReal = float;
// Creation sequence numbers: ordered and the same from run to run, unlike addresses.
using PxU64Id = uint64_t;

constexpr PxReal PX_MAX_F32 = 3.4028234663852885981170418348451692544e+38f;

struct PxVec3
{
    PxReal x = 0.0f, y = 0.0f, z = 0.0f;

    PxVec3() = default;
    PxVec3(PxReal x_, PxReal y_, PxReal z_) : x(x_), y(y_), z(z_) {}
    // Explicit, so a lone number does not turn into a vector unnoticed.
    explicit PxVec3(PxReal v) : x(v), y(v), z(v) {}

    PxVec3 operator+(const PxVec3& v) const { return {x + v.x, y + v.y, z + v.z}; }
    PxVec3 operator-(const PxVec3& v) const { return {x - v.x, y - v.y, z - v.z}; }
    PxVec3 operator-() const { return {-x, -y, -z}; }
    PxVec3 operator*(PxReal s) const { return {x * s, y * s, z * s}; }
    PxVec3& operator+=(const PxVec3& v) { x += v.x; y += v.y; z += v.z; return *this; }
    // Exact comparison with no tolerance; a vector holding NaN is not equal even to itself.
    bool operator==(const PxVec3& v) const { return x == v.x && y == v.y && z == v.z; }
    // No range check: 0 is x, 1 is y and any other index gives z.
    PxReal& operator[](int i) { return i == 0 ? x : (i == 1 ? y : z); }
    PxReal operator[](int i) const { return i == 0 ? x : (i == 1 ? y : z); }
    PxReal dot(const PxVec3& v) const { return x * v.x + y * v.y + z * v.z; }
    PxVec3 cross(const PxVec3& v) const { return {y * v.z - z * v.y, z * v.x - x * v.z, x * v.y - y * v.x}; }
    PxReal magnitude() const { return std::sqrt(dot(*this)); }
    PxReal magnitudeSquared() const { return dot(*this); }
    // A zero vector comes back as zero instead of being divided by its length, so the result is
    // not sure to have length 1.
    PxVec3 getNormalized() const { PxReal m = magnitude(); return m > 0.0f ? *this * (1.0f / m) : PxVec3(0.0f); }
    bool isFinite() const { return std::isfinite(x) && std::isfinite(y) && std::isfinite(z); }
};

struct PxQuat
{
    // The default w of 1 makes this the identity rotation, and so a default PxTransform changes
    // nothing.
    PxReal x = 0.0f, y = 0.0f, z = 0.0f, w = 1.0f;

    PxQuat() = default;
    PxQuat(PxReal x_, PxReal y_, PxReal z_, PxReal w_) : x(x_), y(y_), z(z_), w(w_) {}

    PxQuat operator*(const PxQuat& q) const
    {
        return {w * q.x + q.w * x + y * q.z - q.y * z, w * q.y + q.w * y + z * q.x - q.z * x,
                w * q.z + q.w * z + x * q.y - q.x * y, w * q.w - x * q.x - y * q.y - z * q.z};
    }
    // Equals the inverse for unit quaternions alone, which rotateInv and getInverse depend on.
    PxQuat getConjugate() const { return {-x, -y, -z, w}; }
    PxVec3 rotate(const PxVec3& v) const
    {
        const PxVec3 u(x, y, z);
        // Gives q * v * conjugate(q) without two full products. A quarter turn about z, (0, 0,
        // 0.707, 0.707), on (1, 0, 0): t = (0, 1.414, 0), t * w = (0, 1, 0), u x t = (-1, 0, 0),
        // and the sum is (0, 1, 0).
        const PxVec3 t = u.cross(v) * 2.0f;
        return v + t * w + u.cross(t);
    }
    PxVec3 rotateInv(const PxVec3& v) const { return getConjugate().rotate(v); }
    PxReal magnitude() const { return std::sqrt(x * x + y * y + z * z + w * w); }
    bool isFinite() const { return std::isfinite(x) && std::isfinite(y) && std::isfinite(z) && std::isfinite(w); }
};

struct PxTransform
{
    PxQuat q;
    PxVec3 p;

    PxTransform() = default;
    explicit PxTransform(const PxVec3& position) : p(position) {}
    explicit PxTransform(const PxQuat& rotation) : q(rotation) {}
    PxTransform(const PxVec3& position, const PxQuat& rotation) : q(rotation), p(position) {}

    // Takes local from this frame into the parent's: its position is rotated and shifted, its
    // rotation just multiplied.
    PxTransform transform(const PxTransform& local) const { return PxTransform(q.rotate(local.p) + p, q * local.q); }
    PxVec3 transform(const PxVec3& point) const { return q.rotate(point) + p; }
    PxTransform getInverse() const
    {
        const PxQuat inverse = q.getConjugate();
        // The offset must be turned back as well as negated: a quarter turn about z with p = (1,
        // 0, 0) has the inverse position (0, 1, 0), not (-1, 0, 0).
        return PxTransform(inverse.rotate(-p), inverse);
    }
    PxTransform operator*(const PxTransform& local) const { return transform(local); }
};
}  // namespace physx
