/*
 * Checks the skeleton pose functions in three ways: against matrix products made with glm, against
 * each other, and against values worked out by hand on small skeletons. A test builds a skeleton
 * from a parent list, creates poses of its size, fills the local or global one and runs the
 * function under test. Skeletons and nearly all poses come from a blob local to the test; only the
 * poses made on a heap allocator are destroyed explicitly. Many tests fill a pose with a marker
 * value first, so that nodes a function must leave alone can be told from those it writes.
 */
#include <gtest/gtest.h>

#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstring>
#include <vector>

#include "Runtime/AnimationStateMachines/Skeleton/SkeletonPoseOperations.h"
#include "Runtime/AnimationStateMachines/Tests/AnimationTestSupport.h"
#include "Runtime/AnimationStateMachines/Tests/AvatarTestMath.h"

using namespace kinetra;
using namespace kinetra::animation;
using kinetra::math::float4;
using kinetra::math::xform;

namespace
{
// A skeleton of the given parents, node i with ID 100 + i unless IDs are given.
Skeleton* MakeSkeleton(TestBlob& blob, std::vector<int32_t> parents, std::vector<uint32_t> ids = {})
{
    Skeleton* skeleton = blob.New<Skeleton>();
    const uint32_t n = uint32_t(parents.size());
    SkeletonNode* nodes = NewZeroedBlobArray<SkeletonNode>(blob.allocator, n);
    uint32_t* nodeIDs = NewZeroedBlobArray<uint32_t>(blob.allocator, n);
    for (uint32_t i = 0; i < n; ++i)
    {
        nodes[i] = SkeletonNode{parents[i], -1};
        // A list of IDs that is not empty must cover every node, since it is read by node index
        // without a check.
        nodeIDs[i] = ids.empty() ? 100 + i : ids[i];
    }
    skeleton->m_Count = n;
    skeleton->m_Node.Set(nodes);
    skeleton->m_ID.Set(nodeIDs);
    return skeleton;
}

// Scales uniformly by s. The rotation is stored as given, so callers normalize it first.
xform Trs(float4 t, float4 q, float s)
{
    xform x;
    x.t = t;
    x.q = q;
    x.s = float4(s, s, s, 1);
    return x;
}

// With column vectors the scale acts first, then the rotation, then the translation. The glm
// quaternion constructor takes w first, while float4 keeps it last, hence the changed order of
// arguments.
glm::mat4 GlmTrs(const xform& x)
{
    return glm::translate(glm::mat4(1.0f), glm::vec3(x.t.x, x.t.y, x.t.z)) *
           glm::mat4_cast(glm::quat(x.q.w, x.q.x, x.q.y, x.q.z)) *
           glm::scale(glm::mat4(1.0f), glm::vec3(x.s.x, x.s.y, x.s.z));
}

// Compares the three axis columns and the translation with the glm matrix, which is indexed by
// column and then row. Only the rows x, y and z are compared; the fourth lane of each column is
// left out.
void ExpectAffineNear(const AffineX& m, const glm::mat4& expected, float tolerance, const char* what)
{
    const float4* columns[] = {&m.x, &m.y, &m.z, &m.t};
    for (int c = 0; c < 4; ++c)
    {
        for (int r = 0; r < 3; ++r)
            EXPECT_NEAR((&columns[c]->x)[r], expected[c][r], tolerance) << what << " column " << c << " row " << r;
    }
}

// The quaternions are passed on without aligning their signs, although q and -q are the same
// rotation, so a function that flips the sign is not matched up here.
void ExpectXformNear(const xform& a, const xform& b, float tolerance, const char* what)
{
    ExpectFloat4Near(a.t, b.t, tolerance, what);
    ExpectFloat4Near(a.q, b.q, tolerance, what);
    ExpectFloat4Near(a.s, b.s, tolerance, what);
}

// The three-node chain of the composition tests: uniform scales, so that the matrix products
// have the same rotation-scale order.
const xform kChain[3] = {
    Trs(float4(1, 2, 3, 0), UnitQuaternion(0.2f, 0.7f, -0.1f, 0.6f), 1.5f),
    Trs(float4(0, 1, -0.5f, 0), UnitQuaternion(-0.4f, 0.1f, 0.3f, 0.8f), 0.5f),
    Trs(float4(0.25f, 0, 2, 0), UnitQuaternion(0.0f, 0.0f, 0.6f, 0.8f), 2.0f),
};
}  // namespace

