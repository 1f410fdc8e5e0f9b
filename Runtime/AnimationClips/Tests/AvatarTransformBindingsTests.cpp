/*
 * Checks how skeleton nodes find their scene transforms by the hash of their path, and how a pose
 * is written back through that match. The fixture makes a small transform tree and an avatar
 * record by hand; a test then binds in one of two ways, node by node or by exposed children, and
 * looks at the result. The avatar and its arrays live in the blob allocator and are not freed one
 * by one, so a test may build a second avatar and drop the first. The bindings come from the other
 * allocator and are released before the transforms they refer to.
 */
#include <gtest/gtest.h>

#include <vector>

#include "Runtime/AnimationClips/Animator/AvatarTransformBindings.h"
#include "Runtime/AnimationStateMachines/Avatar/AvatarConstant.h"
#include "Runtime/AnimationStateMachines/Blob/BlobAllocation.h"
#include "Runtime/AnimationStateMachines/Skeleton/SkeletonPoseOperations.h"
#include "Runtime/AnimationStateMachines/Blob/ChainedAllocator.h"
#include "Runtime/AnimationStateMachines/Values/AnimationNameHash.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/SceneGraph/AddComponent.h"
#include "Runtime/SceneGraph/DestroyObject.h"
#include "Runtime/SceneGraph/Transform.h"

using namespace kinetra::animation;

namespace
{
// Nodes: 0 the animator's own transform, 1 "Hips", 2 "Hips/Spine", 3 "Hips/Spine/Head",
// 4 "Prop". The human lists the head only, so the head and its ancestors are required and
// the prop is not.
class AvatarTransformBindingsTest : public ::testing::Test
{
protected:
    AvatarTransformBindingsTest()
    {
        m_Root = NewObject("Root", nullptr);
        m_Hips = NewObject("Hips", m_Root);
        // Same name and parent as m_Hips, so both have the path "Hips" and the same hash. It is
        // parented second, and the tests rely on that order to tell which of the two is found
        // first.
        m_SecondHips = NewObject("Hips", m_Root);
        m_Spine = NewObject("Spine", m_Hips);
        m_Head = NewObject("Head", m_Spine);
        m_Prop = NewObject("Prop", m_Root);
        // A position other than zero lets a test tell a pose filled from the scene from one left
        // at its defaults.
        m_Spine->SetLocalPosition(Vector3f(0.0f, 1.0f, 0.0f));
        // Parents are indices into the same list, with -1 for the root: head 3 climbs through 2
        // and 1 to 0, while prop 4 hangs directly from 0.
        BuildAvatar({0, ComputeCRC32("Hips"), ComputeCRC32("Hips/Spine"), ComputeCRC32("Hips/Spine/Head"),
                     ComputeCRC32("Prop")},
                    {-1, 0, 1, 2, 0}, {3});
    }
    ~AvatarTransformBindingsTest() override
    {
        DestroyAvatarTransformBindings(m_Bindings, m_Allocator);
        DestroyObjectImmediate(m_Root->GetGameObject(), true);
    }

    Transform* NewObject(const char* name, Transform* parent)
    {
        Transform* transform = GetTransformOf(*CreateGameObjectWithTransform(name));
        if (parent != nullptr)
            transform->SetParent(parent, kTransformKeepLocalValues);
        return transform;
    }

    // An avatar record made by hand: a skeleton and the human's list of skeleton nodes.
    void BuildAvatar(const std::vector<uint32_t>& ids, const std::vector<int32_t>& parents,
                     const std::vector<int32_t>& humanNodes)
    {
        Skeleton* skeleton = kinetra::NewBlobRecord<Skeleton>(m_Blob);
        auto* nodes = kinetra::NewZeroedBlobArray<SkeletonNode>(m_Blob, uint32_t(ids.size()));
        auto* nodeIDs = kinetra::NewZeroedBlobArray<uint32_t>(m_Blob, uint32_t(ids.size()));
        // Both lists are indexed by the length of ids, so parents needs at least as many entries.
        for (size_t i = 0; i < ids.size(); ++i)
        {
            nodes[i].m_ParentId = parents[i];
            nodeIDs[i] = ids[i];
        }
        skeleton->m_Count = uint32_t(ids.size());
        skeleton->m_Node.Set(nodes);
        skeleton->m_ID.Set(nodeIDs);
        auto* human = kinetra::NewZeroedBlobArray<int32_t>(m_Blob, uint32_t(humanNodes.size()));
        for (size_t i = 0; i < humanNodes.size(); ++i)
            human[i] = humanNodes[i];
        // A fresh record on each call, so names set earlier are lost: SetSkeletonNames has to come
        // after the last BuildAvatar.
        m_Avatar = kinetra::NewBlobRecord<AvatarConstant>(m_Blob);
        m_Avatar->m_AvatarSkeleton.Set(skeleton);
        m_Avatar->m_HumanSkeletonIndexCount = uint32_t(humanNodes.size());
        m_Avatar->m_HumanSkeletonIndexArray.Set(human);
    }

