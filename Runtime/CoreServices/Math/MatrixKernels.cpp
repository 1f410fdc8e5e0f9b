/*
 * Transposes and multiplies column-major 4x4 matrices, singly or over arrays. Products go through
 * the four-lane column helpers, and each result is complete before it is stored, so an output
 * element may be one of its own inputs.
 */
#include "Runtime/CoreServices/Math/MatrixKernels.h"

#include "Runtime/CoreServices/Math/Float4.h"
#include "Runtime/CoreServices/Math/Matrix4x4.h"

using namespace MathLanes;

void TransposeMatrix4x4(const Matrix4x4f* in, Matrix4x4f* out)
{
    // The buffer allows in and out to be the same matrix.
    float transposed[16];
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column)
            transposed[row * 4 + column] = in->m_Data[column * 4 + row];
    for (int i = 0; i < 16; ++i)
        out->m_Data[i] = transposed[i];
}

void MultiplyMatrices4x4(const Matrix4x4f* a, const Matrix4x4f* b, Matrix4x4f* out)
{
    // The whole product is formed before the first store.
    const Float4Columns product = MultiplyColumns(LoadColumns(a->m_Data), b->m_Data);
    StoreColumns(out->m_Data, product);
}

void MultiplyMatrixArray4x4(const Matrix4x4f* a, const Matrix4x4f* b, Matrix4x4f* out, size_t count)
{
    // Elements are finished in ascending order, so out may coincide with a or b, but an overlap
    // shifted forward would overwrite inputs not yet read.
    for (size_t i = 0; i < count; ++i)
        MultiplyMatrices4x4(&a[i], &b[i], &out[i]);
}

void MultiplyMatrixArrayWithBase4x4(const Matrix4x4f* base, const Matrix4x4f* a, const Matrix4x4f* b,
                                    Matrix4x4f* out, size_t count)
{
    // The base is loaded once; each result is base * a[i] * b[i], with b[i] acting first on a
    // column vector.
    const Float4Columns baseColumns = LoadColumns(base->m_Data);
    for (size_t i = 0; i < count; ++i)
    {
        // a[i] and b[i] are read before out[i] is written, so out may alias a.
        const Float4Columns baseTimesA = MultiplyColumns(baseColumns, a[i].m_Data);
        const Float4Columns product = MultiplyColumns(baseTimesA, b[i].m_Data);
        StoreColumns(out[i].m_Data, product);
    }
}