// Covers the smallest inputs: one node, no nodes, and a null pose handed to the destroy function.
TEST(SkeletonPoseOperations, CreatedPosesAreIdentityAndOneNodeGlobalCopiesTheRoot)
{
    TestBlob blob;
    Skeleton* one = MakeSkeleton(blob, {-1});
    SkeletonPose* local = CreateSkeletonPose(*one, blob.allocator);
    SkeletonPose* global = CreateSkeletonPose(*one, blob.allocator);
    ASSERT_EQ(local->m_Count, 1u);
    EXPECT_TRUE(local->m_X[0].q == float4(0, 0, 0, 1));
    local->m_X[0] = kChain[0];
    SkeletonPoseComputeGlobal(*one, *local, *global);
    // The bytes are compared, not values within a tolerance: a root has no parent to be multiplied
    // with, so its local transform must arrive unchanged.
    EXPECT_EQ(std::memcmp(&global->m_X[0], &kChain[0], sizeof(xform)), 0);

    SkeletonPoseAffine* affine = CreateSkeletonPoseAffine(*one, blob.allocator);
    EXPECT_TRUE(affine->m_X[0].x == float4(1, 0, 0, 0));
    EXPECT_TRUE(affine->m_X[0].t == float4());

    Skeleton* empty = MakeSkeleton(blob, {});
    SkeletonPose* none = CreateSkeletonPose(*empty, blob.allocator);
    EXPECT_EQ(none->m_Count, 0u);
    // A skeleton without nodes still gives a pose object, but its array link is null, so code has
    // to look at the count before it reads a node.
    EXPECT_TRUE(none->m_X.IsNull());

    // These poses must go back to the allocator that made them. The cast gives the null pointer a
    // pose type, which a bare nullptr would not supply for choosing the function.
    memory::KinetraAllocator heap(kMemAnimation);
    DestroySkeletonPose(CreateSkeletonPose(*one, heap), heap);
    DestroySkeletonPose(CreateSkeletonPoseAffine(*one, heap), heap);
    DestroySkeletonPose(static_cast<SkeletonPose*>(nullptr), heap);
}

