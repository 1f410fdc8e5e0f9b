#pragma once

#include "Runtime/CoreServices/Math/Matrix3x3.h"
#include "Runtime/CoreServices/Math/Quaternion.h"
#include "Runtime/CoreServices/Math/Vector3.h"
#include "Runtime/CoreServices/Math/Vector4.h"

// 4x4 float matrix, column-major: element (row, column) at column * 4 + row. Column vectors are
// multiplied on the right and column 3 holds the translation. The managed Matrix4x4 shares this layout.
struct Matrix4x4f
{
    float m_Data[16] = {1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f,
                        0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f};

    Matrix4x4f() = default;
    // Upper-left from the 3x3, no translation, bottom row (0, 0, 0, 1).
    explicit Matrix4x4f(const Matrix3x3f& m);

    static const char* GetTypeString() { return "Matrix4x4f"; }
    // Stored row by row ("e00", "e01", ... "e33", eRC = row R, column C) although memory holds columns.
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        static const char* const kNames[4][4] = {{"e00", "e01", "e02", "e03"}, {"e10", "e11", "e12", "e13"},
                                                 {"e20", "e21", "e22", "e23"}, {"e30", "e31", "e32", "e33"}};
        for (int row = 0; row < 4; ++row)
            for (int column = 0; column < 4; ++column)
                transfer.Transfer(Get(row, column), kNames[row][column]);
    }

    float& Get(int row, int column) { return m_Data[column * 4 + row]; }
    float Get(int row, int column) const { return m_Data[column * 4 + row]; }
    float& operator[](int index) { return m_Data[index]; }
    float operator[](int index) const { return m_Data[index]; }
    float* GetPtr() { return m_Data; }
    const float* GetPtr() const { return m_Data; }
    Vector3f GetAxis(int column) const { return Vector3f(Get(0, column), Get(1, column), Get(2, column)); }
    Vector3f GetPosition() const { return GetAxis(3); }

    Matrix4x4f& SetIdentity();
    Matrix4x4f& SetZero();
    // Columns 0, 1, 2 with w 0; column 3 (0, 0, 0, 1).
    Matrix4x4f& SetBasis(const Vector3f& x, const Vector3f& y, const Vector3f& z);
    // The vectors become rows 0, 1, 2 of the upper 3x3.
    Matrix4x4f& SetBasisTransposed(const Vector3f& x, const Vector3f& y, const Vector3f& z);
    Matrix4x4f& SetBasisAndPosition(const Vector3f& position, const Vector3f& x, const Vector3f& y, const Vector3f& z);
    Matrix4x4f& SetScale(const Vector3f& scale);
    Matrix4x4f& SetTranslate(const Vector3f& translation);
    // M = M * S.
    Matrix4x4f& Scale(const Vector3f& scale);
    // M = M * T.
    Matrix4x4f& Translate(const Vector3f& translation);
    // M = M * b; b may be this matrix.
    Matrix4x4f& operator*=(const Matrix4x4f& b);

    // Cofactor expansion in double precision.
    float GetDeterminant() const;
    Matrix4x4f& Transpose();
    // Inverse of the affine part, the bottom row taken as (0, 0, 0, 1); false and zeros when singular.
    bool InvertAffine(Matrix4x4f& out) const;

    Matrix4x4f& SetTR(const Vector3f& position, const Quaternionf& rotation);
    Matrix4x4f& SetTRS(const Vector3f& position, const Quaternionf& rotation, const Vector3f& scale);
    Matrix4x4f& SetTRInverse(const Vector3f& position, const Quaternionf& rotation);

    // Projections with OpenGL's clip space (z from -1 to 1). Note top before bottom in SetFrustum.
    Matrix4x4f& SetFrustum(float left, float right, float top, float bottom, float nearPlane, float farPlane);
    Matrix4x4f& SetPerspective(float verticalFieldOfViewDegrees, float aspect, float nearPlane, float farPlane);
    Matrix4x4f& SetPerspectiveCotan(float cotangent, float nearPlane, float farPlane);
    Matrix4x4f& SetOrtho(float left, float right, float bottom, float top, float nearPlane, float farPlane);

    // Rows 0-2 of M * (p, 1), no division by w.
    Vector3f MultiplyPoint3(const Vector3f& p) const
    {
        return Vector3f(Get(0, 0) * p.x + Get(0, 1) * p.y + Get(0, 2) * p.z + Get(0, 3),
                        Get(1, 0) * p.x + Get(1, 1) * p.y + Get(1, 2) * p.z + Get(1, 3),
                        Get(2, 0) * p.x + Get(2, 1) * p.y + Get(2, 2) * p.z + Get(2, 3));
    }
    // The upper 3x3 times v.
    Vector3f MultiplyVector3(const Vector3f& v) const
    {
        return Vector3f(Get(0, 0) * v.x + Get(0, 1) * v.y + Get(0, 2) * v.z,
                        Get(1, 0) * v.x + Get(1, 1) * v.y + Get(1, 2) * v.z,
                        Get(2, 0) * v.x + Get(2, 1) * v.y + Get(2, 2) * v.z);
    }
};

// out = a * b over rows 0-2; the bottom row becomes (0, 0, 0, 1). out must be neither a nor b.
void MultiplyAffineMatrices(const Matrix4x4f& a, const Matrix4x4f& b, Matrix4x4f& out);
// General inverse by Gauss-Jordan elimination with partial pivoting; out may be in. On failure out
// is all zeros and the result false.
bool InvertMatrix4x4Full(const Matrix4x4f& in, Matrix4x4f& out);
void QuaternionToMatrix4x4(const Quaternionf& q, Matrix4x4f& out);
