/*
 * Supplies independent expected values for rotation, matrix and determinant tests. A test can
 * convert an engine matrix with FromMatrix, build the expected one from the rotation helpers and
 * Multiply, and compare the two with MaxDifference, which returns the largest element gap. Vectors
 * are columns, so in a product the right-hand factor acts first. TestRandom provides repeatable
 * inputs.
 */
#pragma once

// Double-precision reference math for the math tests, written independently of the code under
// test: plain row-major arrays, rotations built from axis matrices or from the quaternion sandwich
// product, and textbook formulas.

#include <cmath>

#include "Runtime/CoreServices/Math/Matrix4x4.h"

namespace MathReference
{
// Starts as all zeros, which Multiply needs because it sums into the result with +=, and which
// lets Identity3 set the diagonal alone.
struct Mat3
{
    double m[3][3] = {};
};

struct Mat4
{
    double m[4][4] = {};
};

struct Vec3
{
    double x = 0, y = 0, z = 0;
};

inline Mat3 Identity3()
{
    Mat3 r;
    for (int i = 0; i < 3; ++i)
        r.m[i][i] = 1;
    return r;
}

inline Mat4 Identity4()
{
    Mat4 r;
    for (int i = 0; i < 4; ++i)
        r.m[i][i] = 1;
    return r;
}

inline Mat3 Multiply(const Mat3& a, const Mat3& b)
{
    Mat3 r;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            for (int k = 0; k < 3; ++k)
                r.m[i][j] += a.m[i][k] * b.m[k][j];
    return r;
}

inline Mat4 Multiply(const Mat4& a, const Mat4& b)
{
    Mat4 r;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            for (int k = 0; k < 4; ++k)
                r.m[i][j] += a.m[i][k] * b.m[k][j];
    return r;
}

// Angles are in radians; a positive one turns +y towards +z.
inline Mat3 RotationX(double a)
{
    Mat3 r = Identity3();
    r.m[1][1] = std::cos(a); r.m[1][2] = -std::sin(a);
    r.m[2][1] = std::sin(a); r.m[2][2] = std::cos(a);
    return r;
}

// A positive angle turns +z towards +x, which is why the minus sign sits below the diagonal here
// and above it in the other two.
inline Mat3 RotationY(double a)
{
    Mat3 r = Identity3();
    r.m[0][0] = std::cos(a); r.m[0][2] = std::sin(a);
    r.m[2][0] = -std::sin(a); r.m[2][2] = std::cos(a);
    return r;
}

inline Mat3 RotationZ(double a)
{
    Mat3 r = Identity3();
    r.m[0][0] = std::cos(a); r.m[0][1] = -std::sin(a);
    r.m[1][0] = std::sin(a); r.m[1][1] = std::cos(a);
    return r;
}

// The axis rotations applied to a vector in the order the name gives (order 0 XYZ ... 5 ZYX).
inline Mat3 EulerMatrix(double x, double y, double z, int order)
{
    const Mat3 rx = RotationX(x), ry = RotationY(y), rz = RotationZ(z);
    switch (order)
    {
        // The rightmost factor acts first: rz * ry * rx turns about X, then Y, then Z. The cases
        // run XYZ, XZY, YZX, YXZ, ZXY, and default covers 5 as well as any other value.
        case 0: return Multiply(Multiply(rz, ry), rx);
        case 1: return Multiply(Multiply(ry, rz), rx);
        case 2: return Multiply(Multiply(rx, rz), ry);
        case 3: return Multiply(Multiply(rz, rx), ry);
        case 4: return Multiply(Multiply(ry, rx), rz);
        default: return Multiply(Multiply(rx, ry), rz);
    }
}

// v rotated by q as q * (v, 0) * conjugate(q) / |q|^2, Hamilton products in double.
inline Vec3 RotateByQuaternion(double qx, double qy, double qz, double qw, const Vec3& v)
{
    // t = q * (v, 0)
    const double tw = -qx * v.x - qy * v.y - qz * v.z;
    const double tx = qw * v.x + qy * v.z - qz * v.y;
    const double ty = qw * v.y + qz * v.x - qx * v.z;
    const double tz = qw * v.z + qx * v.y - qy * v.x;
    // t * conjugate(q)
    const double n = qx * qx + qy * qy + qz * qz + qw * qw;
    Vec3 r;
    // The conjugate keeps qw and negates the rest. Dividing by n lets q have any length but zero:
    // for q = (0, 0, 0, 2) and v = (1, 0, 0), tx is 2, n is 4 and r.x is 2 * 2 / 4 = 1.
    r.x = (tw * -qx + tx * qw + ty * -qz - tz * -qy) / n;
    r.y = (tw * -qy + ty * qw + tz * -qx - tx * -qz) / n;
    r.z = (tw * -qz + tz * qw + tx * -qy - ty * -qx) / n;
    return r;
}

// The rotation matrix of a quaternion, column by column from rotated basis vectors.
inline Mat3 QuaternionMatrix(const Quaternionf& q)
{
    Mat3 r;
    const Vec3 basis[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    for (int column = 0; column < 3; ++column)
    {
        // A matrix sends basis vector i to its column i, so the rotated vectors are the columns
        // themselves.
        const Vec3 v = RotateByQuaternion(q.x, q.y, q.z, q.w, basis[column]);
        r.m[0][column] = v.x;
        r.m[1][column] = v.y;
        r.m[2][column] = v.z;
    }
    return r;
}

inline Mat4 FromMatrix(const Matrix4x4f& f)
{
    Mat4 r;
    // m_Data is stored column by column: row 1, column 2 comes from index 2 * 4 + 1 = 9.
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column)
            r.m[row][column] = f.m_Data[column * 4 + row];
    return r;
}

inline Mat3 FromMatrix(const Matrix3x3f& f)
{
    Mat3 r;
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column)
            r.m[row][column] = f.m_Data[column * 3 + row];
    return r;
}