// Goes from local to global and back, in both the xform and the affine form, so an error in either
// direction shows against kChain.
TEST(SkeletonPoseOperations, GlobalPoseIsTheProductOfTheChainAndTheLocalChainInvertsIt)
{
    TestBlob blob;
    Skeleton* chain = MakeSkeleton(blob, {-1, 0, 1});
    SkeletonPose* local = CreateSkeletonPose(*chain, blob.allocator);
    SkeletonPose* global = CreateSkeletonPose(*chain, blob.allocator);
    for (int i = 0; i < 3; ++i)
        local->m_X[i] = kChain[i];
    SkeletonPoseComputeGlobal(*chain, *local, *global);
    glm::mat4 expected(1.0f);
    for (int i = 0; i < 3; ++i)
    {
        // The product grows by one node per pass, so each global is checked against all of its
        // ancestors. After the loop it holds the matrix of node 2, which the affine check below
        // uses again.
        expected = expected * GlmTrs(kChain[i]);
        ExpectAffineNear(AffineFromXform(global->m_X[i]), expected, 1e-5f, "global");
    }

    // The affine form composes to the same matrices.
    SkeletonPoseAffine* localAffine = CreateSkeletonPoseAffine(*chain, blob.allocator);
    SkeletonPoseAffine* globalAffine = CreateSkeletonPoseAffine(*chain, blob.allocator);
    SkeletonPoseToAffine(*local, *localAffine);
    SkeletonPoseComputeGlobalAffine(*chain, *localAffine, *globalAffine);
    ExpectAffineNear(globalAffine->m_X[2], expected, 1e-5f, "global affine");

    SkeletonPose* back = CreateSkeletonPose(*chain, blob.allocator);
    // The stop node 0 is part of the recomputed path, which is why all three locals can be
    // compared. As a root, its local equals its global.
    SkeletonPoseComputeLocalChain(*chain, *global, *back, 2, 0);
    for (int i = 0; i < 3; ++i)
        ExpectXformNear(back->m_X[i], kChain[i], 1e-5f, "local from global");
    SkeletonPoseAffine* backAffine = CreateSkeletonPoseAffine(*chain, blob.allocator);
    SkeletonPoseComputeLocalChainAffine(*chain, *globalAffine, *backAffine, 2, 0);
    for (int i = 0; i < 3; ++i)
        ExpectAffineNear(backAffine->m_X[i], GlmTrs(kChain[i]), 1e-5f, "local affine");

    // Rotations only: the chain's global and local rotations, the translations left alone.
    SkeletonPose* rotations = CreateSkeletonPose(*chain, blob.allocator);
    // The output starts as an identity pose, so a translation still at zero shows that only the
    // rotation was written.
    SkeletonPoseComputeGlobalQ(*chain, *local, *rotations, 2, 0);
    ExpectFloat4Near(rotations->m_X[2].q, global->m_X[2].q, 1e-6f, "global rotation");
    EXPECT_TRUE(rotations->m_X[2].t == float4());
    SkeletonPose* localRotations = CreateSkeletonPose(*chain, blob.allocator);
    // The path stops at node 1, which is still recomputed, using the global rotation of node 0.
    // Node 0 itself is not written and keeps the identity rotation it was created with.
    SkeletonPoseComputeLocalQ(*chain, *global, *localRotations, 2, 1);
    ExpectFloat4Near(localRotations->m_X[2].q, kChain[2].q, 1e-5f, "local rotation");
    ExpectFloat4Near(localRotations->m_X[1].q, kChain[1].q, 1e-5f, "local rotation of the stop node");
    EXPECT_TRUE(localRotations->m_X[0].q == float4(0, 0, 0, 1));
}

TEST(SkeletonPoseOperations, ChainsRecomputeOnlyTheirPath)
{
    TestBlob blob;
    // 0 - 1 - 2 - 3 and a side branch 4 under 1.
    Skeleton* skeleton = MakeSkeleton(blob, {-1, 0, 1, 2, 1});
    SkeletonPose* local = CreateSkeletonPose(*skeleton, blob.allocator);
    SkeletonPose* global = CreateSkeletonPose(*skeleton, blob.allocator);
    // Every local moves up by 1 without rotation, so the y of a global is the y of its parent's
    // global plus 1.
    for (int i = 0; i < 5; ++i)
        local->m_X[i].t = float4(0, 1, 0, 0);
    const float4 marker(50, 50, 50, 0);
    for (int i = 0; i < 5; ++i)
        global->m_X[i].t = marker;
    global->m_X[1].t = float4(0, 10, 0, 0);  // taken as it is
    // Only nodes 2 and 3 are recomputed. Node 1 supplies its stored 10, giving 10 + 1 = 11 and 11
    // + 1 = 12; a path walked up to the root would give 3 and 4.
    SkeletonPoseComputeGlobalChain(*skeleton, *local, *global, 3, 2);
    EXPECT_TRUE(global->m_X[0].t == marker);
    EXPECT_TRUE(global->m_X[4].t == marker);
    EXPECT_FLOAT_EQ(global->m_X[2].t.y, 11.0f);
    EXPECT_FLOAT_EQ(global->m_X[3].t.y, 12.0f);

    // With the root as the stop node the whole path is recomputed; with a == b only a.
    SkeletonPoseComputeGlobalChain(*skeleton, *local, *global, 3, 0);
    // Four locals of 1 add up to 4, so neither the marker in the root nor the 10 in node 1 was
    // used.
    EXPECT_FLOAT_EQ(global->m_X[3].t.y, 4.0f);
    EXPECT_TRUE(global->m_X[4].t == marker);
    global->m_X[2].t = marker;
    SkeletonPoseComputeGlobalChain(*skeleton, *local, *global, 3, 3);
    // Node 2 now holds the marker, and node 3 builds on it: 50 + 1 = 51.
    EXPECT_FLOAT_EQ(global->m_X[3].t.y, 51.0f);
    EXPECT_TRUE(global->m_X[2].t == marker);

    // A stop node off the path runs up to the root.
    SkeletonPoseComputeGlobalChain(*skeleton, *local, *global, 3, 4);
    // Node 4 is not an ancestor of node 3, so the walk never meets it and ends at the root. Node 2
    // loses its marker and becomes 1 + 1 + 1 = 3.
    EXPECT_FLOAT_EQ(global->m_X[2].t.y, 3.0f);

    // A node index outside the skeleton does nothing.
    SkeletonPoseComputeGlobalChain(*skeleton, *local, *global, 7, 0);
    SkeletonPoseComputeLocalChain(*skeleton, *global, *local, -1, 0);
}

