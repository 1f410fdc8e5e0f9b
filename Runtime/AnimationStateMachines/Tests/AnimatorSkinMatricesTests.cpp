/*
 * Checks how skin matrices are computed from an animator's pose. By default, each result is the
 * inverse of the root without its scale, times the bone's world matrix, times the bind pose if
 * there is one; raw mode gives the pose matrix itself. A double stands in for the pose source and
 * counts acquires and releases, which have to balance. Expected values are built with glm in
 * double precision and compared within a tolerance.
 */
#include <gtest/gtest.h>

#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include <cmath>
#include <vector>

#include "Runtime/AnimationStateMachines/Skinning/AnimatorSkinMatrices.h"
#include "Runtime/AnimationStateMachines/Tests/AnimationTestSupport.h"
#include "Runtime/ObjectModel/Object.h"
#include "Tests/Support/LogCapture.h"

using namespace kinetra;
using namespace kinetra::animation;
using kinetra::math::float4;

namespace
{
// Hands out a fixed pose (or none) and counts what comes back.
class PoseSourceDouble : public AnimatorPoseSource
{
public:
    // Null makes the source answer that it has no pose.
    const SkeletonPoseAffine* pose = nullptr;
    int acquired = 0;
    int released = 0;
    const SkeletonPoseAffine* AcquirePose(Object&) override
    {
        ++acquired;
        return pose;
    }
    void ReleasePose(Object&, const SkeletonPoseAffine* returned) override
    {
        // The pose must not be exchanged between acquire and release. A null pose is returned like
        // any other.
        EXPECT_EQ(returned, pose);
        ++released;
    }
};

// Keeps the upper three rows of each column and sets the fourth component to zero, for the
// translation too.
AffineX Affine(const glm::dmat4& m)
{
    AffineX a;
    float4* columns[] = {&a.x, &a.y, &a.z, &a.t};
    for (int c = 0; c < 4; ++c)
        *columns[c] = float4(float(m[c][0]), float(m[c][1]), float(m[c][2]), 0.0f);
    return a;
}

// glm indexes column first while Get takes the row first, so the indices trade places.
glm::dmat4 Glm(const Matrix4x4f& m)
{
    glm::dmat4 g;
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r)
            g[c][r] = m.Get(r, c);
    return g;
}

// A tolerance of 0.0 asks for exact equality.
void ExpectMatrixNear(const Matrix4x4f& actual, const glm::dmat4& expected, double tolerance, const char* what)
{
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r)
            EXPECT_NEAR(actual.Get(r, c), expected[c][r], tolerance) << what << " row " << r << " column " << c;
}

// A pose of the given world matrices, and a task over all of its nodes.
struct SkinFixture
{
    TestBlob blob;
    PoseSourceDouble source;
    // Not a real Object, so nothing may dereference it; the double ignores it.
    Object* animator = reinterpret_cast<Object*>(&blob);  // only passed through to the source
    std::vector<int32_t> indices;
    std::vector<Matrix4x4f> bindPoses;
    std::vector<Matrix4x4f> out;
    SkinMatricesTask task;

    explicit SkinFixture(const std::vector<glm::dmat4>& world)
    {
        auto* pose = blob.New<SkeletonPoseAffine>();
        auto* matrices = static_cast<AffineX*>(blob.allocator.Allocate(sizeof(AffineX) * world.size(), 16));
        for (size_t i = 0; i < world.size(); ++i)
            new (&matrices[i]) AffineX(Affine(world[i]));
        pose->m_Count = uint32_t(world.size());
        pose->m_X.Set(matrices);
        source.pose = pose;
        // Bone i reads node i until a test replaces the indices.
        for (size_t i = 0; i < world.size(); ++i)
            indices.push_back(int32_t(i));
        Bones(int32_t(world.size()));
    }
    // The task holds raw pointers into the vectors, so call this again after changing indices or
    // bindPoses: an assignment may move their storage. An empty bindPoses becomes null, which
    // means no bind poses.
    void Bones(int32_t count)
    {
        out.assign(size_t(count), Matrix4x4f());
        for (Matrix4x4f& m : out)
            m.Get(0, 0) = 42.0f;  // a mark that a written matrix loses
        task.animator = animator;
        task.skeletonIndices = indices.data();
        task.boneCount = count;
        task.outMatrices = out.data();
        task.bindPoses = bindPoses.empty() ? nullptr : bindPoses.data();
    }
};

const glm::dmat4 kIdentity(1.0);
}  // namespace

// A root scaled to zero has no axes to invert, so the result falls back to identity axes and the
// negated translation.
TEST(AnimatorSkinMatrices, DegenerateRootKeepsOnlyItsTranslation)
{
    const glm::dmat4 flat = glm::translate(kIdentity, glm::dvec3(1, 2, 3)) * glm::scale(kIdentity, glm::dvec3(0, 0, 0));
    const AffineX inverse = InverseRigidRoot(Affine(flat));
    EXPECT_EQ(inverse.x, float4(1, 0, 0, 0));
    EXPECT_EQ(inverse.y, float4(0, 1, 0, 0));
    EXPECT_EQ(inverse.z, float4(0, 0, 1, 0));
    EXPECT_EQ(inverse.t, float4(-1, -2, -3, 0));
}

