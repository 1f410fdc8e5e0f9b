/*
 * Builds, combines and inverts 4x4 transforms and projections for column vectors. Setters
 * overwrite the whole matrix and return it so that calls chain; Scale, Translate and operator*=
 * instead multiply on the right, so the new factor acts on a point before the existing ones. There
 * are two inverses: InvertAffine ignores the bottom row and uses cofactors, while
 * InvertMatrix4x4Full eliminates over all sixteen elements. Both report a singular matrix by
 * returning false with a zeroed result.
 */
#include "Runtime/CoreServices/Math/Matrix4x4.h"

#include <cmath>
#include <utility>

#include "Runtime/CoreServices/Math/MatrixKernels.h"

Matrix4x4f::Matrix4x4f(const Matrix3x3f& m)
{
    // The member initialisers have already set the identity, so column 3 and the bottom row need
    // no writes.
    for (int column = 0; column < 3; ++column)
        for (int row = 0; row < 3; ++row)
            Get(row, column) = m.Get(row, column);
}

Matrix4x4f& Matrix4x4f::SetIdentity()
{
    *this = Matrix4x4f();
    return *this;
}

Matrix4x4f& Matrix4x4f::SetZero()
{
    for (float& element : m_Data)
        element = 0.0f;
    return *this;
}

Matrix4x4f& Matrix4x4f::SetBasis(const Vector3f& x, const Vector3f& y, const Vector3f& z)
{
    return SetBasisAndPosition(Vector3f(), x, y, z);
}

Matrix4x4f& Matrix4x4f::SetBasisTransposed(const Vector3f& x, const Vector3f& y, const Vector3f& z)
{
    // For orthonormal axes the transpose is the inverse rotation, mapping world directions into
    // the frame of x, y and z. The swaps stay inside the upper 3x3.
    SetBasis(x, y, z);
    std::swap(Get(0, 1), Get(1, 0));
    std::swap(Get(0, 2), Get(2, 0));
    std::swap(Get(1, 2), Get(2, 1));
    return *this;
}

Matrix4x4f& Matrix4x4f::SetBasisAndPosition(const Vector3f& position, const Vector3f& x, const Vector3f& y, const Vector3f& z)
{
    const Vector3f* columns[4] = {&x, &y, &z, &position};
    for (int column = 0; column < 4; ++column)
    {
        for (int row = 0; row < 3; ++row)
            Get(row, column) = (*columns[column])[row];
        Get(3, column) = column == 3 ? 1.0f : 0.0f;
    }
    return *this;
}

Matrix4x4f& Matrix4x4f::SetScale(const Vector3f& scale)
{
    SetIdentity();
    Get(0, 0) = scale.x;
    Get(1, 1) = scale.y;
    Get(2, 2) = scale.z;
    return *this;
}

Matrix4x4f& Matrix4x4f::SetTranslate(const Vector3f& translation)
{
    SetIdentity();
    Get(0, 3) = translation.x;
    Get(1, 3) = translation.y;
    Get(2, 3) = translation.z;
    return *this;
}

Matrix4x4f& Matrix4x4f::Scale(const Vector3f& scale)
{
    // Row 3 is scaled too, so the product is also right for a projection matrix.
    for (int row = 0; row < 4; ++row)
    {
        Get(row, 0) *= scale.x;
        Get(row, 1) *= scale.y;
        Get(row, 2) *= scale.z;
    }
    return *this;
}

Matrix4x4f& Matrix4x4f::Translate(const Vector3f& translation)
{
    // Only column 3 changes, so columns 0 to 2 can be read while it is updated. The offset passes
    // through the existing transform: after a scale of 2, translating by (1, 0, 0) adds 2 to x.
    for (int row = 0; row < 4; ++row)
        Get(row, 3) += Get(row, 0) * translation.x + Get(row, 1) * translation.y + Get(row, 2) * translation.z;
    return *this;
}

Matrix4x4f& Matrix4x4f::operator*=(const Matrix4x4f& b)
{
    Matrix4x4f product;
    MultiplyMatrices4x4(this, &b, &product);
    *this = product;
    return *this;
}