inline Mat4 Embed(const Mat3& a)
{
    Mat4 r = Identity4();
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            r.m[i][j] = a.m[i][j];
    return r;
}

inline double MaxDifference(const Mat3& a, const Mat3& b)
{
    double d = 0;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            d = std::fmax(d, std::fabs(a.m[i][j] - b.m[i][j]));
    return d;
}

inline double MaxDifference(const Mat4& a, const Mat4& b)
{
    double d = 0;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            d = std::fmax(d, std::fabs(a.m[i][j] - b.m[i][j]));
    return d;
}

// Determinant by the Leibniz sum over the 24 permutations.
inline double Determinant(const Mat4& a)
{
    // Entry i of a permutation is the column taken from matrix row i, so a product uses each row
    // and each column once.
    const int p[24][4] = {{0, 1, 2, 3}, {0, 1, 3, 2}, {0, 2, 1, 3}, {0, 2, 3, 1}, {0, 3, 1, 2}, {0, 3, 2, 1},
                          {1, 0, 2, 3}, {1, 0, 3, 2}, {1, 2, 0, 3}, {1, 2, 3, 0}, {1, 3, 0, 2}, {1, 3, 2, 0},
                          {2, 0, 1, 3}, {2, 0, 3, 1}, {2, 1, 0, 3}, {2, 1, 3, 0}, {2, 3, 0, 1}, {2, 3, 1, 0},
                          {3, 0, 1, 2}, {3, 0, 2, 1}, {3, 1, 0, 2}, {3, 1, 2, 0}, {3, 2, 0, 1}, {3, 2, 1, 0}};
    double sum = 0;
    for (const auto& perm : p)
    {
        // Pairs out of order decide the sign: {0, 1, 3, 2} has one, so its product is subtracted;
        // {1, 0, 3, 2} has two, so it is added.
        int inversions = 0;
        for (int i = 0; i < 4; ++i)
            for (int j = i + 1; j < 4; ++j)
                inversions += perm[i] > perm[j];
        const double product = a.m[0][perm[0]] * a.m[1][perm[1]] * a.m[2][perm[2]] * a.m[3][perm[3]];
        sum += (inversions % 2 ? -product : product);
    }
    return sum;
}

// A deterministic pseudo-random float in [lo, hi) (a small LCG, so tests repeat exactly).
struct TestRandom
{
    unsigned state = 12345u;
    float Next(float lo, float hi)
    {
        state = state * 1664525u + 1013904223u;
        // The low bits of such a generator repeat quickly, so the top 24 of 32 are used. A float
        // holds them exactly, and 16777216 is 2 to the 24th, so they scale to a fraction below
        // one.
        return lo + (hi - lo) * static_cast<float>(state >> 8) / 16777216.0f;
    }
};
}  // namespace MathReference
