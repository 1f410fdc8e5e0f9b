/*
 * Builds, inverts and converts 3x3 rotation and scale matrices. The setters overwrite the matrix
 * and return it so that calls chain, while inversion is handed to the 4x4 elimination routine.
 * Euler angles and quaternions are expanded into matrix elements directly, and one template turns
 * either matrix size back into a quaternion.
 */
#include "Runtime/CoreServices/Math/Matrix3x3.h"

#include <cmath>
#include <utility>

#include "Runtime/CoreServices/Math/Matrix4x4.h"

Matrix3x3f::Matrix3x3f(const Matrix4x4f& m)
{
    for (int column = 0; column < 3; ++column)
        for (int row = 0; row < 3; ++row)
            Get(row, column) = m.Get(row, column);
}

Matrix3x3f& Matrix3x3f::SetIdentity()
{
    *this = Matrix3x3f();
    return *this;
}

Matrix3x3f& Matrix3x3f::SetZero()
{
    for (float& element : m_Data)
        element = 0.0f;
    return *this;
}

Matrix3x3f& Matrix3x3f::SetBasis(const Vector3f& x, const Vector3f& y, const Vector3f& z)
{
    const Vector3f* axes[3] = {&x, &y, &z};
    for (int column = 0; column < 3; ++column)
        for (int row = 0; row < 3; ++row)
            Get(row, column) = (*axes[column])[row];
    return *this;
}

Matrix3x3f& Matrix3x3f::SetScale(const Vector3f& scale)
{
    // Clears the off-diagonal elements, since only the diagonal is written below.
    SetZero();
    Get(0, 0) = scale.x;
    Get(1, 1) = scale.y;
    Get(2, 2) = scale.z;
    return *this;
}

Matrix3x3f& Matrix3x3f::SetAxisAngle(const Vector3f& axis, float angle)
{
    // Rodrigues' formula. The axis must be unit length or the result also scales. For axis (0, 0,
    // 1) and a quarter turn c = 0, s = 1 and t = 1, so column 0 becomes (0, 1, 0): x turns to y.
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    const float t = 1.0f - c;
    const float x = axis.x, y = axis.y, z = axis.z;

    Get(0, 0) = c + t * x * x;
    Get(1, 1) = c + t * y * y;
    Get(2, 2) = c + t * z * z;

    Get(0, 1) = t * x * y - s * z;
    Get(1, 0) = t * x * y + s * z;
    Get(0, 2) = t * x * z + s * y;
    Get(2, 0) = t * x * z - s * y;
    Get(1, 2) = t * y * z - s * x;
    Get(2, 1) = t * y * z + s * x;
    return *this;
}

Matrix3x3f& Matrix3x3f::Transpose()
{
    std::swap(Get(0, 1), Get(1, 0));
    std::swap(Get(0, 2), Get(2, 0));
    std::swap(Get(1, 2), Get(2, 1));
    return *this;
}

bool Matrix3x3f::Invert()
{
    // The added row and column are those of the identity, so the upper 3x3 of the 4x4 inverse is
    // the inverse of this matrix. The copy back also happens on failure, which is how the zeros
    // get here.
    Matrix4x4f embedded(*this);
    const bool inverted = InvertMatrix4x4Full(embedded, embedded);
    *this = Matrix3x3f(embedded);
    return inverted;
}

bool Matrix3x3f::InvertTranspose()
{
    const bool inverted = Invert();
    Transpose();
    return inverted;
}

