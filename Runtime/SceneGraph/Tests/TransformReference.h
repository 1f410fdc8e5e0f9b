/*
 * Computes in double what the transform tests expect, apart from the engine's own matrix code.
 * Local position, rotation and scale become a matrix through TRS, matrices are chained parent
 * first, and points or positions are read from the product. Two macros compare the results with
 * engine values within a tolerance. Vectors are column vectors, so the right-hand factor of a
 * product is applied first.
 */
#pragma once

// An independent double-precision model of a transform chain: expected values for the tests.

#include <cmath>

#include "Runtime/CoreServices/Math/Matrix4x4.h"
#include "Runtime/CoreServices/Math/Quaternion.h"
#include "Runtime/CoreServices/Math/Vector3.h"

// Has the same x, y and z names as Vector3f, so EXPECT_VECTOR_NEAR takes either type on both
// sides.
struct ReferenceVector
{
    double x = 0, y = 0, z = 0;
};

// Row-major 4x4 in double.
struct ReferenceMatrix
{
    // Starts as the identity, which serves both as the first factor of a chain and as the expected
    // value of a matrix times its inverse.
    double m[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};

    // Translation * rotation (unit quaternion x, y, z, w) * scale, by the textbook formula.
    static ReferenceMatrix TRS(const Vector3f& t, const Quaternionf& q, const Vector3f& s)
    {
        const double x = q.x, y = q.y, z = q.z, w = q.w;
        // The quaternion must have length 1, or the matrix would scale as well. For a quarter turn
        // about z, z = w = 0.7071, the first row is 0, -1, 0 and the second 1, 0, 0, so x turns
        // into y.
        const double r[3][3] = {{1 - 2 * (y * y + z * z), 2 * (x * y - z * w), 2 * (x * z + y * w)},
                                {2 * (x * y + z * w), 1 - 2 * (x * x + z * z), 2 * (y * z - x * w)},
                                {2 * (x * z - y * w), 2 * (y * z + x * w), 1 - 2 * (x * x + y * y)}};
        const double scale[3] = {s.x, s.y, s.z};
        const double translation[3] = {t.x, t.y, t.z};
        ReferenceMatrix result;
        for (int row = 0; row < 3; ++row)
        {
            // Scale is applied before rotation, so each column is multiplied by the scale of its
            // axis.
            for (int column = 0; column < 3; ++column)
                result.m[row][column] = r[row][column] * scale[column];
            result.m[row][3] = translation[row];
        }
        return result;
    }

    ReferenceMatrix operator*(const ReferenceMatrix& b) const
    {
        ReferenceMatrix result;
        for (int row = 0; row < 4; ++row)
            for (int column = 0; column < 4; ++column)
            {
                double sum = 0;
                for (int k = 0; k < 4; ++k)
                    sum += m[row][k] * b.m[k][column];
                result.m[row][column] = sum;
            }
        return result;
    }

    // Treats the point as having a fourth component of 1, so the translation counts, and takes the
    // bottom row as 0, 0, 0, 1.
    ReferenceVector Point(double x, double y, double z) const
    {
        return {m[0][0] * x + m[0][1] * y + m[0][2] * z + m[0][3], m[1][0] * x + m[1][1] * y + m[1][2] * z + m[1][3],
                m[2][0] * x + m[2][1] * y + m[2][2] * z + m[2][3]};
    }
    ReferenceVector Position() const { return {m[0][3], m[1][3], m[2][3]}; }
};

// The quaternion of a rotation by angle (radians) about the unit axis, in double, rounded to float.
inline Quaternionf ReferenceAxisAngle(double ax, double ay, double az, double angle)
{
    // Dividing by the length lets callers pass an axis such as (0.3, 1, 0.2), but it must not be
    // zero.
    const double length = std::sqrt(ax * ax + ay * ay + az * az);
    const double s = std::sin(angle / 2) / length;
    return Quaternionf(float(ax * s), float(ay * s), float(az * s), float(std::cos(angle / 2)));
}

// Each vector argument is evaluated once, the tolerance three times. A braced value with commas
// needs parentheses around it, because the preprocessor does not group by braces.
#define EXPECT_VECTOR_NEAR(actual, expected, tolerance)          \
    do                                                            \
    {                                                             \
        const auto& actualValue_ = (actual);                      \
        const auto& expectedValue_ = (expected);                  \
        EXPECT_NEAR(actualValue_.x, expectedValue_.x, tolerance); \
        EXPECT_NEAR(actualValue_.y, expectedValue_.y, tolerance); \
        EXPECT_NEAR(actualValue_.z, expectedValue_.z, tolerance); \
    } while (0)

// q and -q are the same rotation.
#define EXPECT_ROTATION_NEAR(actual, expected, tolerance)                                            \
    do                                                                                               \
    {                                                                                                \
        const Quaternionf actualRotation_ = (actual);                                                \
        const Quaternionf expectedRotation_ = (expected);                                            \
        EXPECT_NEAR(std::fabs(Dot(actualRotation_, expectedRotation_)), 1.0, tolerance)              \
            << actualRotation_.x << " " << actualRotation_.y << " " << actualRotation_.z << " " << actualRotation_.w; \
    } while (0)

// a * b in double (b applied first), rounded to float.
inline Quaternionf ReferenceQuaternionProduct(const Quaternionf& a, const Quaternionf& b)
{
    // Widened first, so rounding to float happens once, at the end.
    const double ax = a.x, ay = a.y, az = a.z, aw = a.w, bx = b.x, by = b.y, bz = b.z, bw = b.w;
    return Quaternionf(float(aw * bx + ax * bw + ay * bz - az * by), float(aw * by + ay * bw + az * bx - ax * bz),
                       float(aw * bz + az * bw + ax * by - ay * bx), float(aw * bw - ax * bx - ay * by - az * bz));
}
