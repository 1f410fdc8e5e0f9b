/*
 * Builds the rotation matrix from the dot and cross products of two unit vectors, without
 * trigonometric calls. Nearly equal and nearly opposite vectors are handled first, because the
 * general formula divides by the squared cross product, which vanishes for both.
 */
#include "Runtime/CoreServices/Math/FromToRotation.h"

#include "Runtime/CoreServices/Math/Matrix3x3.h"
#include "Runtime/CoreServices/Math/Vector3.h"

namespace
{
// out += scale * a * b^T.
void AddScaledOuterProduct(const Vector3f& a, const Vector3f& b, float scale, Matrix3x3f& out)
{
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column)
            out.Get(row, column) += scale * a[row] * b[column];
}
}  // namespace

void FromToRotation(const Vector3f& from, const Vector3f& to, Matrix3x3f& out)
{
    const float e = Dot(from, to);
    if (static_cast<double>(e) > 0.999999)
    {
        out.SetIdentity();
        return;
    }

    if (static_cast<double>(e) < -0.999999)
    {
        // The cross product vanishes: turn half way round an axis perpendicular to from.
        const double yzSquared = static_cast<double>(from.y) * from.y + static_cast<double>(from.z) * from.z;
        // For from = (1, 0, 0) the second form would be the zero vector, which has no direction;
        // the first gives (0, 0, 1).
        Vector3f u = yzSquared < 1e-6 ? Vector3f(-from.z, 0.0f, from.x) : Vector3f(0.0f, from.z, -from.y);
        u = Normalize(u);
        const Vector3f w = Cross(u, from);
        out.SetZero();
        // The sum keeps w and negates from and u, which is a half turn about w.
        AddScaledOuterProduct(w, w, 1.0f, out);
        AddScaledOuterProduct(from, from, -1.0f, out);
        AddScaledOuterProduct(u, u, -1.0f, out);
        return;
    }

    const Vector3f v = Cross(from, to);
    // For unit vectors this equals 1 / (1 + e). Turning x onto y gives e = 0, v = (0, 0, 1) and h
    // = 1.
    const float h = (1.0f - e) / Dot(v, v);
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column)
            out.Get(row, column) = (row == column ? e : 0.0f) + h * v[row] * v[column];
    // Plus the cross-product matrix of v.
    out.Get(0, 1) -= v.z;
    out.Get(0, 2) += v.y;
    out.Get(1, 0) += v.z;
    out.Get(1, 2) -= v.x;
    out.Get(2, 0) -= v.y;
    out.Get(2, 1) += v.x;
}