float Matrix4x4f::GetDeterminant() const
{
    // Products are formed in double to limit the cancellation between terms of similar size.
    auto e = [this](int row, int column) { return static_cast<double>(Get(row, column)); };

    // 2x2 minors of rows 2 and 3, then expansion along rows 0 and 1.
    const double m23_01 = e(2, 0) * e(3, 1) - e(2, 1) * e(3, 0);
    const double m23_02 = e(2, 0) * e(3, 2) - e(2, 2) * e(3, 0);
    const double m23_03 = e(2, 0) * e(3, 3) - e(2, 3) * e(3, 0);
    const double m23_12 = e(2, 1) * e(3, 2) - e(2, 2) * e(3, 1);
    const double m23_13 = e(2, 1) * e(3, 3) - e(2, 3) * e(3, 1);
    const double m23_23 = e(2, 2) * e(3, 3) - e(2, 3) * e(3, 2);

    // Each cofactor leaves out one column of row 1 and takes its minors from the two columns that
    // remain. For the diagonal (2, 3, 4, 1), m23_23 is 4, cofactor0 is 12 and the determinant 24.
    const double cofactor0 = e(1, 1) * m23_23 - e(1, 2) * m23_13 + e(1, 3) * m23_12;
    const double cofactor1 = e(1, 0) * m23_23 - e(1, 2) * m23_03 + e(1, 3) * m23_02;
    const double cofactor2 = e(1, 0) * m23_13 - e(1, 1) * m23_03 + e(1, 3) * m23_01;
    const double cofactor3 = e(1, 0) * m23_12 - e(1, 1) * m23_02 + e(1, 2) * m23_01;

    const double determinant = e(0, 0) * cofactor0 - e(0, 1) * cofactor1 + e(0, 2) * cofactor2 - e(0, 3) * cofactor3;
    return static_cast<float>(determinant);
}

Matrix4x4f& Matrix4x4f::Transpose()
{
    // Visits only the elements above the diagonal; going over the full square would swap each pair
    // back.
    for (int row = 0; row < 4; ++row)
        for (int column = row + 1; column < 4; ++column)
            std::swap(Get(row, column), Get(column, row));
    return *this;
}

bool Matrix4x4f::InvertAffine(Matrix4x4f& out) const
{
    const float m00 = Get(0, 0), m01 = Get(0, 1), m02 = Get(0, 2);
    const float m10 = Get(1, 0), m11 = Get(1, 1), m12 = Get(1, 2);
    const float m20 = Get(2, 0), m21 = Get(2, 1), m22 = Get(2, 2);
    const Vector3f translation = GetPosition();

    // Positive and negative terms summed apart, then added.
    const float positive = m00 * m11 * m22 + m01 * m12 * m20 + m02 * m10 * m21;
    const float negative = -m02 * m11 * m20 - m01 * m10 * m22 - m00 * m12 * m21;
    const float determinant = positive + negative;

    // Squaring makes the test independent of sign, so mirrored matrices pass. The limit is a
    // determinant of about 3.2e-13 in size: a uniform scale of 1e-4 (determinant 1e-12) is
    // inverted, one of 5e-5 (1.25e-13) is refused.
    if (static_cast<double>(determinant * determinant) < 1e-25)
    {
        out.SetZero();
        return false;
    }

    const float inverseDeterminant = 1.0f / determinant;
    Matrix4x4f inverse;
    inverse.Get(0, 0) = (m11 * m22 - m12 * m21) * inverseDeterminant;
    inverse.Get(0, 1) = (m02 * m21 - m01 * m22) * inverseDeterminant;
    inverse.Get(0, 2) = (m01 * m12 - m02 * m11) * inverseDeterminant;
    inverse.Get(1, 0) = (m12 * m20 - m10 * m22) * inverseDeterminant;
    inverse.Get(1, 1) = (m00 * m22 - m02 * m20) * inverseDeterminant;
    inverse.Get(1, 2) = (m02 * m10 - m00 * m12) * inverseDeterminant;
    inverse.Get(2, 0) = (m10 * m21 - m11 * m20) * inverseDeterminant;
    inverse.Get(2, 1) = (m01 * m20 - m00 * m21) * inverseDeterminant;
    inverse.Get(2, 2) = (m00 * m11 - m01 * m10) * inverseDeterminant;

    // p = A * q + t solves to q = A^-1 * p - A^-1 * t, so the linear part must be complete before
    // this line. With scale 2 and translation (4, 0, 0) the inverse has scale 0.5 and offset -2.
    const Vector3f inverseTranslation = inverse.MultiplyVector3(translation);
    inverse.Get(0, 3) = -inverseTranslation.x;
    inverse.Get(1, 3) = -inverseTranslation.y;
    inverse.Get(2, 3) = -inverseTranslation.z;
    out = inverse;  // out may be this matrix
    return true;
}