// Short paths are gathered once and long ones walked again for each step: both must give the
// globals of the whole-pose computation bit for bit, from any stop node on the path.
TEST(SkeletonPoseOperations, ShortAndLongChainsGiveTheWholePoseGlobals)
{
    TestBlob blob;
    // The chain lengths include one short and one long case and three neighbouring counts around
    // 32.
    for (const int nodes : {5, 31, 32, 33, 70})
    {
        std::vector<int32_t> parents;
        // Each node hangs under the one before it, and node 0 gets -1, so the path from the last
        // node holds the whole skeleton.
        for (int i = 0; i < nodes; ++i)
            parents.push_back(i - 1);
        Skeleton* skeleton = MakeSkeleton(blob, parents);
        SkeletonPose* local = CreateSkeletonPose(*skeleton, blob.allocator);
        SkeletonPose* whole = CreateSkeletonPose(*skeleton, blob.allocator);
        SkeletonPose* chain = CreateSkeletonPose(*skeleton, blob.allocator);
        for (int i = 0; i < nodes; ++i)
        {
            // The remainders by 3, 5, 4 and 2 give neighbouring nodes different locals, so a step
            // that takes the wrong node changes the result. The scale need not be uniform here,
            // because the results are compared with the whole-pose function and not with matrix
            // products.
            local->m_X[i].t = float4(0.1f * float(i % 3), 1.0f, 0.2f, 0);
            local->m_X[i].q = UnitQuaternion(0.05f * float(i % 5), 0.1f, -0.03f * float(i % 4), 1);
            local->m_X[i].s = float4(1.0f + 0.01f * float(i % 2), 1, 1, 0);
        }
        SkeletonPoseComputeGlobal(*skeleton, *local, *whole);
        const int32_t last = nodes - 1;
        // With 70 nodes the stops are 0, 34 and 69, which recompute 70, 36 and 1 nodes.
        for (const int32_t stop : {0, last / 2, last})
        {
            // Nodes before the stop keep their correct globals, since the stop node reads its
            // parent from there. From the stop on, the translations are spoiled, so a node that is
            // skipped fails the byte comparison.
            SkeletonPoseCopy(*whole, *chain);
            for (int32_t i = stop; i <= last; ++i)
                chain->m_X[uint32_t(i)].t = float4(50, 50, 50, 0);
            SkeletonPoseComputeGlobalChain(*skeleton, *local, *chain, last, stop);
            EXPECT_EQ(std::memcmp(chain->m_X.Get(), whole->m_X.Get(), sizeof(xform) * size_t(nodes)), 0)
                << nodes << " nodes, stop " << stop;
        }
    }
}

