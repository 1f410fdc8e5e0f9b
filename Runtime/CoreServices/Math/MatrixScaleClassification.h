#pragma once

struct Matrix4x4f;

// What ClassifyMatrixScale finds in the lengths of a matrix's first three columns.
enum MatrixScaleClass : int
{
    kMatrixNoScale = 0,
    kMatrixUniformScale = 1,
    kMatrixNonUniformScale = 2,
};

int ClassifyMatrixScale(const Matrix4x4f& m, float tolerance);

// True when every element differs by at most tolerance (false when any element is NaN).
bool CompareApproximately(const Matrix4x4f& a, const Matrix4x4f& b, float tolerance);
