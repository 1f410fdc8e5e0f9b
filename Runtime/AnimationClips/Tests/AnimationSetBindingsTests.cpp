/*
 * Builds small clips in memory, merges their bindings into one AnimationSetBindings and checks
 * what comes out: the order of the merged bindings, the split between varying and constant ones,
 * and the maps from each value to a curve of each clip. The free functions make bindings, clips
 * and controller blobs; kSetCases pairs a clip builder with a check, and the first test runs these
 * pairs in turn. The other tests cover empty clip slots, layer masks, parameters driven by curves,
 * and the runtime service. Each test destroys its set with the allocator that built it, and the
 * clips go afterwards in TearDown, because a set keeps pointers to its clips.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Runtime/AnimationClips/Bindings/AnimationSetBindings.h"
#include "Runtime/AnimationClips/Clips/AnimationClip.h"
#include "Runtime/AnimationClips/Tests/AnimationClipTestSupport.h"
#include "Runtime/AnimationStateMachines/Avatar/AnimationSet.h"
#include "Runtime/AnimationStateMachines/Blob/BlobAllocation.h"
#include "Runtime/AnimationStateMachines/Blob/ChainedAllocator.h"
#include "Runtime/AnimationStateMachines/Clips/Clip.h"
#include "Runtime/AnimationStateMachines/Clips/ClipMuscleConstant.h"
#include "Runtime/AnimationStateMachines/Controller/AnimationRuntimeServices.h"
#include "Runtime/AnimationStateMachines/Controller/ControllerConstant.h"
#include "Runtime/AnimationStateMachines/Values/AnimationNameHash.h"

using namespace kinetra;
using namespace kinetra::animation;

namespace
{
// One binding of a fixture clip: varying when it has no constant values. Varying bindings
// must come first, as a baked clip stores its constant curves last.
struct FixtureCurve
{
    GenericBinding binding;
    // One value per curve, such as {1, 2, 3} for a position. NewSetClip copies the list as it
    // stands, so its length has to agree with CurveCountOf, or the constant curves behind it
    // shift.
    std::vector<float> constant;
};

// The attribute picks the channel: the cases below use 1 for position, 2 for a quaternion, 3 for
// scale, and 4 with customType 12 for an Euler rotation.
GenericBinding TransformBinding(uint32_t path, uint32_t attribute, uint8_t customType = 0)
{
    GenericBinding binding;
    binding.path = path;
    binding.attribute = attribute;
    binding.classID = 4;
    binding.customType = customType;
    return binding;
}

GenericBinding FloatBinding(uint16_t classID, uint32_t attribute, uint8_t customType = 0)
{
    GenericBinding binding;
    binding.attribute = attribute;
    binding.classID = classID;
    binding.customType = customType;
    return binding;
}

// Differs from a float binding only by the isPPtrCurve flag, which sends it to the set's separate
// reference list and to the integer values. It still takes one curve of the clip.
GenericBinding ReferenceBinding(uint32_t attribute)
{
    GenericBinding binding = FloatBinding(212, attribute);
    binding.isPPtrCurve = 1;
    return binding;
}

// A clip's curve indices are running sums of these counts. Scale, quaternion and position in that
// order start at curves 0, 0 + 3 = 3 and 3 + 4 = 7. An Euler rotation has three curves, as it has
// no fourth component.
uint32_t CurveCountOf(const GenericBinding& binding)
{
    if (binding.classID != 4)
        return 1;
    return binding.attribute == 2 ? 4 : 3;
}

// A clip whose baked clip holds the varying curves densely and the constant ones after them.
AnimationClip* NewSetClip(const std::vector<FixtureCurve>& curves, std::vector<int32_t> indexArray = {})
{
    AnimationClip* clip = NewTestClip();
    ClipMuscleConstant* muscle = clip->GetOrCreateMuscleClip();
    // The baked clip and its constant array come from the clip's own blob allocator, so they
    // belong to the clip and need no separate release.
    Clip* baked = NewBlobRecord<Clip>(clip->GetBlobAllocator());
    uint32_t varying = 0;
    std::vector<float> constants;
    for (const FixtureCurve& curve : curves)
    {
        // Bindings are listed in the order given while the curves are stored as varying, then
        // constant. The two orders agree only if the constant bindings are at the end.
        clip->GetGenericBindings().push_back(curve.binding);
        if (curve.constant.empty())
            varying += CurveCountOf(curve.binding);
        else
            constants.insert(constants.end(), curve.constant.begin(), curve.constant.end());
    }
    // Only the curve count is set, with no samples: these tests look at bindings and maps and do
    // not evaluate the clip.
    baked->m_DenseClip.m_CurveCount = varying;
    ResizeBlobArray(baked->m_ConstantClip.data, clip->GetBlobAllocator(), uint32_t(constants.size()));
    for (size_t i = 0; i < constants.size(); ++i)
        baked->m_ConstantClip.data[uint32_t(i)] = constants[i];
    muscle->m_Clip.Set(baked);
    // Overwrites just the leading entries; the rest keep what the new muscle clip holds. The list
    // must not be longer than m_IndexArray, as the loop checks no bound.
    for (size_t i = 0; i < indexArray.size(); ++i)
        muscle->m_IndexArray[i] = indexArray[i];
    clip->SetMuscleClip(muscle, 1);
    return clip;
}

// The value array entry of a value: its kind and its index within the kind; -1 when absent.
int32_t ValueIndex(const AnimationSet& set, uint32_t id, uint32_t type)
{
    // The ID alone is not enough, since the position, rotation and scale of one path share it. The
    // index counts within the type, so all three can be 0.
    for (const ValueConstant& value : set.m_ValueConstant->m_ValueArray)
        if (value.m_ID == id && value.m_Type == type)
            return int32_t(value.m_Index);
    return -1;
}

// Copies the raw array into a vector, so that one EXPECT_EQ compares both length and contents.
std::vector<float> ConstantValues(const AnimationSetBindings& set)
{
    return std::vector<float>(set.constantCurveValues, set.constantCurveValues + set.constantCurveValueCount);
}

// The clip number is the slot in the array given to the builder. A map is indexed by value index
// within its kind and gives a curve of that clip, or -1. The reference points into the set and
// ends with it.
const ClipBindings& MapsOf(const AnimationSetBindings& set, uint32_t clip)
{
    return set.animationSet->m_ClipConstArray[clip].m_Bindings;
}

// A controller blob: parameters by ID, and per layer the skeleton mask elements (none: an
// empty mask).
class ControllerFixture
{
public:
    // Every parameter is a float. A layer list of {{}} means one layer with an empty mask, which
    // is not the same as {}, no layers at all.
    ControllerFixture(std::vector<uint32_t> parameterIDs, std::vector<std::vector<SkeletonMaskElement>> layers)
    {
        // Assigned in the body because m_Blob is declared after constant and so does not exist yet
        // when constant is initialised.
        constant = NewBlobRecord<ControllerConstant>(m_Blob);
        ValueArrayConstant* values = CreateValueArrayConstant(kFloatType, uint32_t(parameterIDs.size()), m_Blob);
        for (size_t i = 0; i < parameterIDs.size(); ++i)
            values->m_ValueArray[uint32_t(i)].m_ID = parameterIDs[i];
        constant->m_Values.Set(values);
        ResizeBlobArray(constant->m_LayerArray, m_Blob, uint32_t(layers.size()));
        for (size_t l = 0; l < layers.size(); ++l)
        {
            LayerConstant* layer = NewBlobRecord<LayerConstant>(m_Blob);
            SkeletonMask* mask = NewBlobRecord<SkeletonMask>(m_Blob);
            ResizeBlobArray(mask->m_Data, m_Blob, uint32_t(layers[l].size()));
            for (size_t e = 0; e < layers[l].size(); ++e)
                mask->m_Data[uint32_t(e)] = layers[l][e];
            layer->m_SkeletonMask.Set(mask);
            constant->m_LayerArray[uint32_t(l)].Set(layer);
        }
    }

    // Points into m_Blob, so it can be used only while this fixture lives, and is not freed on its
    // own.
    ControllerConstant* constant = nullptr;

private:
    memory::ChainedAllocator m_Blob{4096};
};

// The clips are given as a function because the table is set up during static initialisation,
// while clips may only be made once a test is running. The check returns void, as the ASSERT
// macros in it require.
struct SetCase
{
    const char* name;
    std::function<std::vector<AnimationClip*>()> clips;
    std::function<void(const AnimationSetBindings&)> check;
};

// The same hash serves as the path of a binding and as the ID of the value made from it, so the
// checks can compare either with these constants.
const uint32_t kHips = AnimationNameHash("Hips");
const uint32_t kSpine = AnimationNameHash("Spine");

const SetCase kSetCases[] = {
    {"a shared constant position sorts after every varying value, its values in the constant list",
     [] {
         // Clip 0 has rotation curves 0 to 3 and constant position curves 4 to 6. Clip 1 has its
         // float at curve 0 and the same constants at curves 1 to 3.
         return std::vector<AnimationClip*>{
             NewSetClip({{TransformBinding(kSpine, 2), {}}, {TransformBinding(kHips, 1), {1, 2, 3}}}),
             NewSetClip({{FloatBinding(20, 77), {}}, {TransformBinding(kHips, 1), {1, 2, 3}}})};
     },
     [](const AnimationSetBindings& set) {
         // An ASSERT, since the lines below index both entries.
         ASSERT_EQ(set.transformBindingsSize, 2u);
         // This count is also the split point: entry 0 varies, and the entries from 1 on are
         // constant.
         EXPECT_EQ(set.transformBindingsNonConstantSize, 1u);
         EXPECT_EQ(set.transformBindings[0].path, kSpine);
         EXPECT_EQ(set.transformBindings[1].path, kHips);
         // Both clips hold these three values, yet the set stores them once.
         EXPECT_EQ(ConstantValues(set), (std::vector<float>{1, 2, 3}));
         // Floats, then transforms in set order.
         const BlobArray<ValueConstant>& values = set.animationSet->m_ValueConstant->m_ValueArray;
         ASSERT_EQ(values.count, 3u);
         EXPECT_EQ(values[0].m_Type, kFloatType);
         EXPECT_EQ(values[1].m_ID, kSpine);
         EXPECT_EQ(values[2].m_ID, kHips);
         EXPECT_EQ(values[2].m_Type, kPositionType);
         // The constant curves start after clip 0's four rotation curves.
         EXPECT_EQ(MapsOf(set, 0).m_PositionMap[0], 4);
         EXPECT_EQ(MapsOf(set, 1).m_PositionMap[0], 1);
         // Trailing constant curves need no sampling.
         EXPECT_EQ(set.animationSet->m_ClipConstArray[0].m_TotalUsedCurveCount, 4u);
         EXPECT_EQ(set.animationSet->m_ClipConstArray[1].m_TotalUsedCurveCount, 1u);
     }},
    {"a second clip with another constant makes the position varying",
     [] {
         // The two positions differ only in the last component, 3 against 4. That is enough, since
         // a constant is kept only if the clips that have it agree.
         return std::vector<AnimationClip*>{NewSetClip({{TransformBinding(kHips, 1), {1, 2, 3}}}),
                                            NewSetClip({{TransformBinding(kHips, 1), {1, 2, 4}}})};
     },
     [](const AnimationSetBindings& set) {
         EXPECT_EQ(set.transformBindingsSize, 1u);
         EXPECT_EQ(set.transformBindingsNonConstantSize, 1u);
         EXPECT_EQ(set.constantCurveValueCount, 0u);
         // The clip has no varying curve of its own, but the position now counts as varying in the
         // set, so its three stored constants have to be sampled like other curves.
         EXPECT_EQ(set.animationSet->m_ClipConstArray[1].m_TotalUsedCurveCount, 3u);
     }},
    {"a constant absent from another clip stays constant and that clip maps -1",
     [] {
         // Clip 1 has no scale at all. Lacking the binding is not the same as disagreeing with its
         // value, so the scale stays constant.
         return std::vector<AnimationClip*>{NewSetClip({{TransformBinding(kHips, 3), {2, 2, 2}}}),
                                            NewSetClip({{FloatBinding(20, 77), {}}})};
     },
     [](const AnimationSetBindings& set) {
         EXPECT_EQ(set.transformBindingsNonConstantSize, 0u);
         EXPECT_EQ(ConstantValues(set), (std::vector<float>{2, 2, 2}));
         EXPECT_EQ(MapsOf(set, 0).m_ScaleMap[0], 0);
         EXPECT_EQ(MapsOf(set, 1).m_ScaleMap[0], -1);
     }},
    {"a binding in several clips is one value and each clip maps its own curve",
     [] {
         // In clip 0 the float follows the three position curves and is curve 3; in clip 1 it
         // comes first and is curve 0. Both maps are read at the same value index, 0.
         return std::vector<AnimationClip*>{
             NewSetClip({{TransformBinding(kHips, 1), {}}, {FloatBinding(20, 77), {}}}),
             NewSetClip({{FloatBinding(20, 77), {}}})};
     },
     [](const AnimationSetBindings& set) {
         ASSERT_EQ(set.genericBindingsSize, 1u);
         EXPECT_EQ(MapsOf(set, 0).m_FloatMap[0], 3);
         EXPECT_EQ(MapsOf(set, 1).m_FloatMap[0], 0);
     }},
    {"position, rotation and scale of one path count apart",
     [] {
         // Listed as scale, rotation, position to show that the two orders are independent: the
         // curve indices follow the clip's listing, while the merged bindings are sorted by
         // attribute, 1 to 3.
         return std::vector<AnimationClip*>{NewSetClip(
             {{TransformBinding(kHips, 3), {}}, {TransformBinding(kHips, 2), {}}, {TransformBinding(kHips, 1), {}}})};
     },
     [](const AnimationSetBindings& set) {
         EXPECT_EQ(ValueIndex(*set.animationSet, kHips, kPositionType), 0);
         EXPECT_EQ(ValueIndex(*set.animationSet, kHips, kQuaternionType), 0);
         EXPECT_EQ(ValueIndex(*set.animationSet, kHips, kScaleType), 0);
         const ClipBindings& maps = MapsOf(set, 0);
         EXPECT_EQ(maps.m_ScaleMap[0], 0);
         EXPECT_EQ(maps.m_QuaternionMap[0], 3);
         EXPECT_EQ(maps.m_PositionMap[0], 7);
         ASSERT_EQ(set.transformBindingsSize, 3u);
         EXPECT_EQ(set.transformBindings[0].attribute, 1u);
         EXPECT_EQ(set.transformBindings[2].attribute, 3u);
     }},
    {"a quaternion curve and an Euler curve of one path give two rotation values",
     [] {
         return std::vector<AnimationClip*>{NewSetClip({{TransformBinding(kHips, 2), {}}}),
                                            NewSetClip({{TransformBinding(kHips, 4, 12), {}}})};
     },
     [](const AnimationSetBindings& set) {
         ASSERT_EQ(MapsOf(set, 0).m_QuaternionCount, 2u);
         const ClipBindings& quaternionClip = MapsOf(set, 0);
         const ClipBindings& eulerClip = MapsOf(set, 1);
         // The test does not fix which rotation sorts first. The value that clip 0 maps to its
         // curve 0 is the quaternion one, and with two values the other must be the Euler one.
         const int quaternionValue = quaternionClip.m_QuaternionMap[0] == 0 ? 0 : 1;
         const int eulerValue = 1 - quaternionValue;
         EXPECT_EQ(quaternionClip.m_QuaternionMap[eulerValue], -1);
         EXPECT_EQ(eulerClip.m_EulerMap[eulerValue], 0);
         EXPECT_EQ(eulerClip.m_RotationOrderMap[eulerValue], 2);
         // The Euler curve shows up only in m_EulerMap. In the quaternion map the same value is -1
         // even for the clip that animates it.
         EXPECT_EQ(eulerClip.m_QuaternionMap[eulerValue], -1);
     }},
    {"object references, Animator no-value bindings and the gravity weight",
     [] {
         // The first binding, with customType 8, gives no value but still takes curve 0. The
         // reference is therefore at curve 1 and the gravity weight at curve 2, as the maps below
         // show.
         return std::vector<AnimationClip*>{NewSetClip({{FloatBinding(95, 555, 8), {}},
                                                        {ReferenceBinding(9), {}},
                                                        {FloatBinding(95, ComputeCRC32("GravityWeight")), {}}})};
     },
     [](const AnimationSetBindings& set) {
         // Only the gravity weight is left here: the no-value binding is dropped and the reference
         // is in its own list. Together they give the two values counted below, one float and one
         // integer.
         EXPECT_EQ(set.genericBindingsSize, 1u);
         EXPECT_EQ(set.genericPPtrBindingsSize, 1u);
         EXPECT_EQ(set.animationSet->m_ValueConstant->m_ValueArray.count, 2u);
         EXPECT_EQ(set.animationSet->m_GravityWeightIndex, 0);
         EXPECT_EQ(MapsOf(set, 0).m_IntMap[0], 1);
         EXPECT_EQ(MapsOf(set, 0).m_FloatMap[0], 2);
         EXPECT_EQ(set.animationSet->m_IntegerStride, 4);
     }},
    {"a root motion channel raises the flag and the index array lengthens the sampling",
     [] {
         // Clip 0 has its float at curve 0 and a constant scale at curves 1 to 3. By its bindings
         // it would need one curve, but index entry 2 names curve 2, so curves 0 to 2 are needed,
         // three in all. Entries of -1 add nothing.
         return std::vector<AnimationClip*>{
             NewSetClip({{FloatBinding(20, 77), {}}, {TransformBinding(kHips, 3), {1, 1, 1}}}, {-1, -1, 2}),
             // A corrupt index far past the clip's curves is held to the clip's own count.
             NewSetClip({{FloatBinding(20, 77), {}}}, {-1, 0x7FFFFFFF})};
     },
     [](const AnimationSetBindings& set) {
         EXPECT_EQ(set.animationSet->m_MotionCurveFlags, 1u);
         EXPECT_EQ(set.animationSet->m_ClipConstArray[0].m_TotalUsedCurveCount, 3u);
         EXPECT_EQ(set.animationSet->m_ClipConstArray[1].m_TotalUsedCurveCount, 1u);
     }},
};

// Holds the allocator for the sets and the list of clips to destroy. A set is not registered here;
// the test that builds it destroys it.
class AnimationSetBindingsTest : public testing::Test
{
protected:
    // Runs even when an ASSERT ends the test early, so the clips are destroyed in that case too.
    void TearDown() override
    {
        for (AnimationClip* clip : m_Clips)
            DestroyTestObject(clip);
    }
    // Registers the clips for destruction and hands back the same list, so a test can create, keep
    // and pick a clip in one expression, as in Keep({...})[0].
    std::vector<AnimationClip*> Keep(std::vector<AnimationClip*> clips)
    {
        m_Clips.insert(m_Clips.end(), clips.begin(), clips.end());
        return clips;
    }

    // The same allocator has to be given to the build call and to DestroyAnimationSetBindings.
    memory::KinetraAllocator m_Allocator{kMemAnimation};
    std::vector<AnimationClip*> m_Clips;
};

TEST_F(AnimationSetBindingsTest, MergesOrdersAndMapsTheClipsBindings)
{
    for (const SetCase& c : kSetCases)
    {
        // Adds the case's name to each failure below; otherwise all cases would report the same
        // lines.
        SCOPED_TRACE(c.name);
        std::vector<AnimationClip*> clips = Keep(c.clips());
        AnimationSetBindings* set = BuildClipsAnimationSetBindings(clips.data(), uint32_t(clips.size()), m_Allocator);
        ASSERT_NE(set, nullptr);
        ASSERT_NE(set->animationSet, nullptr);
        // An ASSERT that fails inside the check returns from the lambda only, so the set is still
        // destroyed and the next case runs.
        c.check(*set);
        // Everything built is freed; the leak checker holds the rest.
        DestroyAnimationSetBindings(set, m_Allocator);
    }
}

TEST_F(AnimationSetBindingsTest, MissingClipsAndClipsWithoutABakedClipKeepTheirSlotWithoutMaps)
{
    AnimationClip* unbaked = Keep({NewTestClip()})[0];
    // The clip has a binding but no baked clip with curves for it. Its attribute 77 must therefore
    // not reach the set, where only 78 is expected.
    unbaked->GetGenericBindings().push_back(FloatBinding(20, 77));
    AnimationClip* baked = Keep({NewSetClip({{FloatBinding(20, 78), {}}})})[0];
    // The baked clip is last, so a builder that closed the gaps would give it slot 0 instead of 2
    // and callers' clip indices would no longer fit.
    AnimationClip* clips[] = {nullptr, unbaked, baked};
    AnimationSetBindings* set = BuildClipsAnimationSetBindings(clips, 3, m_Allocator);
    ASSERT_EQ(set->animationSet->m_ClipCount, 3u);
    EXPECT_EQ(set->animationSet->m_ClipConstArray[0].m_Clip, nullptr);
    EXPECT_EQ(set->animationSet->m_ClipConstArray[1].m_Clip, unbaked);
    EXPECT_EQ(set->animationSet->m_ClipConstArray[1].m_Bindings.m_FloatMap, nullptr);
    EXPECT_EQ(set->genericBindingsSize, 1u);
    EXPECT_EQ(set->genericBindings[0].attribute, 78u);
    EXPECT_EQ(MapsOf(*set, 2).m_FloatMap[0], 0);
    DestroyAnimationSetBindings(set, m_Allocator);
}

TEST_F(AnimationSetBindingsTest, ControllerLayerMasksFollowTheSkeletonMasks)
{
    const uint32_t kOther = AnimationNameHash("Other");
    // Layer 0 has an empty mask, layer 1 names both paths with weight 0, and layer 2 gives weight
    // to the hips and leaves the other path out.
    ControllerFixture controller({}, {{}, {{kHips, 0.0f}, {kOther, 0.0f}}, {{kHips, 1.0f}}});
    AnimationClip* clip = Keep({NewSetClip(
        {{TransformBinding(kHips, 1), {}}, {TransformBinding(kOther, 1), {}}, {ReferenceBinding(9), {}},
         {FloatBinding(20, 77), {}}})})[0];
    Object* clips[] = {clip};
    AnimationSetBindings* set = BuildControllerAnimationSetBindings(controller.constant, clips, 1, m_Allocator);
    ASSERT_EQ(set->animationSet->m_LayerCount, 3u);
    // The order of the two positions depends on their path hashes, so their indices are looked up
    // instead of assumed.
    const int32_t hips = ValueIndex(*set->animationSet, kHips, kPositionType);
    const int32_t other = ValueIndex(*set->animationSet, kOther, kPositionType);
    struct MaskCase
    {
        uint32_t layer;
        // Expected mask entries for the two positions, the object reference and the float. Any
        // mask with elements turns the reference off, even one with a weighted path, while the
        // float stays on in all three layers.
        bool hips, other, reference, floatValue;
    };
    const MaskCase kMasks[] = {
        {0, true, true, true, true},     // no elements: everything
        {1, false, false, false, true},  // all weights 0: floats only
        {2, true, false, false, true},   // one weighted path
    };
    for (const MaskCase& m : kMasks)
    {
        SCOPED_TRACE(m.layer);
        const ValueArrayMask& mask = *set->animationSet->m_LayerMaskArray[m.layer];
        EXPECT_EQ(mask.m_PositionValues.Get()[hips], m.hips);
        EXPECT_EQ(mask.m_PositionValues.Get()[other], m.other);
        EXPECT_EQ(mask.m_IntValues.Get()[0], m.reference);
        EXPECT_EQ(mask.m_FloatValues.Get()[0], m.floatValue);
    }
    DestroyAnimationSetBindings(set, m_Allocator);
}

TEST_F(AnimationSetBindingsTest, AnAnimatorFloatOnAParameterIDDrivesThatParameter)
{
    ControllerFixture controller({100, 200, 300}, {{}});
    // Both floats have attribute 200, the ID of parameter 1, so only the class tells them apart:
    // the one of class 20 must not drive the parameter.
    AnimationClip* clip = Keep({NewSetClip({{FloatBinding(20, 200), {}}, {FloatBinding(95, 200), {}}})})[0];
    Object* clips[] = {clip};
    AnimationSetBindings* set = BuildControllerAnimationSetBindings(controller.constant, clips, 1, m_Allocator);
    ASSERT_EQ(set->animationSet->m_ParameterCount, 3u);
    // Class 20 sorts before class 95, so the Animator's float is float value 1.
    EXPECT_EQ(set->genericBindings[1].classID, 95u);
    // The map has one entry per parameter: the index of the float value that drives it, or -1.
    EXPECT_EQ(set->animationSet->m_ParameterCurveMap[0], -1);
    EXPECT_EQ(set->animationSet->m_ParameterCurveMap[1], 1);
    EXPECT_EQ(set->animationSet->m_ParameterCurveMap[2], -1);
    DestroyAnimationSetBindings(set, m_Allocator);
}

TEST_F(AnimationSetBindingsTest, TheRuntimeServicesBuildControllerBindingsAndSkipObjectsThatAreNotClips)
{
    ControllerFixture controller({}, {{}});
    AnimationClip* clip = Keep({NewSetClip({{FloatBinding(20, 77), {}}})})[0];
    // An Object that is not an AnimationClip. It goes first, so the real clip shows that it keeps
    // slot 1.
    MotionUserStandIn* notAClip = NewMotionUser();
    Object* clips[] = {notAClip, clip};
    AnimationRuntimeServices* services = GetAnimationRuntimeServices();
    ASSERT_NE(services, nullptr);
    auto* set = static_cast<AnimationSetBindings*>(
        services->CreateAnimationSetBindings(*controller.constant, clips, 2, m_Allocator));
    ASSERT_NE(set, nullptr);
    EXPECT_EQ(set->animationSet->m_ClipConstArray[0].m_Clip, nullptr);
    EXPECT_EQ(set->genericBindingsSize, 1u);
    // Without a controller nothing is built, so there is no second set to destroy.
    EXPECT_EQ(BuildControllerAnimationSetBindings(nullptr, clips, 2, m_Allocator), nullptr);
    DestroyAnimationSetBindings(set, m_Allocator);
    // Destroyed by hand, because Keep takes only clips and TearDown does not know this object.
    DestroyTestObject(notAClip);
}
}  // namespace