TEST(SkeletonPoseOperations, ParentOfAnswersOnlyForTheDirectParentBeforeTheNode)
{
    TestBlob blob;
    // 0 - 1 - 2, and node 3 naming node 4 (which does not come before it) as its parent.
    Skeleton* skeleton = MakeSkeleton(blob, {-1, 0, 1, 4, 0});
    // The pair 4, 3 matches the stored parent but is refused because 4 comes after 3. The pair -1,
    // 0 matches the root's entry, yet -1 is no node. The children 5 and -1 lie outside the
    // skeleton.
    const struct
    {
        int32_t parent, child;
        bool expected;
    } cases[] = {{0, 1, true}, {1, 2, true}, {0, 2, false}, {2, 1, false}, {4, 3, false},
                 {-1, 0, false}, {0, 5, false}, {0, -1, false}, {0, 4, true}};
    for (const auto& c : cases)
        EXPECT_EQ(SkeletonIsParentOf(*skeleton, c.parent, c.child), c.expected) << c.parent << " " << c.child;
}

TEST(SkeletonPoseOperations, ANearlySingularAffineParentInvertsAsIdentity)
{
    TestBlob blob;
    Skeleton* pair = MakeSkeleton(blob, {-1, 0});
    SkeletonPoseAffine* global = CreateSkeletonPoseAffine(*pair, blob.allocator);
    SkeletonPoseAffine* local = CreateSkeletonPoseAffine(*pair, blob.allocator);
    AffineX& parent = global->m_X[0];
    parent.x = float4(5e-7f, 0, 0, 0);  // determinant 5e-7
    parent.t = float4(1, 2, 3, 0);
    AffineX& child = global->m_X[1];
    // The child's columns all differ, in axis and in length, so a swapped or changed column is
    // noticed.
    child.x = float4(0, 2, 0, 0);
    child.y = float4(-3, 0, 0, 0);
    child.z = float4(0, 0, 4, 0);
    child.t = float4(4, 4, 4, 0);
    SkeletonPoseComputeLocalChainAffine(*pair, *global, *local, 1, 1);
    EXPECT_TRUE(local->m_X[1].x == child.x);
    EXPECT_TRUE(local->m_X[1].y == child.y);
    EXPECT_TRUE(local->m_X[1].z == child.z);
    // Only the linear part of the parent is replaced by the identity. Its translation is still
    // taken off: 4 - 1, 4 - 2 and 4 - 3 give 3, 2 and 1.
    EXPECT_TRUE(local->m_X[1].t == float4(3, 2, 1, 0));

    // Just above the limit the true inverse is used.
    parent.x = float4(2e-6f, 0, 0, 0);
    SkeletonPoseComputeLocalChainAffine(*pair, *global, *local, 1, 1);
    // The expected value is 1.5 million, where neighbouring floats are 0.125 apart, so a tolerance
    // of 1 is only a few rounding steps.
    EXPECT_NEAR(local->m_X[1].t.x, 3.0f / 2e-6f, 1.0f);
}