// Applied to a column vector, the z rotation acts first, then x, then y. With angles (0, pi/2, 0)
// column 2 is (1, 0, 0), so the z axis turns to +x.
void EulerToMatrix(const Vector3f& angles, Matrix3x3f& out)
{
    const float cx = std::cos(angles.x), sx = std::sin(angles.x);
    const float cy = std::cos(angles.y), sy = std::sin(angles.y);
    const float cz = std::cos(angles.z), sz = std::sin(angles.z);

    // Ry * Rx * Rz written out.
    out.Get(0, 0) = cy * cz + sx * sy * sz;
    out.Get(0, 1) = cz * sx * sy - cy * sz;
    out.Get(0, 2) = cx * sy;
    out.Get(1, 0) = cx * sz;
    out.Get(1, 1) = cx * cz;
    out.Get(1, 2) = -sx;
    out.Get(2, 0) = -cz * sy + cy * sx * sz;
    out.Get(2, 1) = cy * cz * sx + sy * sz;
    out.Get(2, 2) = cx * cy;
}

void QuaternionToMatrix3x3(const Quaternionf& q, Matrix3x3f& out)
{
    // Each term is a product of two components, so q and -q give the same matrix.
    const float x = q.x, y = q.y, z = q.z, w = q.w;
    out.Get(0, 0) = 1.0f - 2.0f * (y * y + z * z);
    out.Get(1, 0) = 2.0f * (x * y + w * z);
    out.Get(2, 0) = 2.0f * (x * z - w * y);
    out.Get(0, 1) = 2.0f * (x * y - w * z);
    out.Get(1, 1) = 1.0f - 2.0f * (x * x + z * z);
    out.Get(2, 1) = 2.0f * (y * z + w * x);
    out.Get(0, 2) = 2.0f * (x * z + w * y);
    out.Get(1, 2) = 2.0f * (y * z - w * x);
    out.Get(2, 2) = 1.0f - 2.0f * (x * x + y * y);
}

namespace
{
template <typename MatrixType>
void MatrixToQuaternionImpl(const MatrixType& m, Quaternionf& out)
{
    float components[3];
    float w;
    // For a rotation the trace is 4w² - 1, so s below is 2|w|. The identity has trace 3, giving s
    // = 2, w = 1 and t = 0.25.
    const float trace = m.Get(0, 0) + m.Get(1, 1) + m.Get(2, 2);
    if (trace > 0.0f)
    {
        const float s = std::sqrt(trace + 1.0f);
        w = s * 0.5f;
        const float t = 0.5f / s;
        components[0] = t * (m.Get(2, 1) - m.Get(1, 2));
        components[1] = t * (m.Get(0, 2) - m.Get(2, 0));
        components[2] = t * (m.Get(1, 0) - m.Get(0, 1));
    }
    else
    {
        // Work from the largest diagonal element, where the square root is best conditioned.
        int i = 0;
        if (m.Get(1, 1) > m.Get(0, 0))
            i = 1;
        if (m.Get(2, 2) > m.Get(i, i))
            i = 2;
        // j and k follow i cyclically, which keeps the signs of the differences right for every i.
        // A half turn about y has diagonal (-1, 1, -1): i = 1, j = 2, k = 0, s = 2, so y = 1 and w
        // = 0.
        const int j = (i + 1) % 3;
        const int k = (j + 1) % 3;
        const float s = std::sqrt(m.Get(i, i) - m.Get(j, j) - m.Get(k, k) + 1.0f);
        components[i] = s * 0.5f;
        const float t = 0.5f / s;
        w = t * (m.Get(k, j) - m.Get(j, k));
        components[j] = t * (m.Get(j, i) + m.Get(i, j));
        components[k] = t * (m.Get(k, i) + m.Get(i, k));
    }

    // Takes out the length error that rounding or a slightly non-orthonormal matrix leaves.
    const float length = Magnitude(Quaternionf(components[0], components[1], components[2], w));
    out = Quaternionf(components[0] / length, components[1] / length, components[2] / length, w / length);
}
}  // namespace

void MatrixToQuaternion(const Matrix3x3f& m, Quaternionf& out)
{
    MatrixToQuaternionImpl(m, out);
}

void MatrixToQuaternion(const Matrix4x4f& m, Quaternionf& out)
{
    MatrixToQuaternionImpl(m, out);
}
