/*
 * Checks how playables blend generic values: a float, an object reference, a position and a
 * rotation. Constant inputs feed a mixer or a layer mixer, and the tests compare the shared
 * output's values and its mask, which tells whether a value was written at all, with results
 * worked out by hand. The fixture's default values are chosen to differ from the inputs, so the
 * share they take in a blend is visible. Pose capture and clip sampling are tested with the same
 * helpers, the clip against a set of bindings built from the clip itself. Trees are prepared
 * before they are evaluated, except where a test is about an unprepared clip.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "Runtime/AnimationClips/Bindings/AnimationSetBindings.h"
#include "Runtime/AnimationClips/Clips/AnimationClip.h"
#include "Runtime/AnimationClips/Playables/AnimationClipPlayable.h"
#include "Runtime/AnimationClips/Playables/AnimationLayerMixerPlayable.h"
#include "Runtime/AnimationClips/Playables/AnimationMixerPlayable.h"
#include "Runtime/AnimationClips/Playables/AnimationPosePlayable.h"
#include "Runtime/AnimationClips/Tests/AnimationClipTestSupport.h"
#include "Runtime/AnimationStateMachines/Avatar/AnimationSet.h"
#include "Runtime/AnimationStateMachines/Avatar/NodeOutput.h"
#include "Runtime/AnimationStateMachines/Blob/BlobAllocation.h"
#include "Runtime/AnimationStateMachines/Clips/Clip.h"
#include "Runtime/AnimationStateMachines/Clips/ClipMuscleConstant.h"
#include "Runtime/AnimationStateMachines/Values/ValueArrayOperations.h"

using namespace kinetra;
using namespace kinetra::animation;
using kinetra::math::float4;

namespace
{
// One value of each blended kind: a float, an object reference, a position and a rotation.
const ValueConstant kMixerValues[] = {
    {101, 0, kFloatType, 0},
    {102, 0, kIntType, 0},
    {103, 0, kPositionType, 0},
    {104, 0, kQuaternionType, 0},
};

// What one input produces: the values it animates, the others absent.
struct FixedPose
{
    // The flag, and not the number beside it, decides whether a value counts as animated: it is
    // copied into the output's mask.
    bool hasFloat = false;
    float floatValue = 0.0f;
    bool hasInt = false;
    int32_t intValue = 0;
    bool hasPosition = false;
    float4 position;
    bool hasRotation = false;
    float4 rotation;
};

class FixedPosePlayable : public AnimationPlayable
{
public:
    explicit FixedPosePlayable(const FixedPose& pose) : m_Pose(pose) {}
    void Evaluate(const AnimationPlayableEvaluationContext&, const AnimationPlayableEvaluationConstant& constant,
                  NodeOutput& output) override
    {
        // Counted so that a test can tell an input that was skipped from one that was evaluated
        // and then ignored.
        ++evaluations;
        // Keeps the flag that the parent passed down, which is how a layer test sees that its
        // additive setting reached the input.
        lastAdditive = constant.additive;
        ValueArrayMaskClear(*output.m_ValuesMask);
        ValueArray& values = *output.m_Values;
        ValueArrayMask& mask = *output.m_ValuesMask;
        mask.m_FloatValues[0] = m_Pose.hasFloat;
        // The value is stored even when its mask entry is false, so a parent that ignored the mask
        // would pick up the unset value.
        values.m_FloatValues[0] = m_Pose.floatValue;
        mask.m_IntValues[0] = m_Pose.hasInt;
        values.m_IntValues[0] = m_Pose.intValue;
        mask.m_PositionValues[0] = m_Pose.hasPosition;
        values.m_PositionValues[0] = m_Pose.position;
        mask.m_QuaternionValues[0] = m_Pose.hasRotation;
        values.m_QuaternionValues[0] = m_Pose.rotation;
    }
    int evaluations = 0;
    bool lastAdditive = false;

private:
    FixedPose m_Pose;
};

FixedPose FloatPose(float value)
{
    FixedPose pose;
    pose.hasFloat = true;
    pose.floatValue = value;
    return pose;
}

class AnimationMixerPlayableTest : public ::testing::Test
{
protected:
    AnimationMixerPlayableTest()
    {
        // The 4 is the number of rows in kMixerValues and has to follow the table. There is one
        // row of each kind, so each value is at index 0 of its own array.
        m_Constant = CloneValueArrayConstant(kMixerValues, 4, m_Allocator);
        m_Set.m_ValueConstant = m_Constant;
        m_Defaults = CreateValueArray(m_Constant, m_Allocator);
        // These numbers turn up in the expected results: an input of 2 at weight 0.5 gives 0.5 * 2
        // + 0.5 * 10 = 6.
        m_Defaults->m_FloatValues[0] = 10.0f;
        m_Defaults->m_IntValues[0] = 7;
        m_Defaults->m_PositionValues[0] = float4(1.0f, 2.0f, 3.0f, 0.0f);
        m_Output = CreateNodeOutput(m_Constant, false, false, true, m_Allocator);
        m_Context.animationSet = &m_Set;
        m_Context.defaultValues = m_Defaults;
        m_Context.temporaryAllocator = &m_Allocator;
        m_Bind.animationSet = &m_Set;
        m_Bind.defaultValues = m_Defaults;
    }
    ~AnimationMixerPlayableTest() override
    {
        // Playables go before the clips because clip playables are created from those clips. The
        // output and the defaults go before the layout they were created from.
        for (AnimationPlayable* playable : m_Playables)
            playable->DestroySelf(m_Allocator);
        DestroyNodeOutput(m_Output, m_Allocator);
        DestroyValueArray(m_Defaults, m_Allocator);
        DestroyValueArrayConstant(m_Constant, m_Allocator);
        for (AnimationClip* clip : m_Clips)
            DestroyTestObject(clip);
    }

    template <class T>
    T* Keep(T* playable)
    {
        m_Playables.push_back(playable);
        return playable;
    }
    // Made in the allocator, like every animation playable, so DestroySelf frees it.
    FixedPosePlayable* Fixed(const FixedPose& pose)
    {
        void* memory = m_Allocator.Allocate(sizeof(FixedPosePlayable), alignof(FixedPosePlayable));
        return Keep(new (memory) FixedPosePlayable(pose));
    }
    void Connect(AnimationPlayable* input, AnimationPlayable* parent, float weight)
    {
        ASSERT_TRUE(ConnectAnimationPlayables(input, parent, 0, -1));
        // Index count - 1 is the input just added, so the order of the Connect calls fixes the
        // input numbers and, for a layer mixer, the layer order.
        parent->SetInputWeight(parent->GetInputCount() - 1, weight);
    }
    void Evaluate(AnimationPlayable* root)
    {
        // Preparing has to follow the last Connect, since it walks the tree as it stands at that
        // moment.
        PrepareAnimationMemoryTree(root, m_Bind);
        root->Evaluate(m_Context, AnimationPlayableEvaluationConstant(), *m_Output);
    }
    float Float() const { return m_Output->m_Values->m_FloatValues[0]; }
    // A value in the output means something only while its mask entry is set, so tests check this
    // beside the number.
    bool HasFloat() const { return m_Output->m_ValuesMask->m_FloatValues[0]; }

    memory::KinetraAllocator m_Allocator{kMemAnimation};
    ValueArrayConstant* m_Constant = nullptr;
    AnimationSet m_Set;
    ValueArray* m_Defaults = nullptr;
    NodeOutput* m_Output = nullptr;
    AnimationPlayableEvaluationContext m_Context;
    AnimationPlayableBindContext m_Bind;
    std::vector<AnimationPlayable*> m_Playables;
    std::vector<AnimationClip*> m_Clips;
};

TEST_F(AnimationMixerPlayableTest, WeightsBlendAFloatAndTheDefaultCompletesTheRest)
{
    struct Case
    {
        std::vector<float> weights;  // inputs animate 2, 4, ...
        float expected;
    };
    // When the weights add up to less than 1, the default of 10 takes the remainder: 0.6 + 1.2 + 4
    // = 5.8 in the first case and 1 + 7.5 = 8.5 in the last. At a total of 2 no default is mixed
    // in, and 2 + 4 = 6 where an average would be 3.
    const Case cases[] = {
        {{0.3f, 0.3f}, 0.3f * 2.0f + 0.3f * 4.0f + 0.4f * 10.0f},
        {{0.5f}, 0.5f * 2.0f + 0.5f * 10.0f},  // one input below full weight still blends
        {{1.0f, 1.0f}, 2.0f + 4.0f},           // weights are not normalised
        {{1.0f}, 2.0f},
        {{0.0f, 0.25f}, 0.25f * 4.0f + 0.75f * 10.0f},
    };
    for (const Case& c : cases)
    {
        // Each case gets a new mixer, so no inputs or weights carry over from the one before.
        AnimationMixerPlayable* mixer = Keep(CreateAnimationMixerPlayable(m_Allocator));
        for (size_t i = 0; i < c.weights.size(); ++i)
            Connect(Fixed(FloatPose(2.0f * float(i + 1))), mixer, c.weights[i]);
        Evaluate(mixer);
        EXPECT_TRUE(HasFloat());
        EXPECT_NEAR(Float(), c.expected, 1e-5f) << c.weights.size() << " inputs, first at " << c.weights[0];
    }
}

TEST_F(AnimationMixerPlayableTest, AllWeightsZeroWriteNothing)
{
    AnimationMixerPlayable* mixer = Keep(CreateAnimationMixerPlayable(m_Allocator));
    FixedPosePlayable* a = Fixed(FloatPose(2.0f));
    Connect(a, mixer, 0.0f);
    Connect(Fixed(FloatPose(4.0f)), mixer, 0.0f);
    // Every mask entry starts as true, so the false entries found afterwards show that the mixer
    // cleared them and did not merely leave them alone.
    ValueArrayMaskFill(*m_Output->m_ValuesMask, true);
    Evaluate(mixer);
    EXPECT_FALSE(HasFloat());
    EXPECT_FALSE(m_Output->m_ValuesMask->m_PositionValues[0]);
    // An input at weight zero is not even evaluated.
    EXPECT_EQ(a->evaluations, 0);
}

// q and -q stand for the same rotation, yet a plain sum at 0.5 each would be zero and could not be
// normalised. The mixer has to bring both to the same sign before adding them.
TEST_F(AnimationMixerPlayableTest, OppositeQuaternionsBlendOnOneHemisphere)
{
    const float4 q(0.0f, 0.38268343f, 0.0f, 0.92387953f);  // 45 degrees about y
    FixedPose first;
    first.hasRotation = true;
    first.rotation = q;
    FixedPose second = first;
    second.rotation = float4(-q.x, -q.y, -q.z, -q.w);
    AnimationMixerPlayable* mixer = Keep(CreateAnimationMixerPlayable(m_Allocator));
    Connect(Fixed(first), mixer, 0.5f);
    Connect(Fixed(second), mixer, 0.5f);
    Evaluate(mixer);
    const float4 r = m_Output->m_Values->m_QuaternionValues[0];
    const float dot = r.x * q.x + r.y * q.y + r.z * q.z + r.w * q.w;
    // The sign of the result is free, hence the absolute value. A dot product of 1 also requires
    // the result to have unit length, because q has it.
    EXPECT_NEAR(std::fabs(dot), 1.0f, 1e-5f);
}

TEST_F(AnimationMixerPlayableTest, AnObjectReferenceKeepsTheHeavierInputAndTheFirstOnTies)
{
    struct Case
    {
        float firstWeight, secondWeight;
        int32_t expected;
    };
    // A reference cannot be averaged, so one input wins outright. In the first two cases the
    // weights add up to 0.9, and the default reference of 7 does not appear in the result.
    const Case cases[] = {{0.3f, 0.6f, 22}, {0.6f, 0.3f, 11}, {0.5f, 0.5f, 11}};
    for (const Case& c : cases)
    {
        FixedPose first;
        first.hasInt = true;
        first.intValue = 11;
        FixedPose second = first;
        second.intValue = 22;
        AnimationMixerPlayable* mixer = Keep(CreateAnimationMixerPlayable(m_Allocator));
        Connect(Fixed(first), mixer, c.firstWeight);
        Connect(Fixed(second), mixer, c.secondWeight);
        Evaluate(mixer);
        EXPECT_EQ(m_Output->m_Values->m_IntValues[0], c.expected) << c.firstWeight << " / " << c.secondWeight;
    }
}

// Each layer starts from what the layers below have left: the float goes from 2 a quarter of the
// way to 6, giving 3. The position has no value below the second layer, so it starts from the
// default x of 1 and moves a quarter of the way to 5, giving 2.
TEST_F(AnimationMixerPlayableTest, OverrideLayersMoveFromTheResultSoFarAndStartFromTheDefaults)
{
    FixedPose base = FloatPose(2.0f);
    FixedPose over = FloatPose(6.0f);
    over.hasPosition = true;  // only the second layer animates the position
    // y and z equal the defaults, so x is the only component that can move.
    over.position = float4(5.0f, 2.0f, 3.0f, 0.0f);
    AnimationLayerMixerPlayable* layers = Keep(CreateAnimationLayerMixerPlayable(m_Allocator));
    Connect(Fixed(base), layers, 1.0f);
    Connect(Fixed(over), layers, 0.25f);
    Evaluate(layers);
    EXPECT_NEAR(Float(), 2.0f + 0.25f * (6.0f - 2.0f), 1e-5f);
    EXPECT_NEAR(m_Output->m_Values->m_PositionValues[0].x, 1.0f + 0.25f * (5.0f - 1.0f), 1e-5f);
    EXPECT_TRUE(m_Output->m_ValuesMask->m_PositionValues[0]);
    EXPECT_FALSE(m_Output->m_ValuesMask->m_QuaternionValues[0]);  // no layer wrote it
}

// Half of the delta is added to the base: x is 1 + 1 = 2, y is 1 + 2 = 3 and z stays at 1. An
// override at the same weight would give 1.5, 2.5 and 0.5, so the checks tell the two modes apart.
TEST_F(AnimationMixerPlayableTest, AnAdditiveLayerAddsItsWeightedValueToThePosition)
{
    FixedPose base;
    base.hasPosition = true;
    base.position = float4(1.0f, 1.0f, 1.0f, 0.0f);
    // Copied from the base only to take over hasPosition; the position itself is replaced on the
    // next line.
    FixedPose delta = base;
    delta.position = float4(2.0f, 4.0f, 0.0f, 0.0f);
    AnimationLayerMixerPlayable* layers = Keep(CreateAnimationLayerMixerPlayable(m_Allocator));
    Connect(Fixed(base), layers, 1.0f);
    FixedPosePlayable* additive = Fixed(delta);
    Connect(additive, layers, 0.5f);
    layers->GetLayerRecord(1)->additive = true;
    Evaluate(layers);
    const float4 p = m_Output->m_Values->m_PositionValues[0];
    EXPECT_NEAR(p.x, 2.0f, 1e-5f);
    EXPECT_NEAR(p.y, 3.0f, 1e-5f);
    EXPECT_NEAR(p.z, 1.0f, 1e-5f);
    // The layer's setting is also passed to its input through the evaluation constant, not just
    // used when blending.
    EXPECT_TRUE(additive->lastAdditive);
}

// A layer replaces the reference below it only above one half: at exactly 0.5 the base's 11 stays,
// and at 0.51 the layer's 22 takes over. The plain mixer instead compares the weights of its
// inputs with each other.
TEST_F(AnimationMixerPlayableTest, AnObjectReferenceFromALayerNeedsMoreThanHalfWeight)
{
    for (const auto& [weight, expected] : {std::pair{0.5f, 11}, std::pair{0.51f, 22}})
    {
        FixedPose base;
        base.hasInt = true;
        base.intValue = 11;
        FixedPose over = base;
        over.intValue = 22;
        AnimationLayerMixerPlayable* layers = Keep(CreateAnimationLayerMixerPlayable(m_Allocator));
        Connect(Fixed(base), layers, 1.0f);
        Connect(Fixed(over), layers, weight);
        Evaluate(layers);
        EXPECT_EQ(m_Output->m_Values->m_IntValues[0], expected) << weight;
    }
}

// With one layer the value passes through as it is: 3 at weight 0.1, where blending with the
// default would give 0.3 + 9 = 9.3.
TEST_F(AnimationMixerPlayableTest, ASingleLayerIgnoresItsWeightButKeepsItsMask)
{
    FixedPose pose = FloatPose(3.0f);
    // The input animates the position as well, so its absence from the result is the work of the
    // layer's mask.
    pose.hasPosition = true;
    AnimationLayerMixerPlayable* layers = Keep(CreateAnimationLayerMixerPlayable(m_Allocator));
    Connect(Fixed(pose), layers, 0.1f);
    // Created from the same layout as the output, so that its entries line up with the output's
    // values. Only the float is switched on.
    ValueArrayMask* onlyFloats = CreateValueArrayMask(m_Constant, m_Allocator);
    onlyFloats->m_FloatValues[0] = true;
    layers->GetLayerRecord(0)->valueMask = onlyFloats;
    Evaluate(layers);
    EXPECT_FLOAT_EQ(Float(), 3.0f);
    EXPECT_TRUE(HasFloat());
    EXPECT_FALSE(m_Output->m_ValuesMask->m_PositionValues[0]);
    // The layer keeps what it produced.
    ASSERT_NE(layers->GetLayerOutput(0), nullptr);
    EXPECT_FLOAT_EQ(layers->GetLayerOutput(0)->m_Values->m_FloatValues[0], 3.0f);
    // The test owns this mask and the layer record merely points at it, so it is released after
    // the last evaluation that reads it.
    DestroyValueArrayMask(onlyFloats, m_Allocator);
}

TEST_F(AnimationMixerPlayableTest, APosePlayableReplaysTheOutputItCaptured)
{
    AnimationPosePlayable* pose = Keep(CreateAnimationPosePlayable(m_Allocator));
    PrepareAnimationMemoryTree(pose, m_Bind);
    ValueArrayMaskClear(*m_Output->m_ValuesMask);
    m_Output->m_Values->m_FloatValues[0] = 42.0f;
    m_Output->m_ValuesMask->m_FloatValues[0] = true;
    pose->RequestCapture();
    // Copies both the values and the mask, and clears the request, so one request gives one
    // capture.
    pose->BeforeEvaluate(m_Context, *m_Output);
    EXPECT_FALSE(pose->IsCaptureRequested());

    // Changes the output before the second BeforeEvaluate. If that call captured again, the pose
    // would replay 0 with a cleared mask and the checks for 42 would fail.
    m_Output->m_Values->m_FloatValues[0] = 0.0f;
    ValueArrayMaskClear(*m_Output->m_ValuesMask);
    pose->BeforeEvaluate(m_Context, *m_Output);  // without a request the held pose stays
    pose->Evaluate(m_Context, AnimationPlayableEvaluationConstant(), *m_Output);
    EXPECT_FLOAT_EQ(Float(), 42.0f);
    EXPECT_TRUE(HasFloat());
}

// A clip whose one float curve is held densely: value 2t over one second at 4 frames a second.
AnimationClip* NewDenseRampClip()
{
    AnimationClip* clip = NewTestClip();
    ClipMuscleConstant* muscle = clip->GetOrCreateMuscleClip();
    muscle->m_StartTime = 0.0f;
    muscle->m_StopTime = 1.0f;
    Clip* baked = NewBlobRecord<Clip>(clip->GetBlobAllocator());
    DenseClip& dense = baked->m_DenseClip;
    // Five frames at 4 a second cover the whole second with both ends included, at 0, 0.25, 0.5,
    // 0.75 and 1. The samples are 0, 0.5, 1, 1.5 and 2.
    dense.m_FrameCount = 5;
    dense.m_CurveCount = 1;
    dense.m_SampleRate = 4.0f;
    // The samples are allocated from the clip's own blob allocator, as is the record that holds
    // them, so the test has nothing separate to free.
    ResizeBlobArray(dense.m_SampleArray, clip->GetBlobAllocator(), 5);
    for (uint32_t frame = 0; frame < 5; ++frame)
        dense.m_SampleArray[frame] = 2.0f * float(frame) / 4.0f;
    muscle->m_Clip.Set(baked);
    // One binding for the one curve; the set built from this clip then has exactly one value.
    GenericBinding binding;
    binding.attribute = 555;
    binding.classID = 20;
    clip->GetGenericBindings().push_back(binding);
    // Called once the curve data and the binding are both in place.
    clip->SetMuscleClip(muscle, 1);
    return clip;
}

// Uses a set, defaults and an output made from the clip in place of the fixture's, because the
// curve has to be bound to a value of the set. At 0.25 seconds and 4 frames a second the sample is
// frame 1, which is 0.5.
TEST_F(AnimationMixerPlayableTest, AClipPlayableSamplesItsDenseCurveIntoTheBoundValue)
{
    AnimationClip* clip = NewDenseRampClip();
    m_Clips.push_back(clip);
    AnimationSetBindings* bindings = BuildClipsAnimationSetBindings(&clip, 1, m_Allocator);
    ASSERT_NE(bindings, nullptr);
    const AnimationSet& set = *bindings->animationSet;
    ASSERT_EQ(set.m_ValueConstant->m_ValueArray.count, 1u);
    ValueArray* defaults = CreateValueArray(set.m_ValueConstant, m_Allocator);
    NodeOutput* output = CreateNodeOutput(set.m_ValueConstant, false, false, true, m_Allocator);

    AnimationClipPlayable* playable = Keep(CreateAnimationClipPlayable(clip, m_Allocator));
    AnimationPlayableBindContext bind;
    bind.animationSet = &set;
    bind.defaultValues = defaults;
    PrepareAnimationMemoryTree(playable, bind);
    // Clip memory is what preparing adds to a clip playable; stop here if it is missing, since
    // sampling is the point of the test.
    ASSERT_NE(playable->GetMemory().clipMemory, nullptr);
    playable->SetTime(0.25);
    AnimationPlayableEvaluationContext context;
    context.animationSet = &set;
    context.defaultValues = defaults;
    context.temporaryAllocator = &m_Allocator;
    playable->Evaluate(context, AnimationPlayableEvaluationConstant(), *output);
    EXPECT_NEAR(output->m_Values->m_FloatValues[0], 0.5f, 1e-6f);
    EXPECT_TRUE(output->m_ValuesMask->m_FloatValues[0]);

    // The playable lives until the fixture is torn down, but its memory was prepared against the
    // local set and defaults, so it is released before they are destroyed.
    ReleaseAnimationMemoryTree(playable);
    DestroyNodeOutput(output, m_Allocator);
    DestroyValueArray(defaults, m_Allocator);
    DestroyAnimationSetBindings(bindings, m_Allocator);
}

TEST_F(AnimationMixerPlayableTest, AnUnpreparedClipThatWritesOnlyItsCurvesAddsNothingToAMixer)
{
    AnimationClip* clip = NewDenseRampClip();
    m_Clips.push_back(clip);
    AnimationMixerPlayable* mixer = Keep(CreateAnimationMixerPlayable(m_Allocator));
    AnimationClipPlayable* unprepared = Keep(CreateAnimationClipPlayable(clip, m_Allocator));
    Connect(unprepared, mixer, 0.5f);
    Connect(Fixed(FloatPose(2.0f)), mixer, 0.5f);
    // Evaluates the mixer directly, because the fixture's Evaluate would prepare the tree and give
    // the clip its memory. The clip then contributes nothing, and its half of the weight falls to
    // the default: 1 + 5 = 6.
    mixer->Evaluate(m_Context, AnimationPlayableEvaluationConstant(), *m_Output);
    EXPECT_NEAR(Float(), 0.5f * 2.0f + 0.5f * 10.0f, 1e-5f);

    // Writing defaults, it brings the default values in at its weight.
    unprepared->GetState().m_WriteDefaultValues = true;
    mixer->Evaluate(m_Context, AnimationPlayableEvaluationConstant(), *m_Output);
    EXPECT_NEAR(Float(), 0.5f * 10.0f + 0.5f * 2.0f, 1e-5f);
    // The float is 6 both times, so it cannot tell the two cases apart. The position can: the
    // fixed input does not animate it, so a set entry means that the clip wrote the defaults.
    EXPECT_TRUE(m_Output->m_ValuesMask->m_PositionValues[0]);
}
}  // namespace
