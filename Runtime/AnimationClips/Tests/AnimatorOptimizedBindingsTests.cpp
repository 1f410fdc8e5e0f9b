/*
 * Checks binding for an optimised animator, where transform values go to a skeleton pose instead
 * of to scene transforms. The fixture builds an avatar in a blob next to a scene that holds only
 * part of its nodes. Bind first finds the exposed transforms and then binds the curve values
 * against the avatar's default pose, replacing what an earlier call produced. The tests then read
 * the resulting node map, defaults, float targets and scale flags. Floats still reach scene
 * components, so those are checked by writing them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "Runtime/AnimationClips/Animator/AnimatorGenericBindings.h"
#include "Runtime/AnimationClips/Animator/AvatarTransformBindings.h"
#include "Runtime/AnimationClips/Bindings/AnimationSetBindings.h"
#include "Runtime/AnimationClips/Tests/BindingTestComponents.h"
#include "Runtime/AnimationStateMachines/Avatar/AnimationSet.h"
#include "Runtime/AnimationStateMachines/Avatar/AvatarConstant.h"
#include "Runtime/AnimationStateMachines/Blob/BlobAllocation.h"
#include "Runtime/AnimationStateMachines/Blob/ChainedAllocator.h"
#include "Runtime/AnimationStateMachines/Values/AnimationNameHash.h"
#include "Runtime/AnimationStateMachines/Values/ValueArrayConstant.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/SceneGraph/AddComponent.h"
#include "Runtime/SceneGraph/DestroyObject.h"
#include "Runtime/SceneGraph/Transform.h"

using namespace kinetra::animation;
using kinetra::math::float4;

namespace
{
// Binding kinds of the transform pairs. An Euler binding takes three angles from the constants,
// but its value is declared as a quaternion, so it is converted before it can be compared with the
// pose.
constexpr uint32_t kPositionBinding = 1;
constexpr uint32_t kScaleBinding = 3;
constexpr uint32_t kEulerBinding = 4;

// An optimised animator over an avatar of four nodes: 0 the animator itself, 1 "Hips",
// 2 "Hips/Spine", 3 "Prop"; the scene keeps only the direct children "Hips" and "Prop" (and a
// "Loose" child that is no node), each with a depth behaviour. The default pose puts the hips
// at (0, 1, 0), turns the spine 90 degrees about z and scales the prop by 2; the scene's own
// values differ, so every default read from the pose shows.
class AnimatorOptimizedBindingsTest : public ::testing::Test
{
protected:
    AnimatorOptimizedBindingsTest()
    {
        m_Root = NewObject("Root", nullptr);
        m_Hips = NewObject("Hips", m_Root);
        m_Prop = NewObject("Prop", m_Root);
        m_Loose = NewObject("Loose", m_Root);
        // The pose places this node at (0, 1, 0), so a default of 5 would mean that the scene had
        // been read instead.
        m_Hips->SetLocalPosition(Vector3f(5.0f, 5.0f, 5.0f));
        m_PropDepth = AddDepth(*m_Prop, 3.0f);
        m_LooseDepth = AddDepth(*m_Loose, 4.0f);
        BuildAvatar();
    }
    ~AnimatorOptimizedBindingsTest() override
    {
        // The bindings were made from the exposed transforms, so they are released before them.
        // The avatar's blob is a member and outlives this whole body.
        DestroyAnimatorGenericBindings(m_Bindings, m_Allocator);
        DestroyAvatarTransformBindings(m_Exposed, m_Allocator);
        DestroyValueArrayConstant(m_Set.m_ValueConstant, m_Allocator);
        DestroyObjectImmediate(m_Root->GetGameObject(), true);
    }

    Transform* NewObject(const char* name, Transform* parent)
    {
        Transform* transform = GetTransformOf(*CreateGameObjectWithTransform(name));
        if (parent != nullptr)
            transform->SetParent(parent, kTransformKeepLocalValues);
        return transform;
    }

    DepthBehaviourStandIn* AddDepth(Transform& transform, float depth)
    {
        std::string error;
        auto* behaviour = static_cast<DepthBehaviourStandIn*>(
            AddComponent(*transform.GetGameObject(), DepthBehaviourStandIn::kClassID, &error));
        behaviour->m_Depth = depth;
        return behaviour;
    }

    void BuildAvatar()
    {
        const uint32_t ids[] = {0, ComputeCRC32("Hips"), ComputeCRC32("Hips/Spine"), ComputeCRC32("Prop")};
        // Each parent comes before its children: the spine hangs from node 1, the hips and the
        // prop from the root.
        const int32_t parents[] = {-1, 0, 1, 0};
        Skeleton* skeleton = kinetra::NewBlobRecord<Skeleton>(m_Blob);
        auto* nodes = kinetra::NewZeroedBlobArray<SkeletonNode>(m_Blob, 4);
        auto* nodeIDs = kinetra::NewZeroedBlobArray<uint32_t>(m_Blob, 4);
        auto* names = kinetra::NewZeroedBlobArray<uint32_t>(m_Blob, 4);
        for (int i = 0; i < 4; ++i)
        {
            nodes[i].m_ParentId = parents[i];
            nodeIDs[i] = names[i] = ids[i];
        }
        skeleton->m_Count = 4;
        skeleton->m_Node.Set(nodes);
        skeleton->m_ID.Set(nodeIDs);

        SkeletonPose* pose = kinetra::NewBlobRecord<SkeletonPose>(m_Blob);
        auto* x = kinetra::NewZeroedBlobArray<kinetra::math::xform>(m_Blob, 4);
        for (int i = 0; i < 4; ++i)
            new (&x[i]) kinetra::math::xform();
        x[1].t = float4(0.0f, 1.0f, 0.0f, 0.0f);
        // A quaternion holds half the turn: 90 degrees about z gives z = w = sin(45 degrees),
        // about 0.7071, the same rotation as the Euler constant of 90.
        const float half = 0.5f * 1.5707963f;
        x[2].q = float4(0.0f, 0.0f, std::sin(half), std::cos(half));
        x[3].s = float4(2.0f, 2.0f, 2.0f, 1.0f);
        pose->m_Count = 4;
        pose->m_X.Set(x);

        m_Avatar = kinetra::NewBlobRecord<AvatarConstant>(m_Blob);
        m_Avatar->m_AvatarSkeleton.Set(skeleton);
        m_Avatar->m_DefaultPose.Set(pose);
        m_Avatar->m_SkeletonNameIDCount = 4;
        m_Avatar->m_SkeletonNameIDArray.Set(names);
    }

    // Makes the avatar humanoid with "Hips" as its only human bone.
    void MakeHipsAHumanBone()
    {
        Skeleton* humanSkeleton = kinetra::NewBlobRecord<Skeleton>(m_Blob);
        humanSkeleton->m_Count = 1;
        Human* human = kinetra::NewBlobRecord<Human>(m_Blob);
        human->m_Skeleton.Set(humanSkeleton);
        auto* reverse = kinetra::NewZeroedBlobArray<int32_t>(m_Blob, 4);
        // Entry 1 maps the hips to human bone 0; -1 marks nodes that are no human bones. The
        // avatar is changed in place, so the change shows only in bindings made by a later Bind.
        reverse[0] = -1, reverse[1] = 0, reverse[2] = -1, reverse[3] = -1;
        m_Avatar->m_Human.Set(human);
        m_Avatar->m_HumanSkeletonReverseIndexCount = 4;
        m_Avatar->m_HumanSkeletonReverseIndexArray.Set(reverse);
    }

    // A varying position on "Hips", then the constant Euler rotation of "Hips/Spine" (degrees)
    // and the constant scale of `scaledPath`; the depth on "Prop" and on "Loose".
    void Bind(const float4& spineEuler, const float4& scale, bool allowConstantSkip = true,
              const char* scaledPath = "Prop")
    {
        const uint32_t scaled = ComputeCRC32(scaledPath);
        // The varying position comes first and the two constants after it, matching the
        // non-constant size of 1 set below. The order also decides which constants are written,
        // since they are kept up to the last one that differs.
        m_Transforms = {{ComputeCRC32("Hips"), kPositionBinding},
                        {ComputeCRC32("Hips/Spine"), kEulerBinding},
                        {scaled, kScaleBinding}};
        m_Constants = {spineEuler.x, spineEuler.y, spineEuler.z, scale.x, scale.y, scale.z};
        GenericBinding depth;
        depth.path = ComputeCRC32("Prop");
        depth.attribute = ComputeCRC32("m_Depth");
        depth.classID = DepthBehaviourStandIn::kClassID;
        // Copies attribute and class, so the two float bindings differ in their path alone. Their
        // values share an identifier too and are told apart by the indices 0 and 1.
        GenericBinding looseDepth = depth;
        looseDepth.path = ComputeCRC32("Loose");
        m_Floats = {depth, looseDepth};
        const ValueConstant values[] = {{depth.attribute, 0, kFloatType, 0},
                                        {looseDepth.attribute, 0, kFloatType, 1},
                                        {ComputeCRC32("Hips"), 0, kPositionType, 0},
                                        {ComputeCRC32("Hips/Spine"), 0, kQuaternionType, 0},
                                        {scaled, 0, kScaleType, 0}};
        // Results of an earlier call are released here and below, so a test may bind repeatedly.
        // On the first call these pointers are null.
        DestroyValueArrayConstant(m_Set.m_ValueConstant, m_Allocator);
        m_Set.m_ValueConstant = CloneValueArrayConstant(values, 5, m_Allocator);
        m_SetBindings.transformBindings = m_Transforms.data();
        m_SetBindings.transformBindingsSize = 3;
        m_SetBindings.transformBindingsNonConstantSize = 1;
        m_SetBindings.constantCurveValues = m_Constants.data();
        m_SetBindings.constantCurveValueCount = uint32_t(m_Constants.size());
        m_SetBindings.genericBindings = m_Floats.data();
        m_SetBindings.genericBindingsSize = 2;
        m_SetBindings.animationSet = &m_Set;

        DestroyAnimatorGenericBindings(m_Bindings, m_Allocator);
        DestroyAvatarTransformBindings(m_Exposed, m_Allocator);
        m_Exposed = BindExposedTransforms(*m_Root, *m_Avatar, m_Allocator);
        // Stops before the null pointer would be dereferenced in the next call. An ASSERT returns
        // from Bind only, not from the test that called it.
        ASSERT_NE(m_Exposed, nullptr);
        m_Bindings = BindAnimatorValuesOptimized(m_SetBindings, *m_Root, *m_Avatar, *m_Exposed, allowConstantSkip,
                                                 m_Allocator);
        ASSERT_NE(m_Bindings, nullptr);
    }

    // The flags run parallel to the exposed transforms, so the index found in one array is used in
    // the other. A transform that is not exposed fails the test and yields 0xFF, which equals
    // neither expected flag value.
    uint8_t ScaleFlagOf(const Transform* transform) const
    {
        for (uint32_t i = 0; i < m_Exposed->exposedCount; ++i)
            if (m_Exposed->exposed[i].transform == transform)
                return m_Bindings->exposedScaleFlags[i];
        ADD_FAILURE() << "not exposed";
        return 0xFF;
    }

    kinetra::memory::ChainedAllocator m_Blob{4096};
    kinetra::memory::KinetraAllocator m_Allocator{kMemAnimation};
    AvatarConstant* m_Avatar = nullptr;
    Transform* m_Root = nullptr;
    Transform* m_Hips = nullptr;
    Transform* m_Prop = nullptr;
    Transform* m_Loose = nullptr;
    DepthBehaviourStandIn* m_PropDepth = nullptr;
    DepthBehaviourStandIn* m_LooseDepth = nullptr;
    std::vector<TransformBindingPair> m_Transforms;
    std::vector<float> m_Constants;
    std::vector<GenericBinding> m_Floats;
    AnimationSet m_Set;
    AnimationSetBindings m_SetBindings;
    AvatarTransformBindings* m_Exposed = nullptr;
    AnimatorGenericBindings* m_Bindings = nullptr;
};

// Both constants equal the default pose, so binding with them leaves no constant to write.
const float4 kSpineEuler(0.0f, 0.0f, 90.0f, 0.0f);
const float4 kPropScale(2.0f, 2.0f, 2.0f, 0.0f);

// Of the three transform bindings the varying one is always written. A differing scale gives 3,
// since the equal rotation before it is kept as well; a differing rotation alone gives 2. The
// value 1.5707963 is read as about 1.57 degrees, far from the pose's 90, so it counts as
// different.
TEST_F(AnimatorOptimizedBindingsTest, ConstantsAreCheckedAgainstTheDefaultPoseWithEulerAnglesInDegrees)
{
    struct Case
    {
        const char* name;
        float4 spineEuler, scale;
        bool allowSkip;
        uint32_t written;
    };
    const Case cases[] = {
        {"both as the pose", kSpineEuler, float4(2.0f, 2.0f, 2.000005f, 0.0f), true, 1},
        {"the scale differs", kSpineEuler, float4(2.0f, 2.001f, 2.0f, 0.0f), true, 3},
        {"the rotation differs by a degree", float4(0.0f, 0.0f, 89.0f, 0.0f), kPropScale, true, 2},
        {"the rotation in radians", float4(0.0f, 0.0f, 1.5707963f, 0.0f), kPropScale, true, 2},
        {"skipping not allowed", kSpineEuler, kPropScale, false, 3},
    };
    for (const Case& c : cases)
    {
        Bind(c.spineEuler, c.scale, c.allowSkip);
        EXPECT_EQ(m_Bindings->transformBindingCount, c.written) << c.name;
        EXPECT_EQ(m_Bindings->constantOptimization, c.allowSkip && c.written == 1) << c.name;
        // The count above still tells how many values are animated, but no scene transform gets a
        // record to write through.
        EXPECT_EQ(m_Bindings->transformBindingTotal, 0u) << "the skeleton pose carries transform values";
    }
}

TEST_F(AnimatorOptimizedBindingsTest, TheNodeMapHoldsTheWrittenValuesAndDefaultsComeFromThePose)
{
    // A scale of 2.001 against the pose's 2 is the last constant, so all three values are written
    // and all three appear in the map.
    Bind(kSpineEuler, float4(2.0f, 2.001f, 2.0f, 0.0f));
    ASSERT_EQ(m_Bindings->nodeCount, 4u);
    const AnimatorNodeValueIndices* map = m_Bindings->nodeValueIndices;
    // An entry is the index into the value array of that type, or -1 if the node has no such
    // value. Position, rotation and scale each count from 0.
    EXPECT_EQ(map[0].position, -1);
    EXPECT_EQ(map[1].position, 0);
    EXPECT_EQ(map[1].rotation, -1);
    EXPECT_EQ(map[2].rotation, 0);
    EXPECT_EQ(map[3].scale, 0);
    const ValueArray& defaults = *m_Bindings->defaults;
    EXPECT_FLOAT_EQ(defaults.m_PositionValues[0].y, 1.0f) << "the pose, not the scene's (5, 5, 5)";
    EXPECT_NEAR(defaults.m_QuaternionValues[0].z, std::sqrt(0.5f), 1e-6f);
    // The default is the pose's 2, neither the clip's constant nor the scale of the scene object.
    EXPECT_FLOAT_EQ(defaults.m_ScaleValues[0].x, 2.0f);
    EXPECT_FLOAT_EQ(m_Bindings->values->m_PositionValues[0].y, 1.0f) << "values start from the defaults";

    // Constant values past the last that differs are neither written nor mapped.
    Bind(kSpineEuler, kPropScale);
    // Binding again destroyed the earlier result, so map and defaults above now dangle and
    // everything is read through m_Bindings.
    EXPECT_EQ(m_Bindings->nodeValueIndices[1].position, 0);
    EXPECT_EQ(m_Bindings->nodeValueIndices[2].rotation, -1);
    EXPECT_EQ(m_Bindings->nodeValueIndices[3].scale, -1);
}

TEST_F(AnimatorOptimizedBindingsTest, FloatsBindOnlyOnTransformsWhosePathIsASkeletonNode)
{
    Bind(kSpineEuler, kPropScale);
    ASSERT_EQ(m_Bindings->floatBindingCount, 2u);
    EXPECT_EQ(m_Bindings->floatBindings[0].targetObject, m_PropDepth);
    EXPECT_EQ(m_Bindings->floatBindings[1].targetObject, nullptr) << "\"Loose\" is no node";
    // The pose holds no floats, so this default comes from the component in the scene.
    EXPECT_FLOAT_EQ(m_Bindings->defaults->m_FloatValues[0], 3.0f);

    m_Bindings->values->m_FloatValues[0] = 7.0f;
    m_Bindings->values->m_FloatValues[1] = 8.0f;
    WriteFloatValues(*m_Bindings, *m_Bindings->values);
    WriteTransformValues(*m_Bindings, *m_Bindings->values, nullptr);  // no records: nothing to write
    EXPECT_FLOAT_EQ(m_PropDepth->m_Depth, 7.0f);
    // The record without a target is skipped although its value was set to 8, so the component
    // keeps its initial 4.
    EXPECT_FLOAT_EQ(m_LooseDepth->m_Depth, 4.0f);
    EXPECT_EQ(m_Hips->GetLocalPosition().x, 5.0f);
}

TEST_F(AnimatorOptimizedBindingsTest, AScaleMarksItsNodeAndTheDescendantsThatAreNoHumanBones)
{
    Bind(kSpineEuler, kPropScale);
    // The hips and the prop: the spine has no scene object, and the loose child has no node.
    ASSERT_EQ(m_Exposed->exposedCount, 2u);
    // The flag is set although this scale equals the pose and is skipped as a constant, so flags
    // follow the bindings in the set and not only those written.
    EXPECT_EQ(ScaleFlagOf(m_Prop), 1);
    EXPECT_EQ(ScaleFlagOf(m_Hips), 0);

    // A scale on the animator's own node reaches every child.
    Bind(kSpineEuler, kPropScale, true, "");
    EXPECT_EQ(ScaleFlagOf(m_Prop), 1);
    EXPECT_EQ(ScaleFlagOf(m_Hips), 1);

    // On a humanoid avatar a human bone does not inherit it.
    MakeHipsAHumanBone();
    // Flags are computed while binding, so the changed avatar needs a new Bind. The prop is no
    // human bone and keeps its flag, while the hips lose theirs.
    Bind(kSpineEuler, kPropScale, true, "");
    EXPECT_EQ(ScaleFlagOf(m_Prop), 1);
    EXPECT_EQ(ScaleFlagOf(m_Hips), 0);
}
}  // namespace