Matrix4x4f& Matrix4x4f::SetTR(const Vector3f& position, const Quaternionf& rotation)
{
    // This replaces the whole matrix, so the position has to be written afterwards.
    QuaternionToMatrix4x4(rotation, *this);
    Get(0, 3) = position.x;
    Get(1, 3) = position.y;
    Get(2, 3) = position.z;
    return *this;
}

Matrix4x4f& Matrix4x4f::SetTRS(const Vector3f& position, const Quaternionf& rotation, const Vector3f& scale)
{
    SetTR(position, rotation);
    // Scaling the columns gives T * R * S: a point is scaled along its own axes, then rotated,
    // then moved. Column 3 is left alone so that the scale does not affect the position.
    for (int row = 0; row < 3; ++row)
    {
        Get(row, 0) *= scale.x;
        Get(row, 1) *= scale.y;
        Get(row, 2) *= scale.z;
    }
    return *this;
}

Matrix4x4f& Matrix4x4f::SetTRInverse(const Vector3f& position, const Quaternionf& rotation)
{
    // The inverse of T * R is R^-1 * T^-1, and the conjugate is the inverse rotation only for a
    // unit quaternion. The point at position maps to the origin.
    QuaternionToMatrix4x4(Conjugate(rotation), *this);
    Translate(-position);
    return *this;
}

Matrix4x4f& Matrix4x4f::SetFrustum(float left, float right, float top, float bottom, float nearPlane, float farPlane)
{
    // The bottom row (0, 0, -1, 0) makes w = -z, so the view looks down -z. With near 1 and far 3
    // the z row is (-2, -3): z = -1 gives -1 / 1 = -1 and z = -3 gives 3 / 3 = 1.
    SetZero();
    Get(0, 0) = 2.0f * nearPlane / (right - left);
    // Shifts an off-centre window; zero when left and right are symmetric.
    Get(0, 2) = (right + left) / (right - left);
    Get(1, 1) = 2.0f * nearPlane / (top - bottom);
    Get(1, 2) = (top + bottom) / (top - bottom);
    Get(2, 2) = -(farPlane + nearPlane) / (farPlane - nearPlane);
    Get(2, 3) = -2.0f * farPlane * nearPlane / (farPlane - nearPlane);
    Get(3, 2) = -1.0f;
    return *this;
}

Matrix4x4f& Matrix4x4f::SetPerspective(float verticalFieldOfViewDegrees, float aspect, float nearPlane, float farPlane)
{
    const float halfAngle = verticalFieldOfViewDegrees * 0.5f / 360.0f * 2.0f * 3.1415927f;
    const float cotangent = std::cos(halfAngle) / std::sin(halfAngle);
    // Must come before the x scale, because it clears the matrix and writes its own Get(0, 0). For
    // 90 degrees the cotangent is 1, and an aspect of 2 then gives an x scale of 0.5.
    SetPerspectiveCotan(cotangent, nearPlane, farPlane);
    Get(0, 0) = cotangent / aspect;
    return *this;
}

Matrix4x4f& Matrix4x4f::SetPerspectiveCotan(float cotangent, float nearPlane, float farPlane)
{
    SetZero();
    Get(0, 0) = cotangent;
    Get(1, 1) = cotangent;
    // The same depth mapping as SetFrustum, with the sign moved into the denominator.
    Get(2, 2) = (nearPlane + farPlane) / (nearPlane - farPlane);
    Get(2, 3) = 2.0f * nearPlane * farPlane / (nearPlane - farPlane);
    Get(3, 2) = -1.0f;
    return *this;
}

Matrix4x4f& Matrix4x4f::SetOrtho(float left, float right, float bottom, float top, float nearPlane, float farPlane)
{
    SetZero();
    // Each axis is scaled to a width of 2 and then centred. For left 0 and right 4 the scale is
    // 0.5 and the offset -1, so x = 0 gives -1 and x = 4 gives 1. w stays 1, so there is no
    // perspective.
    Get(0, 0) = 2.0f / (right - left);
    Get(0, 3) = -(right + left) / (right - left);
    Get(1, 1) = 2.0f / (top - bottom);
    Get(1, 3) = -(top + bottom) / (top - bottom);
    Get(2, 2) = -2.0f / (farPlane - nearPlane);
    Get(2, 3) = -(farPlane + nearPlane) / (farPlane - nearPlane);
    Get(3, 3) = 1.0f;
    return *this;
}

