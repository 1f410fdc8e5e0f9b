/*
 * Judges how a matrix stretches space from the lengths of its three axes, and compares two
 * matrices element by element.
 */
#include "Runtime/CoreServices/Math/MatrixScaleClassification.h"

#include <algorithm>
#include <cmath>

#include "Runtime/CoreServices/Math/Matrix4x4.h"

int ClassifyMatrixScale(const Matrix4x4f& m, float tolerance)
{
    const float lengths[3] = {Magnitude(m.GetAxis(0)), Magnitude(m.GetAxis(1)), Magnitude(m.GetAxis(2))};
    const double smallest = std::min({lengths[0], lengths[1], lengths[2]});
    const double largest = std::max({lengths[0], lengths[1], lengths[2]});
    const double toleranceD = tolerance;

    if (smallest >= 1.0 - toleranceD && largest <= 1.0 + toleranceD)
        return kMatrixNoScale;
    // A collapsed axis would make the ratio below divide by zero, so it counts as non-uniform,
    // even when all three are zero.
    if (smallest == 0.0)
        return kMatrixNonUniformScale;
    // Lengths 2, 2 and 2.01 give 1.005: uniform at tolerance 0.01, non-uniform at 0.001.
    const float ratio = static_cast<float>(largest) / static_cast<float>(smallest);
    return ratio < 1.0f + tolerance ? kMatrixUniformScale : kMatrixNonUniformScale;
}

bool CompareApproximately(const Matrix4x4f& a, const Matrix4x4f& b, float tolerance)
{
    for (int i = 0; i < 16; ++i)
        if (!(std::fabs(a[i] - b[i]) <= tolerance))
            return false;
    return true;
}