TEST(SkeletonPoseOperations, CopiesScattersAndNodeMaps)
{
    TestBlob blob;
    Skeleton* ten = MakeSkeleton(blob, {-1, 0, 1, 2, 3, 4, 5, 6, 7, 8});
    Skeleton* seven = MakeSkeleton(blob, {-1, 0, 1, 2, 3, 4, 5});
    SkeletonPose* large = CreateSkeletonPose(*ten, blob.allocator);
    SkeletonPose* small = CreateSkeletonPose(*seven, blob.allocator);
    for (uint32_t i = 0; i < 10; ++i)
        large->m_X[i].t = float4(float(i), 0, 0, 0);
    // Ten nodes are copied into a pose of seven: the copy has to end at the smaller count.
    SkeletonPoseCopy(*large, *small);
    for (uint32_t i = 0; i < 7; ++i)
        EXPECT_EQ(small->m_X[i].t.x, float(i));

    // Entries that are -1 or past the destination are skipped.
    const int32_t map[] = {6, -1, 0, 7, 1000, 3};
    // An entry gives the destination of the source node at that position: source 0 goes to node 6,
    // source 2 to node 0 and source 5 to node 3. The entries -1, 7 and 1000 name no node of the
    // seven.
    SkeletonPose* scattered = CreateSkeletonPose(*seven, blob.allocator);
    SkeletonPoseScatter(*large, *scattered, 6, map);
    EXPECT_EQ(scattered->m_X[6].t.x, 0.0f);
    EXPECT_EQ(scattered->m_X[0].t.x, 2.0f);
    EXPECT_EQ(scattered->m_X[3].t.x, 5.0f);
    // No entry names node 1, so it keeps the translation it was created with.
    EXPECT_EQ(scattered->m_X[1].t.x, 0.0f);
    SkeletonPoseAffine* affine = CreateSkeletonPoseAffine(*seven, blob.allocator);
    SkeletonPoseScatterToAffine(*large, *affine, 6, map);
    EXPECT_TRUE(affine->m_X[3].t == float4(5, 0, 0, 0));

    Skeleton* a = MakeSkeleton(blob, {-1, 0, 0, 0}, {7, 8, 9, 8});
    Skeleton* b = MakeSkeleton(blob, {-1, 0, 0}, {9, 8, 1});
    // ID 8 occurs at nodes 1 and 3 of this skeleton, and the search returns the first.
    EXPECT_EQ(SkeletonFindNode(*a, 8), 1);
    EXPECT_EQ(SkeletonFindNode(*a, 1), -1);
    int32_t forward[4];
    // The map has one entry per node of a, so the array must be as long as a. ID 7 is missing from
    // b and gives -1, 9 is node 0 of b, and both 8s lead to node 1.
    SkeletonBuildIndexMap(*a, *b, forward);
    EXPECT_EQ(std::vector<int32_t>(forward, forward + 4), (std::vector<int32_t>{-1, 1, 0, 1}));
    int32_t reverse[3];
    // The reverse map has one entry per node of b. Its last node, ID 1, is reached from no node of
    // a and stays -1.
    SkeletonBuildReverseIndexMap(forward, *a, *b, reverse);
    // Nodes 1 and 3 of a both map to node 1 of b: the later one is kept.
    EXPECT_EQ(std::vector<int32_t>(reverse, reverse + 3), (std::vector<int32_t>{2, 3, -1}));
}

TEST(SkeletonPoseOperations, DamagedSkeletonsStayInsideTheirPoses)
{
    TestBlob blob;
    // Node 2 names itself and node 3 a later node as parent; both are taken as roots.
    Skeleton* damaged = MakeSkeleton(blob, {-1, 0, 2, 4, 1});
    Skeleton* three = MakeSkeleton(blob, {-1, 0, 1});
    SkeletonPose* local = CreateSkeletonPose(*damaged, blob.allocator);
    // This pose has three nodes while the skeleton has five, so the computations below must also
    // keep to the size of the pose.
    SkeletonPose* global = CreateSkeletonPose(*three, blob.allocator);
    for (int i = 0; i < 5; ++i)
        local->m_X[i].t = float4(0, 1, 0, 0);
    SkeletonPoseComputeGlobal(*damaged, *local, *global);
    // Node 1 adds its parent's 1 to its own and gets 2. Node 2 counts as a root, so its global is
    // just its local 1.
    EXPECT_FLOAT_EQ(global->m_X[1].t.y, 2.0f);
    EXPECT_FLOAT_EQ(global->m_X[2].t.y, 1.0f);
    SkeletonPoseComputeGlobalChain(*damaged, *local, *global, 4, 0);
    SkeletonPoseComputeLocalChain(*damaged, *global, *local, 4, 0);
    SkeletonPose* wide = CreateSkeletonPose(*damaged, blob.allocator);
    // This pose has room for all five nodes, so node 3 can be checked. Its parent 4 comes later,
    // which makes it a root: the walk ends at once and the result is its own local 1.
    SkeletonPoseComputeGlobalChain(*damaged, *local, *wide, 3, 0);
    EXPECT_FLOAT_EQ(wide->m_X[3].t.y, 1.0f);
}
