/*
 * Checks the mapping between muscle values and a joint's local rotation in both directions, on a
 * skeleton of one node. Rotate stores its result in the local pose and Muscles reads that same
 * rotation back, so calling them in turn gives a round trip. The tests change the limits, sign or
 * axes id of the joint before the call that should see them. Expected rotations come from standard
 * library trigonometry, glm or worked numbers. Poles, zero ranges, half turns and nodes without
 * axes are covered too, along with ReplaceTwist.
 */
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include <cmath>

#include "Runtime/AnimationStateMachines/Human/MuscleSpace.h"
#include "Runtime/AnimationStateMachines/Tests/AvatarTestMath.h"
#include "Runtime/AnimationStateMachines/Tests/JointChainFixture.h"

using namespace kinetra;
using namespace kinetra::animation;
using kinetra::math::float4;

namespace
{
// Slack for comparing the mapping with exact sines, cosines and tangents.
constexpr float kPolynomialError = 2e-3f;

// One node with a joint frame of limits -1 and 1 radian, sign 1, identity frames.
struct SingleJoint : JointChainFixture
{
    explicit SingleJoint(int32_t type) : JointChainFixture({float4()}, type, 1.0f) {}
    float4 Rotate(const float4& muscles)
    {
        MusclesToLocalRotation(*skeleton, *local, muscles, 0);
        return local->m_X[0].q;
    }
    float4 Muscles() { return LocalRotationToMuscles(*skeleton, *local, 0); }
};

// The product applies x first, then y, then z, and is worked out in double precision before
// narrowing to float.
float4 ExpectedEuler(double x, double y, double z)
{
    const glm::dquat q = glm::angleAxis(z, glm::dvec3(0, 0, 1)) * glm::angleAxis(y, glm::dvec3(0, 1, 0)) *
                         glm::angleAxis(x, glm::dvec3(1, 0, 0));
    return float4(float(q.x), float(q.y), float(q.z), float(q.w));
}

bool IsFinite(const float4& v)
{
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z) && std::isfinite(v.w);
}
}  // namespace

TEST(HumanMuscleSpace, HalfMuscleOfTwistIsHalfARadianAboutX)
{
    SingleJoint joint(0);
    // Half of a 1 radian limit is 0.5 radian, and the quaternion holds half of that: sin(0.25) =
    // 0.2474 and cos(0.25) = 0.9689.
    ExpectFloat4Near(joint.Rotate(float4(0.5f, 0, 0, 0)), float4(0.2474f, 0, 0, 0.9689f), 1e-3f, "type 0");
}

TEST(HumanMuscleSpace, EachTypeCouplesTheSwingTangentsItsOwnWay)
{
    // Type 0 uses the half-angle tangents 0.1511, 0.2027 and 0.2553 as they are. Type 1 adds x * z
    // to y and takes x * y from z: 0.2027 + 0.0386 = 0.2413 and 0.2553 - 0.0306 = 0.2247. Type 2
    // swaps those two signs, giving 0.1641 and 0.2860. Type 3 treats the values as Euler angles.
    const struct
    {
        int32_t type;
        float4 expected;
    } cases[] = {
        {0, UnitQuaternion(std::tan(0.15f), std::tan(0.2f), std::tan(0.25f), 1.0f)},
        {1, UnitQuaternion(0.1511f, 0.2413f, 0.2247f, 1.0f)},
        {2, UnitQuaternion(0.1511f, 0.1641f, 0.2860f, 1.0f)},
        {3, ExpectedEuler(0.3, 0.4, 0.5)},
    };
    for (const auto& c : cases)
    {
        SingleJoint joint(c.type);
        ExpectFloat4Near(joint.Rotate(float4(0.3f, 0.4f, 0.5f, 0)), c.expected, kPolynomialError,
                         ("type " + std::to_string(c.type)).c_str());
    }
}

TEST(HumanMuscleSpace, NegativeMusclesUseTheMinimumAndTheSignAppliesAfterTheLimit)
{
    SingleJoint joint(0);
    joint.axes[0].m_LimitMin.x = -2.0f;
    ExpectFloat4Near(joint.Rotate(float4(-0.5f, 0, 0, 0)), float4(std::sin(-0.5f), 0, 0, std::cos(0.5f)),
                     kPolynomialError, "-0.5 of a -2 minimum is -1 radian");
    // The positive muscle picks the maximum of 1 first and is negated afterwards. Were the sign
    // applied first, -0.5 would pick the minimum of -2 and give -1 radian.
    joint.axes[0].m_Sgn.x = -1.0f;
    ExpectFloat4Near(joint.Rotate(float4(0.5f, 0, 0, 0)), float4(std::sin(-0.25f), 0, 0, std::cos(0.25f)),
                     kPolynomialError, "sign -1 turns 0.5 of a 1 maximum to -0.5 radian");
}

