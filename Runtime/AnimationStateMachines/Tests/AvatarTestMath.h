/*
 * Small helpers that build rotations and compare vectors for the avatar tests.
 */
#pragma once

#include <gtest/gtest.h>

#include "Runtime/AnimationStateMachines/Math/xform.h"

// Checks shared by the avatar runtime's tests.
inline kinetra::math::float4 UnitQuaternion(float x, float y, float z, float w)
{
    return kinetra::math::QuaternionNormalize(kinetra::math::float4(x, y, z, w));
}

// Compares component by component, so a quaternion and its negative count as different. Zero
// tolerance demands equality.
inline void ExpectFloat4Near(const kinetra::math::float4& actual, const kinetra::math::float4& expected, float tolerance,
                             const char* what)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
    EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
    EXPECT_NEAR(actual.w, expected.w, tolerance) << what;
}