void MultiplyAffineMatrices(const Matrix4x4f& a, const Matrix4x4f& b, Matrix4x4f& out)
{
    for (int row = 0; row < 3; ++row)
    {
        for (int column = 0; column < 3; ++column)
            out.Get(row, column) = a.Get(row, 0) * b.Get(0, column) + a.Get(row, 1) * b.Get(1, column) + a.Get(row, 2) * b.Get(2, column);
        // The bottom row of b counts as (0, 0, 0, 1), so the translation of a is added unscaled.
        // Elements are stored while later ones still read a and b, hence the need for a separate
        // out.
        out.Get(row, 3) = a.Get(row, 3) + a.Get(row, 0) * b.Get(0, 3) + a.Get(row, 1) * b.Get(1, 3) + a.Get(row, 2) * b.Get(2, 3);
    }
    out.Get(3, 0) = 0.0f;
    out.Get(3, 1) = 0.0f;
    out.Get(3, 2) = 0.0f;
    out.Get(3, 3) = 1.0f;
}

namespace
{
using InversionRow = float[8];

void SwapInversionRows(InversionRow*& a, InversionRow*& b)
{
    InversionRow* held = a;
    a = b;
    b = held;
}
}  // namespace

bool InvertMatrix4x4Full(const Matrix4x4f& in, Matrix4x4f& out)
{
    // [M | I], one row per matrix row; rows are swapped by pointer.
    InversionRow storage[4];
    InversionRow* rows[4];
    for (int row = 0; row < 4; ++row)
    {
        rows[row] = &storage[row];
        for (int column = 0; column < 4; ++column)
        {
            // The input is copied in full before out is touched, which is what lets both be the
            // same matrix.
            storage[row][column] = in.Get(row, column);
            storage[row][column + 4] = row == column ? 1.0f : 0.0f;
        }
    }

    for (int pivotColumn = 0; pivotColumn < 3; ++pivotColumn)
    {
        // Bubble the largest remaining element to the pivot position; ties keep the upper row.
        for (int row = 3; row > pivotColumn; --row)
            if (std::fabs((*rows[row])[pivotColumn]) > std::fabs((*rows[row - 1])[pivotColumn]))
                SwapInversionRows(rows[row], rows[row - 1]);

        const float pivot = (*rows[pivotColumn])[pivotColumn];
        // The pivot is the largest remaining in its column, so zero here means that the whole rest
        // of the column is zero. The test is exact, unlike the threshold in InvertAffine.
        if (pivot == 0.0f)
        {
            out.SetZero();
            return false;
        }
        for (int row = pivotColumn + 1; row < 4; ++row)
        {
            const float multiplier = (*rows[row])[pivotColumn] / pivot;
            for (int column = pivotColumn; column < 8; ++column)
                (*rows[row])[column] -= multiplier * (*rows[pivotColumn])[column];
        }
    }
    // The loop stops at column 2 because the last row has nothing below it to eliminate, so its
    // pivot is checked here.
    if ((*rows[3])[3] == 0.0f)
    {
        out.SetZero();
        return false;
    }

    // Back substitution: scale each pivot row to 1, then clear its column in the rows above.
    for (int pivotColumn = 3; pivotColumn >= 0; --pivotColumn)
    {
        InversionRow& pivotRow = *rows[pivotColumn];
        const float inversePivot = 1.0f / pivotRow[pivotColumn];
        for (int column = 0; column < 8; ++column)
            pivotRow[column] *= inversePivot;
        for (int row = pivotColumn - 1; row >= 0; --row)
        {
            // Held in a local because the loop below overwrites this element.
            const float multiplier = (*rows[row])[pivotColumn];
            for (int column = 0; column < 8; ++column)
                (*rows[row])[column] -= multiplier * pivotRow[column];
        }
    }

    // The left half is now the identity and the right half the inverse. Reading through the row
    // pointers picks up the order left by the swaps.
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column)
            out.Get(row, column) = (*rows[row])[column + 4];
    return true;
}

void QuaternionToMatrix4x4(const Quaternionf& q, Matrix4x4f& out)
{
    Matrix3x3f rotation;
    QuaternionToMatrix3x3(q, rotation);
    out = Matrix4x4f(rotation);
}
