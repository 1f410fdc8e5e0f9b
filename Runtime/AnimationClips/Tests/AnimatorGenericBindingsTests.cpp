/*
 * Checks how animation values are bound to scene objects by path hash and then written to them.
 * The fixture builds a small hierarchy and a hand-made binding set; Bind turns the two into a
 * bindings object, whose defaults and targets the tests inspect before pushing values through the
 * transform and float writers. Scene values decide which constant curves need writing, so the
 * numbers set in the constructor and those passed to Bind belong together. The bindings point into
 * fixture members and scene objects, which is why teardown releases them first.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Runtime/AnimationClips/Animator/AnimatorGenericBindings.h"
#include "Runtime/AnimationClips/Bindings/AnimationSetBindings.h"
#include "Runtime/AnimationClips/Tests/BindingTestComponents.h"
#include "Runtime/AnimationStateMachines/Avatar/AnimationSet.h"
#include "Runtime/AnimationStateMachines/Avatar/AvatarConstant.h"
#include "Runtime/AnimationStateMachines/Blob/BlobAllocation.h"
#include "Runtime/AnimationStateMachines/Blob/ChainedAllocator.h"
#include "Runtime/AnimationStateMachines/Values/AnimationNameHash.h"
#include "Runtime/AnimationStateMachines/Values/ValueArrayConstant.h"
#include "Runtime/AnimationStateMachines/Values/ValueArrayOperations.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/SceneGraph/AddComponent.h"
#include "Runtime/SceneGraph/DestroyObject.h"
#include "Runtime/SceneGraph/Transform.h"

using namespace kinetra::animation;
using kinetra::math::float4;

namespace
{
uint32_t PathHash(const char* path) { return ComputeCRC32(path); }

// A set built by hand: a varying position at "Child", then constant scales, and the depth of the
// behaviour at "Body".
class AnimatorGenericBindingsTest : public ::testing::Test
{
protected:
    AnimatorGenericBindingsTest()
    {
        m_Root = NewObject("Root", nullptr);
        // Two siblings share the name and therefore the path hash, which lets a test tell which of
        // them a binding picks.
        m_FirstChild = NewObject("Child", m_Root);
        m_SecondChild = NewObject("Child", m_Root);
        m_Body = NewObject("Body", m_Root);
        std::string error;
        m_Depth = static_cast<DepthBehaviourStandIn*>(
            AddComponent(*m_Body->GetGameObject(), DepthBehaviourStandIn::kClassID, &error));
        m_Depth->m_Depth = 3.0f;
        // These values differ from one another and from the second sibling's, so a default read
        // from the wrong object or component shows up.
        m_FirstChild->SetLocalPosition(Vector3f(1.0f, 2.0f, 3.0f));
        m_FirstChild->SetLocalScale(Vector3f(2.0f, 2.0f, 2.0f));
        m_Body->SetLocalScale(Vector3f(1.0f, 1.0f, 1.0f));
    }
    ~AnimatorGenericBindingsTest() override
    {
        // Bindings are released while the transforms they target still exist; the hierarchy goes
        // last. Both pointers may be null here, as after the table test.
        DestroyAnimatorGenericBindings(m_Bindings, m_Allocator);
        DestroyValueArrayConstant(m_Set.m_ValueConstant, m_Allocator);
        DestroyObjectImmediate(m_Root->GetGameObject(), true);
    }

    Transform* NewObject(const char* name, Transform* parent)
    {
        GameObject* object = CreateGameObjectWithTransform(name);
        Transform* transform = GetTransformOf(*object);
        if (parent != nullptr)
            transform->SetParent(parent, kTransformKeepLocalValues);
        return transform;
    }

    // scales: the constant scale stored for "Child" and then for "Body".
    void Bind(const float4& childScale, const float4& bodyScale, bool allowConstantSkip = true)
    {
        // Kind 1 pairs with the position value below and kind 3 with the scale values. The varying
        // binding must come first, because the set marks constants only by a count: entries from
        // transformBindingsNonConstantSize on are constant.
        m_Transforms = {{PathHash("Child"), 1}, {PathHash("Child"), 3}, {PathHash("Body"), 3}};
        // Three floats for each constant binding, in binding order: two scales make six values.
        m_Constants = {childScale.x, childScale.y, childScale.z, bodyScale.x, bodyScale.y, bodyScale.z};
        GenericBinding depth;
        depth.path = PathHash("Body");
        depth.attribute = ComputeCRC32("m_Depth");
        depth.classID = DepthBehaviourStandIn::kClassID;
        m_Floats = {depth};
        // The last field is the index within the values of that type, so the two scales have 0 and
        // 1 while the float and the position each start at 0.
        const ValueConstant values[] = {{depth.attribute, 0, kFloatType, 0},
                                        {PathHash("Child"), 0, kPositionType, 0},
                                        {PathHash("Child"), 0, kScaleType, 0},
                                        {PathHash("Body"), 0, kScaleType, 1}};
        // Overwrites the pointer without freeing the old clone, and m_Bindings is replaced the
        // same way below. A test that binds twice must destroy both results in between.
        m_Set.m_ValueConstant = CloneValueArrayConstant(values, 4, m_Allocator);
        // The set holds raw pointers into the vectors, so these are members and must not be
        // resized while the set is in use.
        m_SetBindings.transformBindings = m_Transforms.data();
        m_SetBindings.transformBindingsSize = 3;
        m_SetBindings.transformBindingsNonConstantSize = 1;
        m_SetBindings.constantCurveValues = m_Constants.data();
        m_SetBindings.constantCurveValueCount = uint32_t(m_Constants.size());
        m_SetBindings.genericBindings = m_Floats.data();
        m_SetBindings.genericBindingsSize = 1;
        m_SetBindings.animationSet = &m_Set;
        m_Bindings = BindAnimatorValues(m_SetBindings, *m_Root, m_Avatar, allowConstantSkip, m_Allocator);
        ASSERT_NE(m_Bindings, nullptr);
    }

    kinetra::memory::KinetraAllocator m_Allocator{kMemAnimation};
    Transform* m_Root = nullptr;
    Transform* m_FirstChild = nullptr;
    Transform* m_SecondChild = nullptr;
    Transform* m_Body = nullptr;
    DepthBehaviourStandIn* m_Depth = nullptr;
    std::vector<TransformBindingPair> m_Transforms;
    std::vector<float> m_Constants;
    std::vector<GenericBinding> m_Floats;
    AnimationSet m_Set;
    AnimationSetBindings m_SetBindings;
    AnimatorGenericBindings* m_Bindings = nullptr;
    const AvatarConstant* m_Avatar = nullptr;
};

TEST_F(AnimatorGenericBindingsTest, TheHierarchyIsWalkedParentsFirstWithPathHashes)
{
    Transform* grandChild = NewObject("Leaf", m_SecondChild);
    dynamic_array<TransformHierarchyEntry> entries(kMemTempAlloc);
    CollectTransformHierarchy(*m_Root, kEmptyPathRegister, entries);
    // Root, two children, the leaf and the body. The leaf directly follows its parent and precedes
    // the parent's next sibling, so the walk is depth first.
    ASSERT_EQ(entries.size(), 5u);
    EXPECT_EQ(entries[0].pathHash, 0u);
    EXPECT_EQ(entries[0].transform, m_Root);
    EXPECT_EQ(entries[1].transform, m_FirstChild);
    EXPECT_EQ(entries[2].transform, m_SecondChild);
    EXPECT_EQ(entries[3].transform, grandChild);
    EXPECT_EQ(entries[3].pathHash, PathHash("Child/Leaf"));
    EXPECT_EQ(entries[4].pathHash, PathHash("Body"));
}

TEST_F(AnimatorGenericBindingsTest, TheFirstTransformOnAPathIsBoundAndDefaultsComeFromTheScene)
{
    // Both scales equal the scene's, so neither constant needs writing and the position is the
    // only transform value written.
    Bind(float4(2.0f, 2.0f, 2.0f, 0.0f), float4(1.0f, 1.0f, 1.0f, 0.0f));
    EXPECT_EQ(m_Bindings->transformBindings[0].targetObject, m_FirstChild);
    EXPECT_EQ(m_Bindings->channelMask, 3u | 8u);
    EXPECT_FALSE(m_Bindings->useSetters);
    const ValueArray& defaults = *m_Bindings->defaults;
    // Position y is 2 from (1, 2, 3), the scale is 2 and the depth 3, as the constructor set them
    // in the scene.
    EXPECT_FLOAT_EQ(defaults.m_PositionValues[0].y, 2.0f);
    EXPECT_FLOAT_EQ(defaults.m_ScaleValues[0].x, 2.0f);
    EXPECT_FLOAT_EQ(defaults.m_FloatValues[0], 3.0f);

    ValueArray& values = *m_Bindings->values;
    values.m_PositionValues[0] = float4(5.0f, 6.0f, 7.0f, 0.0f);
    WriteTransformValues(*m_Bindings, values, nullptr);
    SendPendingTransformChanges(*m_Root);
    EXPECT_FLOAT_EQ(m_FirstChild->GetLocalPosition().x, 5.0f);
    EXPECT_FLOAT_EQ(m_FirstChild->GetLocalPosition().z, 7.0f);
    // The second sibling matches the same hash but stays at its original position, which shows
    // that a path binds one transform only.
    EXPECT_FLOAT_EQ(m_SecondChild->GetLocalPosition().x, 0.0f);
    // The transform to skip keeps its value.
    values.m_PositionValues[0] = float4(9.0f, 9.0f, 9.0f, 0.0f);
    WriteTransformValues(*m_Bindings, values, m_FirstChild);
    EXPECT_FLOAT_EQ(m_FirstChild->GetLocalPosition().x, 5.0f);
}

// The count is the varying binding plus the constants up to the last one that differs. When the
// body differs the result is 3, because the equal child scale before it is written too; when only
// the child differs it is 2. A z of 1.000005 against 1 still counts as equal, while 1.001 does
// not.
TEST_F(AnimatorGenericBindingsTest, ConstantTransformsWrittenOnlyUpToTheLastThatDiffersFromTheScene)
{
    struct Case
    {
        const char* name;
        float4 childScale, bodyScale;
        bool allowSkip;
        uint32_t written;
    };
    const Case cases[] = {
        {"all equal", float4(2.0f, 2.0f, 2.0f, 0.0f), float4(1.0f, 1.0f, 1.000005f, 0.0f), true, 1},
        {"the last differs", float4(2.0f, 2.0f, 2.0f, 0.0f), float4(1.0f, 1.001f, 1.0f, 0.0f), true, 3},
        {"the first differs", float4(2.001f, 2.0f, 2.0f, 0.0f), float4(1.0f, 1.0f, 1.0f, 0.0f), true, 2},
        {"skipping not allowed", float4(2.0f, 2.0f, 2.0f, 0.0f), float4(1.0f, 1.0f, 1.0f, 0.0f), false, 3},
    };
    for (const Case& c : cases)
    {
        Bind(c.childScale, c.bodyScale, c.allowSkip);
        EXPECT_EQ(m_Bindings->transformBindingCount, c.written) << c.name;
        // The flag is set only if skipping was allowed and no constant is left to write, which
        // leaves a count of 1.
        EXPECT_EQ(m_Bindings->constantOptimization, c.allowSkip && c.written == 1) << c.name;
        // Each case binds afresh, so both results are released here; nulling the pointers keeps
        // the fixture's destructor from freeing the last case's again.
        DestroyAnimatorGenericBindings(m_Bindings, m_Allocator);
        m_Bindings = nullptr;
        DestroyValueArrayConstant(m_Set.m_ValueConstant, m_Allocator);
        m_Set.m_ValueConstant = nullptr;
    }
}

TEST_F(AnimatorGenericBindingsTest, AFloatWrittenTwiceWithOneValueNotifiesItsTargetOnce)
{
    Bind(float4(2.0f, 2.0f, 2.0f, 0.0f), float4(1.0f, 1.0f, 1.0f, 0.0f));
    ValueArray& values = *m_Bindings->values;
    values.m_FloatValues[0] = 8.0f;
    // The first write changes the depth from 3 to 8 and notifies the component. The second finds
    // the same value, so the call count stays at 1.
    WriteFloatValues(*m_Bindings, values);
    WriteFloatValues(*m_Bindings, values);
    EXPECT_FLOAT_EQ(m_Depth->m_Depth, 8.0f);
    EXPECT_EQ(m_Depth->animatedChangeCalls, 1);
}

TEST_F(AnimatorGenericBindingsTest, DestroyingABoundComponentClearsItsRecordsAndLaterWritesSkipThem)
{
    Bind(float4(2.0f, 2.0f, 2.0f, 0.0f), float4(1.0f, 1.0f, 1.0f, 0.0f));
    ASSERT_EQ(m_Bindings->floatBindings[0].targetObject, m_Depth);
    // From here on m_Depth dangles; the test looks only at the binding record, whose target
    // becomes null and whose kind becomes 0.
    DestroyObjectImmediate(m_Depth, true);
    EXPECT_EQ(m_Bindings->floatBindings[0].targetObject, nullptr);
    EXPECT_EQ(m_Bindings->floatBindings[0].kind, 0);
    m_Bindings->values->m_FloatValues[0] = 1.0f;
    WriteFloatValues(*m_Bindings, *m_Bindings->values);  // AddressSanitizer reports a write to the freed object

    DestroyObjectImmediate(m_FirstChild->GetGameObject(), true);
    EXPECT_EQ(m_Bindings->transformBindings[0].targetObject, nullptr);
    // There is no expectation after this call: the test passes if the cleared records are skipped
    // without touching the destroyed transform.
    WriteTransformValues(*m_Bindings, *m_Bindings->values, nullptr);
}

TEST_F(AnimatorGenericBindingsTest, TransformValuesOfAHumanBoneOfAHumanoidAvatarStayUnbound)
{
    // An avatar skeleton of the root, "Child" and "Body", with "Child" the human's one bone.
    kinetra::memory::ChainedAllocator blob{4096};
    Skeleton* skeleton = kinetra::NewBlobRecord<Skeleton>(blob);
    auto* nodes = kinetra::NewZeroedBlobArray<SkeletonNode>(blob, 3);
    auto* ids = kinetra::NewZeroedBlobArray<uint32_t>(blob, 3);
    const uint32_t paths[] = {0, PathHash("Child"), PathHash("Body")};
    for (int i = 0; i < 3; ++i)
    {
        // The root has no parent, and both other nodes hang directly from it.
        nodes[i].m_ParentId = i == 0 ? -1 : 0;
        ids[i] = paths[i];
    }
    skeleton->m_Count = 3;
    skeleton->m_Node.Set(nodes);
    skeleton->m_ID.Set(ids);
    Skeleton* humanSkeleton = kinetra::NewBlobRecord<Skeleton>(blob);
    humanSkeleton->m_Count = 1;
    Human* human = kinetra::NewBlobRecord<Human>(blob);
    human->m_Skeleton.Set(humanSkeleton);
    auto* reverse = kinetra::NewZeroedBlobArray<int32_t>(blob, 3);
    // Maps each avatar node to its human bone, with -1 for none. The array starts zeroed and 0 is
    // a valid bone index, so the root and the body need an explicit -1.
    reverse[0] = -1, reverse[1] = 0, reverse[2] = -1;
    AvatarConstant* avatar = kinetra::NewBlobRecord<AvatarConstant>(blob);
    avatar->m_AvatarSkeleton.Set(skeleton);
    avatar->m_Human.Set(human);
    avatar->m_HumanSkeletonReverseIndexCount = 3;
    avatar->m_HumanSkeletonReverseIndexArray.Set(reverse);
    m_Avatar = avatar;

    // Skipping is off so that all three records exist; otherwise the equal scales would be dropped
    // and records 1 and 2 could not be checked.
    Bind(float4(2.0f, 2.0f, 2.0f, 0.0f), float4(1.0f, 1.0f, 1.0f, 0.0f), false);
    EXPECT_EQ(m_Bindings->transformBindings[0].targetObject, nullptr) << "the human bone's position";
    EXPECT_EQ(m_Bindings->transformBindings[1].targetObject, nullptr) << "the human bone's scale";
    EXPECT_EQ(m_Bindings->transformBindings[2].targetObject, m_Body);

    // Without a human the same skeleton binds every transform.
    avatar->m_Human.Set(nullptr);
    // Frees the first results before Bind replaces the pointers. The reverse index array stays in
    // place, so the missing human alone makes the difference.
    DestroyAnimatorGenericBindings(m_Bindings, m_Allocator);
    DestroyValueArrayConstant(m_Set.m_ValueConstant, m_Allocator);
    Bind(float4(2.0f, 2.0f, 2.0f, 0.0f), float4(1.0f, 1.0f, 1.0f, 0.0f), false);
    EXPECT_EQ(m_Bindings->transformBindings[0].targetObject, m_FirstChild);
    // The avatar lives in the local blob, which ends with this test body, so the bindings are
    // destroyed and the pointer cleared before the fixture's destructor runs. The second value
    // clone is left for that destructor.
    DestroyAnimatorGenericBindings(m_Bindings, m_Allocator);
    m_Bindings = nullptr;
    m_Avatar = nullptr;
}
}  // namespace
