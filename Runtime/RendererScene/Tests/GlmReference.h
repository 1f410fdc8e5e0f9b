/*
 * Compares the engine's own vectors and matrices with glm's, element by element and within a
 * tolerance.
 */
#pragma once

// glm is the outside reference for projections, view matrices and screen conversions.
#define GLM_FORCE_CTOR_INIT
#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include <gtest/gtest.h>

#include "Runtime/CoreServices/Math/Matrix4x4.h"
#include "Runtime/CoreServices/Math/Vector3.h"

inline void ExpectMatrixNear(const Matrix4x4f& actual, const glm::mat4& expected, float tolerance)
{
    // glm indexes a matrix by column first, while Get takes the row first, so the subscripts are
    // swapped. The translation along y is Get(1, 3) here and expected[3][1] there.
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column)
            EXPECT_NEAR(actual.Get(row, column), expected[column][row], tolerance) << "row " << row << " column " << column;
}

inline glm::vec3 ToGlm(const Vector3f& v)
{
    return glm::vec3(v.x, v.y, v.z);
}

inline void ExpectVectorNear(const Vector3f& actual, const glm::vec3& expected, float tolerance)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}