TEST(AnimatorSkinMatrices, UniformlyScaledRootIsInvertedWithoutItsScale)
{
    const glm::dmat4 root = glm::translate(kIdentity, glm::dvec3(4, -1, 2)) *
                            glm::rotate(kIdentity, 0.7, glm::normalize(glm::dvec3(1, 2, 0.5))) *
                            glm::scale(kIdentity, glm::dvec3(2, 2, 2));
    const glm::dmat4 bone = root * glm::translate(kIdentity, glm::dvec3(0, 1, 0)) *
                            glm::rotate(kIdentity, 0.3, glm::dvec3(0, 0, 1));
    // Both nodes carry the root's scale of 2, which must remain in the results because only the
    // rigid part is inverted. The root's own matrix therefore comes out as a uniform scale of 2
    // and not as the identity.
    SkinFixture fixture({root, bone});
    fixture.bindPoses = {Matrix4x4f(), Matrix4x4f()};
    fixture.bindPoses[1].Get(0, 3) = 0.5f;  // a bind pose moved along x
    // The constructor set up the task without bind poses; this call hands it the new ones.
    fixture.Bones(2);
    EXPECT_TRUE(ComputeSkinMatricesFromAnimator(fixture.task, fixture.source));
    // Scaling by 0.5 cancels the root's 2 and leaves its rotation and translation to invert.
    const glm::dmat4 rigid = glm::inverse(root * glm::scale(kIdentity, glm::dvec3(0.5, 0.5, 0.5)));
    ExpectMatrixNear(fixture.out[0], rigid * root, 1e-4, "root");
    ExpectMatrixNear(fixture.out[1], rigid * bone * Glm(fixture.bindPoses[1]), 1e-4, "bone with bind pose");
    EXPECT_EQ(fixture.source.released, fixture.source.acquired);
}

TEST(AnimatorSkinMatrices, RawCopiesThePoseAndIgnoresTheRoot)
{
    const glm::dmat4 root = glm::translate(kIdentity, glm::dvec3(4, -1, 2)) * glm::scale(kIdentity, glm::dvec3(3, 3, 3));
    const glm::dmat4 bone = glm::rotate(kIdentity, 0.4, glm::dvec3(0, 1, 0));
    SkinFixture fixture({root, bone});
    // The bone does not depend on the root here, so multiplying by an inverse root would show in
    // both results.
    fixture.task.raw = true;
    ComputeSkinMatricesFromAnimator(fixture.task, fixture.source);
    ExpectMatrixNear(fixture.out[0], root, 1e-5, "root");
    ExpectMatrixNear(fixture.out[1], bone, 1e-5, "bone");
}

TEST(AnimatorSkinMatrices, BoneOutsideThePoseGetsTheIdentityAndNoBonesWriteNothing)
{
    SkinFixture fixture({kIdentity, glm::translate(kIdentity, glm::dvec3(1, 0, 0))});
    // The pose has nodes 0 and 1: index 1 is valid, 2 is the first one past the end and -3 is
    // negative.
    fixture.indices = {1, 2, -3};
    fixture.Bones(3);
    ComputeSkinMatricesFromAnimator(fixture.task, fixture.source);
    ExpectMatrixNear(fixture.out[0], glm::translate(kIdentity, glm::dvec3(1, 0, 0)), 1e-6, "in the pose");
    ExpectMatrixNear(fixture.out[1], kIdentity, 0.0, "past the pose");
    ExpectMatrixNear(fixture.out[2], kIdentity, 0.0, "negative");

    SkinFixture none({kIdentity});
    none.Bones(0);
    std::vector<Matrix4x4f> untouched(1);
    untouched[0].Get(0, 0) = 42.0f;
    // With no bones the fixture's own output is empty, so a marked matrix takes its place to
    // reveal a stray write.
    none.task.outMatrices = untouched.data();
    EXPECT_FALSE(ComputeSkinMatricesFromAnimator(none.task, none.source));
    EXPECT_EQ(untouched[0].Get(0, 0), 42.0f);
    EXPECT_EQ(none.source.released, none.source.acquired);
}

TEST(AnimatorSkinMatrices, NoPoseLogsAndGivesIdentities)
{
    SkinFixture fixture({kIdentity, kIdentity});
    fixture.source.pose = nullptr;
    LogCapture log;
    EXPECT_FALSE(ComputeSkinMatricesFromAnimator(fixture.task, fixture.source));
    EXPECT_TRUE(log.Contains("no animated pose. thread failure.", kLogTypeError));
    for (const Matrix4x4f& m : fixture.out)
        ExpectMatrixNear(m, kIdentity, 0.0, "identity");
    // The release is owed for each acquire, even one that returned null.
    EXPECT_EQ(fixture.source.released, 1);
}