TEST(HumanMuscleSpace, InverseReturnsTheMusclesAndTypeThreeDividesByTheLimits)
{
    const float4 input(0.3f, -0.4f, 0.5f, 0.0f);
    for (int32_t type : {0, 1, 2})
    {
        SingleJoint joint(type);
        // Uneven limits and a negative y sign show whether the inverse undoes the sign before
        // picking a limit: y goes -0.4 * 1.5 = -0.6, then +0.6 after the sign.
        joint.axes[0].m_LimitMin = float4(-0.8f, -1.5f, -0.6f, 0);
        joint.axes[0].m_LimitMax = float4(1.2f, 0.9f, 1.1f, 0);
        joint.axes[0].m_Sgn = float4(1, -1, 1, 1);
        joint.Rotate(input);
        ExpectFloat4Near(joint.Muscles(), input, 1e-3f, ("type " + std::to_string(type)).c_str());
    }
    SingleJoint euler(3);
    // Only the negative lane meets the minimum, so -0.4 comes back as -0.4 / 2 = -0.2 while 0.3
    // and 0.5 are divided by 1.
    euler.axes[0].m_LimitMin = float4(-2, -2, -2, 0);
    euler.axes[0].m_LimitMax = float4(1, 1, 1, 0);
    euler.Rotate(input);
    // Angles in radians forward; the inverse divides by the maximum when positive, -minimum when
    // negative, within the fast arctangent's error.
    ExpectFloat4Near(euler.Muscles(), float4(0.3f, -0.2f, 0.5f, 0.0f), 6e-3f, "type 3");
}

TEST(HumanMuscleSpace, DegenerateInputsStayFinite)
{
    SingleJoint euler(3);
    // A y angle of a quarter turn lines up the x and z axes, so the inverse has no single answer
    // for the two outer angles.
    const float4 pole = euler.Rotate(float4(0.3f, 1.5707964f, 0.2f, 0));
    EXPECT_TRUE(IsFinite(pole));
    // With limits of -1 and 1 the inverse divides by 1, so these values are radians and can go
    // straight back into Rotate.
    const float4 angles = euler.Muscles();
    EXPECT_TRUE(IsFinite(angles));
    // At the pole only the difference of the outer angles is defined; the rotation comes back.
    SingleJoint again(3);
    ExpectFloat4Near(math::QuaternionAlignHemisphere(pole, again.Rotate(angles)), pole, 1e-2f, "gimbal round trip");

    SingleJoint zeroLimit(0);
    zeroLimit.axes[0].m_LimitMax = float4();
    zeroLimit.axes[0].m_LimitMin = float4();
    // A rotation away from identity, so that dividing by the zero range would give an infinity
    // instead of 0.
    zeroLimit.local->m_X[0].q = UnitQuaternion(0.3f, 0.2f, 0.1f, 1.0f);
    ExpectFloat4Near(zeroLimit.Muscles(), float4(), 0.0f, "a zero range maps to 0, not NaN");

    SingleJoint halfTurn(1);
    // A half turn has w = 0, where the tangent of the half angle has no finite value.
    halfTurn.local->m_X[0].q = float4(1, 0, 0, 0);
    EXPECT_TRUE(IsFinite(halfTurn.Muscles()));
}

TEST(HumanMuscleSpace, NodeWithoutAxesTakesTheMusclesAsAVectorPart)
{
    SingleJoint joint(0);
    // An axes id of -1 means the node has no joint frame, hence no limits or signs to apply. The w
    // of 9 passed below must not leak into the rotation.
    joint.skeleton->m_Node[0].m_AxesId = -1;
    ExpectFloat4Near(joint.Rotate(float4(0.1f, 0.2f, 0.3f, 9.0f)), UnitQuaternion(0.1f, 0.2f, 0.3f, 1.0f), 1e-6f,
                     "no axes");
    ExpectFloat4Near(joint.Muscles(), float4(), 0.0f, "no axes, no muscles");
    float4 q = UnitQuaternion(0.1f, 0.2f, 0.3f, 1.0f);
    const float4 fallback(9, 9, 9, 9);
    // Without axes there is no twist axis to split on, so the fallback is returned and q keeps its
    // value.
    EXPECT_EQ(ReplaceTwist(*joint.skeleton, math::QuaternionIdentity(), q, 0, fallback), fallback);
    EXPECT_EQ(q, UnitQuaternion(0.1f, 0.2f, 0.3f, 1.0f));
}

TEST(HumanMuscleSpace, ReplaceTwistKeepsTheTwistAndTakesTheDirection)
{
    SingleJoint joint(0);
    const float4 direction = UnitQuaternion(0.0f, 0.0f, std::sin(0.4f), std::cos(0.4f));  // swing only
    float4 twisted = UnitQuaternion(std::sin(0.3f), 0.0f, 0.0f, std::cos(0.3f));           // twist only
    const float4 result = ReplaceTwist(*joint.skeleton, direction, twisted, 0, float4());
    // The answer is written through the third argument as well as returned, so twisted no longer
    // holds the plain twist here.
    EXPECT_EQ(result, twisted);
    // The twist stands on the right of the product, so it is applied before the swing. The
    // hemisphere is aligned first because q and -q are the same rotation.
    ExpectFloat4Near(math::QuaternionAlignHemisphere(direction, result),
                     math::QuaternionMultiply(direction, UnitQuaternion(std::sin(0.3f), 0, 0, std::cos(0.3f))),
                     1e-5f, "swing of p, twist of q");
}
