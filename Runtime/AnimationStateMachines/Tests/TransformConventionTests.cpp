/*
 * Pins down the conventions of the quaternion and transform functions, partly by computing the
 * same results with GLM and partly with values that can be worked out by hand. The helpers convert
 * between the two libraries' types and compare lane by lane with a small tolerance. Products,
 * rotation, composition order, hemisphere choice, the reciprocal square root and a few defaults
 * and alignments are covered.
 */
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "Runtime/AnimationStateMachines/Math/Skeleton.h"
#include "Runtime/AnimationStateMachines/Math/xform.h"

using namespace kinetra::math;

namespace
{
// GLM's constructor takes w first while float4 keeps it last; passing the lanes straight through
// would give a different rotation.
glm::quat ToGlm(const float4& q) { return glm::quat(q.w, q.x, q.y, q.z); }
float4 Normalised(float x, float y, float z, float w) { return QuaternionNormalize(float4(x, y, z, w)); }

// Compares the lanes themselves, so q and -q count as different although they describe the same
// rotation. A flipped sign is an error here.
void ExpectQuaternionNear(const float4& actual, const glm::quat& expected, const char* what)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-6f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-6f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-6f) << what;
    EXPECT_NEAR(actual.w, expected.w, 1e-6f) << what;
}

void ExpectVectorNear(const float4& actual, const glm::vec3& expected, const char* what)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-5f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-5f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-5f) << what;
}
}  // namespace

TEST(TransformConventionTest, ProductsRotationsAndCompositionsAgreeWithAnOutsideLibrary)
{
    // Two general rotations, then quarter turns about y and x, where swapping the factors would
    // show, then a quaternion with negative w times identity, which must keep its sign.
    const float4 pairs[][2] = {
        {Normalised(0.1f, 0.2f, 0.3f, 0.9f), Normalised(-0.5f, 0.4f, 0.1f, 0.7f)},
        {Normalised(0.0f, 0.7071f, 0.0f, 0.7071f), Normalised(0.7071f, 0.0f, 0.0f, 0.7071f)},
        {Normalised(0.3f, -0.6f, 0.2f, -0.5f), QuaternionIdentity()},
    };
    const float4 point(1.5f, -2.0f, 0.25f, 0.0f);
    for (const auto& pair : pairs)
    {
        ExpectQuaternionNear(QuaternionMultiply(pair[0], pair[1]), ToGlm(pair[0]) * ToGlm(pair[1]), "product");
        ExpectVectorNear(QuaternionRotate(pair[0], point), ToGlm(pair[0]) * glm::vec3(point.x, point.y, point.z), "rotation");

        xform parent;
        parent.t = float4(1, 2, 3, 0);
        parent.q = pair[0];
        parent.s = float4(2, 0.5f, 1, 1);
        xform child;
        child.t = point;
        child.q = pair[1];
        child.s = float4(3, 3, 3, 1);
        const xform composed = XformMultiply(parent, child);
        // The parent acts on the child's translation in the order scale, rotate, translate. The
        // point (1.5, -2, 0.25) is first scaled to (3, -1, 0.25), then rotated and moved by (1, 2,
        // 3).
        const glm::vec3 scaled = glm::vec3(2 * point.x, 0.5f * point.y, point.z);
        ExpectVectorNear(composed.t, glm::vec3(1, 2, 3) + ToGlm(pair[0]) * scaled, "composed translation");
        ExpectQuaternionNear(composed.q, glm::normalize(ToGlm(pair[0]) * ToGlm(pair[1])), "composed rotation");
        // Scales multiply lane by lane, without regard to rotation: 2 * 3, 0.5 * 3 and 1 * 3.
        EXPECT_EQ(composed.s, float4(6, 1.5f, 3, 1));

        // Takes the parent off again from the left, so the conjugate of its rotation comes before
        // the composed one.
        const xform relative = XformRelative(parent, composed);
        ExpectQuaternionNear(relative.q, glm::normalize(glm::conjugate(ToGlm(pair[0])) * ToGlm(composed.q)), "relative");
    }
}

TEST(TransformConventionTest, AZeroScaleLaneStaysZeroDownTheChain)
{
    xform root;
    root.s = float4(1, 0, 1, 1);
    xform child;
    child.t = float4(1, 1, 1, 0);
    child.s = float4(2, 2, 2, 1);
    // The zero in y must survive any number of children with scale 2, while x doubles three times
    // from 1 to 8.
    xform chain = root;
    for (int i = 0; i < 3; ++i)
        chain = XformMultiply(chain, child);
    EXPECT_EQ(chain.s.y, 0.0f);
    EXPECT_EQ(chain.s.x, 8.0f);
}

TEST(TransformConventionTest, FractionalRotationsKeepTheSignOfWAndHemispheresAlign)
{
    // Half the angle of a quaternion with w at -1 stays at -1 and does not jump to the positive
    // identity. A fraction of zero, by contrast, gives exactly the identity.
    EXPECT_EQ(QuaternionScaleAngle(float4(0, 0, 0, -1), 0.5f), float4(0, 0, 0, -1));
    const float4 q = Normalised(0.3f, 0.1f, -0.2f, 0.9f);
    EXPECT_EQ(QuaternionScaleAngle(q, 0.0f), QuaternionIdentity());
    const float4 whole = QuaternionScaleAngle(q, 1.0f);
    EXPECT_NEAR(whole.x, q.x, 1e-6f);
    EXPECT_NEAR(whole.w, q.w, 1e-6f);
    // The two inputs are the same rotation with opposite signs. Without the alignment the halves
    // would cancel to a zero quaternion, which has no direction to normalise.
    const float4 sum = QuaternionIdentity() * 0.5f +
                       QuaternionAlignHemisphere(QuaternionIdentity(), float4(0, 0, 0, -1)) * 0.5f;
    EXPECT_EQ(QuaternionNormalize(sum), QuaternionIdentity());
    // At weight one the result is q and not -q, because the interpolation moves its target into
    // the hemisphere of the start.
    const float4 halfway = QuaternionNlerp(QuaternionIdentity(), -q, 1.0f);
    EXPECT_NEAR(halfway.w, q.w, 1e-6f);
}

TEST(TransformConventionTest, TheReciprocalSquareRootIsRefinedToSinglePrecision)
{
    // The product with the true root should be 1, which makes the tolerance relative and lets it
    // serve for arguments from 1e-6 up to 12345.
    for (float x : {1.0f, 2.0f, 1e-6f, 12345.0f})
        EXPECT_NEAR(ReciprocalSqrt(x) * std::sqrt(x), 1.0f, 1e-6f) << x;
    // Zero yields no finite number, so callers with a possible zero length have to deal with that
    // themselves.
    EXPECT_FALSE(std::isfinite(ReciprocalSqrt(0.0f)));
}

TEST(TransformConventionTest, AOneNodeSkeletonHasTheRootWithoutAxes)
{
    kinetra::animation::SkeletonNode root;
    // -1 stands for no parent and no axes, and a new node starts out with both.
    EXPECT_EQ(root.m_ParentId, -1);
    EXPECT_EQ(root.m_AxesId, -1);
    EXPECT_EQ(alignof(kinetra::animation::Axes), 16u);
    EXPECT_EQ(alignof(xform), 16u);
}
