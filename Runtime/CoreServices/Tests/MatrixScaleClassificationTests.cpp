/*
 * Checks how a matrix is classed as unscaled, uniformly scaled or non-uniformly scaled under a
 * tolerance, and how two matrices are compared element by element. The classification cases
 * include rotation and translation, which must not affect the answer.
 */
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "Runtime/CoreServices/Math/Matrix4x4.h"
#include "Runtime/CoreServices/Math/MatrixScaleClassification.h"

TEST(ClassifyMatrixScale, NoneUniformAndNonUniform)
{
    const Quaternionf rotation = EulerToQuaternionWithOrder(Vector3f(0.3f, 1.0f, -2.0f), RotationOrder::ZXY);
    Matrix4x4f m;
    m.SetTRS(Vector3f(5, 6, 7), rotation, Vector3f(1, 1, 1));
    EXPECT_EQ(ClassifyMatrixScale(m, 1e-4f), kMatrixNoScale);
    m.SetTRS(Vector3f(5, 6, 7), rotation, Vector3f(2, 2, 2));
    EXPECT_EQ(ClassifyMatrixScale(m, 1e-4f), kMatrixUniformScale);
    m.SetTRS(Vector3f(5, 6, 7), rotation, Vector3f(1, 2, 1));
    EXPECT_EQ(ClassifyMatrixScale(m, 1e-4f), kMatrixNonUniformScale);
    // A flattened axis is an ordinary non-uniform scale, not an error.
    m.SetScale(Vector3f(1, 0, 1));
    EXPECT_EQ(ClassifyMatrixScale(m, 1e-4f), kMatrixNonUniformScale);
    m.SetScale(Vector3f(0.5f, 0.5f, 0.50001f));  // within tolerance of uniform
    EXPECT_EQ(ClassifyMatrixScale(m, 1e-4f), kMatrixUniformScale);
    m.SetScale(Vector3f(1.00005f, 0.99995f, 1));  // within tolerance of none
    EXPECT_EQ(ClassifyMatrixScale(m, 1e-4f), kMatrixNoScale);
}

TEST(CompareApproximately, EveryElementWithinTolerance)
{
    Matrix4x4f a, b;
    EXPECT_TRUE(CompareApproximately(a, b, 0.0f));
    // The tolerance is inclusive: a difference of 0.001 passes at 0.001 and fails at 0.0009.
    b.Get(2, 3) = 0.001f;
    EXPECT_TRUE(CompareApproximately(a, b, 0.001f));
    EXPECT_FALSE(CompareApproximately(a, b, 0.0009f));
    // Comparisons with NaN are false, so the check has to accept on "within tolerance" rather than
    // reject on "greater than".
    b.Get(2, 3) = std::numeric_limits<float>::quiet_NaN();
    EXPECT_FALSE(CompareApproximately(a, b, 1.0f));
}
