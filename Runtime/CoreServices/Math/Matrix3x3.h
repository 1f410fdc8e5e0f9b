#pragma once

#include "Runtime/CoreServices/Math/Quaternion.h"
#include "Runtime/CoreServices/Math/Vector3.h"

struct Matrix4x4f;

// 3x3 float matrix, column-major: element (row, column) at column * 3 + row.
struct Matrix3x3f
{
    float m_Data[9] = {1.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 1.0f};

    Matrix3x3f() = default;
    // The upper-left 3x3.
    explicit Matrix3x3f(const Matrix4x4f& m);

    float& Get(int row, int column) { return m_Data[column * 3 + row]; }
    float Get(int row, int column) const { return m_Data[column * 3 + row]; }
    float& operator[](int index) { return m_Data[index]; }
    float operator[](int index) const { return m_Data[index]; }
    Vector3f GetColumn(int column) const { return Vector3f(Get(0, column), Get(1, column), Get(2, column)); }

    Matrix3x3f& SetIdentity();
    Matrix3x3f& SetZero();
    // The three vectors become columns 0, 1 and 2.
    Matrix3x3f& SetBasis(const Vector3f& x, const Vector3f& y, const Vector3f& z);
    Matrix3x3f& SetScale(const Vector3f& scale);
    // Rotation by angle (radians) about the unit axis.
    Matrix3x3f& SetAxisAngle(const Vector3f& axis, float angle);
    Matrix3x3f& Transpose();

    // False and all zeros when the matrix is singular.
    bool Invert();
    // The transpose of the inverse (of the zero matrix after a failure).
    bool InvertTranspose();

    Vector3f MultiplyVector3(const Vector3f& v) const
    {
        return Vector3f(Get(0, 0) * v.x + Get(0, 1) * v.y + Get(0, 2) * v.z,
                        Get(1, 0) * v.x + Get(1, 1) * v.y + Get(1, 2) * v.z,
                        Get(2, 0) * v.x + Get(2, 1) * v.y + Get(2, 2) * v.z);
    }
};

// Ry(y) * Rx(x) * Rz(z): the default rotation order, angles in radians.
void EulerToMatrix(const Vector3f& angles, Matrix3x3f& out);
// The quaternion is taken to be unit length.
void QuaternionToMatrix3x3(const Quaternionf& q, Matrix3x3f& out);
// A unit quaternion of the rotation in the matrix (or in the upper-left 3x3 of a 4x4).
void MatrixToQuaternion(const Matrix3x3f& m, Quaternionf& out);
void MatrixToQuaternion(const Matrix4x4f& m, Quaternionf& out);
