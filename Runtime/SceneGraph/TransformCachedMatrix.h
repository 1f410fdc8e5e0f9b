#pragma once

#include "Runtime/CoreServices/Math/Matrix4x4.h"

// A transform's cached local-to-world matrix. Such a matrix is always affine, so only its top
// three rows are kept (the bottom row is 0, 0, 0, 1): three quarters of the bytes of a full
// matrix in every transform. Column-major like Matrix4x4f.
struct TransformCachedMatrix
{
    float columns[4][3];

    void Store(const Matrix4x4f& matrix)
    {
        for (int column = 0; column < 4; ++column)
            for (int row = 0; row < 3; ++row)
                columns[column][row] = matrix.Get(row, column);
    }

    void Load(Matrix4x4f& matrix) const
    {
        for (int column = 0; column < 4; ++column)
        {
            for (int row = 0; row < 3; ++row)
                matrix.Get(row, column) = columns[column][row];
            matrix.Get(3, column) = column == 3 ? 1.0f : 0.0f;
        }
    }

    float Get(int row, int column) const { return columns[column][row]; }
};

// out = a * b over rows 0-2: the same sums in the same order as MultiplyAffineMatrices, so a
// cached product equals one of full matrices bit for bit.
inline void MultiplyCachedMatrix(const TransformCachedMatrix& a, const Matrix4x4f& b, TransformCachedMatrix& out)
{
    for (int row = 0; row < 3; ++row)
    {
        for (int column = 0; column < 3; ++column)
            out.columns[column][row] = a.Get(row, 0) * b.Get(0, column) + a.Get(row, 1) * b.Get(1, column) + a.Get(row, 2) * b.Get(2, column);
        out.columns[3][row] = a.Get(row, 3) + a.Get(row, 0) * b.Get(0, 3) + a.Get(row, 1) * b.Get(1, 3) + a.Get(row, 2) * b.Get(2, 3);
    }
}