    // The position of a hash in this list is what the exposed bindings report as skeletonIndex. It
    // is separate from the node order given to BuildAvatar and may differ from it.
    void SetSkeletonNames(const std::vector<uint32_t>& names)
    {
        auto* ids = kinetra::NewZeroedBlobArray<uint32_t>(m_Blob, uint32_t(names.size()));
        for (size_t i = 0; i < names.size(); ++i)
            ids[i] = names[i];
        m_Avatar->m_SkeletonNameIDCount = uint32_t(names.size());
        m_Avatar->m_SkeletonNameIDArray.Set(ids);
    }

    // Meant to be called once per test: the destructor releases just the bindings that m_Bindings
    // holds at the end.
    void Bind()
    {
        m_Bindings = BindAvatarTransforms(*m_Root, *m_Avatar, m_Allocator);
        ASSERT_NE(m_Bindings, nullptr);
    }

    kinetra::memory::ChainedAllocator m_Blob{4096};
    kinetra::memory::KinetraAllocator m_Allocator{kMemAnimation};
    // Points into m_Blob, which owns the record; it is replaced, not deleted, when a test builds
    // another avatar.
    AvatarConstant* m_Avatar = nullptr;
    AvatarTransformBindings* m_Bindings = nullptr;
    Transform* m_Root = nullptr;
    Transform* m_Hips = nullptr;
    Transform* m_SecondHips = nullptr;
    Transform* m_Spine = nullptr;
    Transform* m_Head = nullptr;
    Transform* m_Prop = nullptr;
};

TEST_F(AvatarTransformBindingsTest, RequiredNodesAndTheirAncestorsBindToTheFirstTransformOfTheirPath)
{
    Bind();
    ASSERT_EQ(m_Bindings->nodeCount, 5u);
    EXPECT_EQ(m_Bindings->nodes[0], m_Root);
    EXPECT_EQ(m_Bindings->nodes[1], m_Hips) << "the first in walk order";
    EXPECT_EQ(m_Bindings->nodes[2], m_Spine);
    EXPECT_EQ(m_Bindings->nodes[3], m_Head);
    EXPECT_EQ(m_Bindings->nodes[4], nullptr) << "not needed by the human";
    EXPECT_EQ(m_Bindings->channelFlag, 3u);
    ASSERT_NE(m_Bindings->pose, nullptr);
    EXPECT_EQ(m_Bindings->pose->m_X[2].t.y, 1.0f) << "the pose starts from the scene";
}

TEST_F(AvatarTransformBindingsTest, WithoutHumanNodesNothingIsBound)
{
    // Node 1 has a matching transform in the scene, so its null entry shows that the human list,
    // not the path alone, decides what gets bound.
    BuildAvatar({0, ComputeCRC32("Hips")}, {-1, 0}, {});
    Bind();
    EXPECT_EQ(m_Bindings->nodes[0], nullptr);
    EXPECT_EQ(m_Bindings->nodes[1], nullptr);
    EXPECT_EQ(m_Bindings->channelFlag, 0u);
}

TEST_F(AvatarTransformBindingsTest, DamagedNodeListsBindOnlyWhatTheyCanReach)
{
    // A human index past the skeleton and a parent link that points at itself.
    BuildAvatar({0, ComputeCRC32("Hips")}, {-1, 1}, {7, 1});
    // Index 7 is past the two nodes and must be skipped. Index 1 is bound, but its parent is 1
    // again, so the climb has to end there instead of looping, and node 0 is never reached.
    Bind();
    EXPECT_EQ(m_Bindings->nodes[1], m_Hips);
    EXPECT_EQ(m_Bindings->nodes[0], nullptr) << "the climb stops at the bad link";
}

TEST_F(AvatarTransformBindingsTest, ADestroyedTransformLeavesItsNodeAndIsNotWritten)
{
    Bind();
    // Nothing tells the bindings about this by hand: destroying the object must itself clear the
    // entry of node 3, or the write below would follow a dangling pointer.
    DestroyObjectImmediate(m_Head->GetGameObject(), true);
    m_Head = nullptr;
    EXPECT_EQ(m_Bindings->nodes[3], nullptr);
    SkeletonPose* pose = m_Bindings->pose;
    for (uint32_t i = 0; i < pose->m_Count; ++i)
        pose->m_X[i].t = kinetra::math::float4(5.0f, 0.0f, 0.0f, 0.0f);
    // From node 3 on there are just null entries, the destroyed head and the unbound prop, so the
    // call has to pass over both. The spine, node 2, would show x = 5 if the start index were
    // ignored.
    WriteSkeletonPoseToTransforms(*m_Bindings, *pose, 3);
    EXPECT_EQ(m_Spine->GetLocalPosition().x, 0.0f) << "nodes before the first are left";
}

TEST_F(AvatarTransformBindingsTest, WritingThePoseStoresPositionsAndNormalisedRotationsFromTheFirstNode)
{
    Bind();
    SkeletonPose* pose = m_Bindings->pose;
    pose->m_X[1].t = kinetra::math::float4(9.0f, 0.0f, 0.0f, 0.0f);
    pose->m_X[2].t = kinetra::math::float4(2.0f, 3.0f, 4.0f, 0.0f);
    // The length of (0, 0, 2, 2) is the square root of 8, about 2.828, so z and w become 2 / 2.828
    // = 0.7071 once normalised.
    pose->m_X[2].q = kinetra::math::float4(0.0f, 0.0f, 2.0f, 2.0f);
    // Starting at node 2 leaves the 9 given to node 1 unused, which is why the hips are expected
    // to stay at 0.
    WriteSkeletonPoseToTransforms(*m_Bindings, *pose, 2);
    Transform::FlushPendingChanges(*m_Root);
    EXPECT_EQ(m_Hips->GetLocalPosition().x, 0.0f);
    EXPECT_EQ(m_Spine->GetLocalPosition().z, 4.0f);
    EXPECT_NEAR(m_Spine->GetLocalRotation().z, 0.70710677f, 1e-6f);
    EXPECT_NEAR(m_Spine->GetLocalRotation().w, 0.70710677f, 1e-6f);
}
// The optimised case keeps the direct children named in the avatar's skeleton names.
TEST_F(AvatarTransformBindingsTest, ExposedTransformsAreTheDirectChildrenWithASkeletonName)
{
    // The prop is at index 3 here but is node 4 of the skeleton, so the check on its skeletonIndex
    // proves that the name list is the one searched.
    SetSkeletonNames({0, ComputeCRC32("Hips"), ComputeCRC32("Hips/Spine"), ComputeCRC32("Prop")});
    m_Bindings = BindExposedTransforms(*m_Root, *m_Avatar, m_Allocator);
    ASSERT_NE(m_Bindings, nullptr);
    ASSERT_EQ(m_Bindings->exposedCount, 3u) << "both children named Hips and the prop; the spine is deeper";
    EXPECT_EQ(m_Bindings->exposed[0].transform, m_Hips);
    EXPECT_EQ(m_Bindings->exposed[0].skeletonIndex, 1);
    EXPECT_EQ(m_Bindings->exposed[0].poseIndex, 1);
    EXPECT_EQ(m_Bindings->exposed[1].transform, m_SecondHips);
    EXPECT_EQ(m_Bindings->exposed[2].transform, m_Prop);
    EXPECT_EQ(m_Bindings->exposed[2].skeletonIndex, 3);
    EXPECT_EQ(m_Bindings->nodeCount, 0u) << "no node is bound in the optimised case";

    DestroyObjectImmediate(m_Prop->GetGameObject(), true);
    m_Prop = nullptr;
    // The entry keeps its place in the array and loses just its transform, so code that walks the
    // exposed entries must expect null.
    EXPECT_EQ(m_Bindings->exposed[2].transform, nullptr);
}

TEST_F(AvatarTransformBindingsTest, AnAvatarWithoutNamesExposesNothing)
{
    // The fixture's avatar has nodes but was never given names; the result is an empty record, not
    // a null one.
    m_Bindings = BindExposedTransforms(*m_Root, *m_Avatar, m_Allocator);
    ASSERT_NE(m_Bindings, nullptr);
    EXPECT_EQ(m_Bindings->exposedCount, 0u);
}
}  // namespace
