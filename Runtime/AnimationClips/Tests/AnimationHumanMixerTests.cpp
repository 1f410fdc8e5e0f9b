/*
 * Checks how the mixer, layer mixer and pose playables combine humanoid poses, using inputs whose
 * poses are constants so that each expected number can be worked out by hand. A test builds a
 * small playable tree, gives its inputs weights and optional layer records, prepares the tree's
 * memory and then evaluates it into the fixture's one shared node output. That output holds two
 * human poses, and the second carries the input values raised by 100, so a result shows which pose
 * it was taken from. The fixture owns the allocator, the output and the playables handed to it,
 * and frees them after the test.
 */
#include <gtest/gtest.h>

#include <vector>

#include "Runtime/AnimationClips/Playables/AnimationLayerMixerPlayable.h"
#include "Runtime/AnimationClips/Playables/AnimationMixerPlayable.h"
#include "Runtime/AnimationClips/Playables/AnimationPosePlayable.h"
#include "Runtime/AnimationStateMachines/Avatar/AnimationSet.h"
#include "Runtime/AnimationStateMachines/Avatar/NodeOutput.h"
#include "Runtime/AnimationStateMachines/Human/Human.h"
#include "Runtime/AnimationStateMachines/Human/HumanPoseOperations.h"
#include "Runtime/AnimationStateMachines/Values/ValueArrayOperations.h"

using namespace kinetra;
using namespace kinetra::animation;
using kinetra::math::float4;

namespace
{
const ValueConstant kOneFloat[] = {{101, 0, kFloatType, 0}};

// The parts of a humanoid pose the tests look at: two muscles, the first finger value of each
// hand and the body root's x; the second pose, when there is one, takes the same plus 100.
struct BodyPose
{
    float firstMuscle = 0.0f;
    float secondMuscle = 0.0f;
    float finger = 0.0f;
    float rootX = 0.0f;
};

// Resets the whole pose first, so that fields not named here hold their initial values and nothing
// from an earlier write shows through. The offset is added to each value written: muscle 2 becomes
// 102 with an offset of 100.
void WriteBodyPose(const BodyPose& body, float offset, HumanPose& pose)
{
    HumanPoseInit(pose);
    pose.m_DoFArray[0] = body.firstMuscle + offset;
    pose.m_DoFArray[1] = body.secondMuscle + offset;
    pose.m_LeftHandPose.m_DoFArray[0] = body.finger + offset;
    pose.m_RightHandPose.m_DoFArray[0] = body.finger + offset;
    pose.m_RootX.t = float4(body.rootX + offset, 0.0f, 0.0f, 0.0f);
}

class BodyPosePlayable : public AnimationPlayable
{
public:
    explicit BodyPosePlayable(const BodyPose& pose) : m_Pose(pose) {}
    void Evaluate(const AnimationPlayableEvaluationContext&, const AnimationPlayableEvaluationConstant&,
                  NodeOutput& output) override
    {
        // The value mask is cleared because this playable animates no generic values; the human
        // poses are its only result.
        ValueArrayMaskClear(*output.m_ValuesMask);
        // Either pose may be absent from an output, so each is tested on its own before it is
        // written.
        if (output.m_HumanPose != nullptr)
            WriteBodyPose(m_Pose, 0.0f, *output.m_HumanPose);
        if (output.m_HumanPoseBase != nullptr)
            WriteBodyPose(m_Pose, 100.0f, *output.m_HumanPoseBase);
    }

private:
    BodyPose m_Pose;
};

// Gives both muscles the same value, so a mask that selects only the first one shows up as a
// difference between the two.
BodyPose Body(float muscle, float finger, float rootX = 0.0f) { return BodyPose{muscle, muscle, finger, rootX}; }

// Mixers evaluated for a humanoid avatar whose human has a left hand only.
class AnimationHumanMixerTest : public ::testing::Test
{
protected:
    AnimationHumanMixerTest()
    {
        // The value layout comes first: the set points at it, and the defaults and the output are
        // both created from it.
        m_Constant = CloneValueArrayConstant(kOneFloat, 1, m_Allocator);
        m_Set.m_ValueConstant = m_Constant;
        m_Defaults = CreateValueArray(m_Constant, m_Allocator);
        m_Output = CreateNodeOutput(m_Constant, false, true, false, m_Allocator);
        // BodyPosePlayable writes a finger value into both hands regardless of this, so a right
        // hand that stays at 0 in a mixer's result was held back by the mixer and not by the
        // input.
        m_Human.m_HasLeftHand = true;
        m_Context = AnimationPlayableEvaluationContext{&m_Set, m_Defaults, false, true, &m_Allocator, &m_Human};
        m_Bind = AnimationPlayableBindContext{&m_Set, m_Defaults, false, false, true};
    }
    ~AnimationHumanMixerTest() override
    {
        // Playables live in m_Allocator, so they go through DestroySelf and not delete. The layout
        // is destroyed last because the output and the defaults were created from it.
        for (AnimationPlayable* playable : m_Playables)
            playable->DestroySelf(m_Allocator);
        DestroyNodeOutput(m_Output, m_Allocator);
        DestroyValueArray(m_Defaults, m_Allocator);
        DestroyValueArrayConstant(m_Constant, m_Allocator);
    }

    template <class T>
    T* Keep(T* playable)
    {
        m_Playables.push_back(playable);
        return playable;
    }
    BodyPosePlayable* Posed(const BodyPose& pose)
    {
        // The memory must come from the allocator that the destructor later passes to DestroySelf.
        void* memory = m_Allocator.Allocate(sizeof(BodyPosePlayable), alignof(BodyPosePlayable));
        return Keep(new (memory) BodyPosePlayable(pose));
    }
    void Connect(AnimationPlayable* input, AnimationPlayable* parent, float weight)
    {
        ASSERT_TRUE(ConnectAnimationPlayables(input, parent, 0, -1));
        // The newly connected input is taken to be the last one, so its weight goes to index count
        // - 1. Inputs therefore have to be connected in the order in which the test numbers them.
        parent->SetInputWeight(parent->GetInputCount() - 1, weight);
    }
    void Evaluate(AnimationPlayable* root)
    {
        // Memory is prepared on each call, after the tree is complete; inputs connected later need
        // another call before they are evaluated.
        PrepareAnimationMemoryTree(root, m_Bind);
        root->Evaluate(m_Context, AnimationPlayableEvaluationConstant(), *m_Output);
    }
    const HumanPose& Pose() const { return *m_Output->m_HumanPose; }
    const HumanPose& SecondPose() const { return *m_Output->m_HumanPoseBase; }

    // Declared before the pointers whose memory it supplies, so it is destroyed after them.
    memory::KinetraAllocator m_Allocator{kMemAnimation};
    ValueArrayConstant* m_Constant = nullptr;
    AnimationSet m_Set;
    ValueArray* m_Defaults = nullptr;
    NodeOutput* m_Output = nullptr;
    Human m_Human;
    AnimationPlayableEvaluationContext m_Context;
    AnimationPlayableBindContext m_Bind;
    std::vector<AnimationPlayable*> m_Playables;
};

// Muscle 0 and both hands: the layer mask the tests give a second layer.
HumanPoseMask FirstMuscleAndHands()
{
    HumanPoseMask mask;
    mask.Set(kMaskFirstMuscleBit, true);
    mask.Set(kMaskLeftHandBit, true);
    mask.Set(kMaskRightHandBit, true);
    return mask;
}

// The two weights add up to 0.5. Muscle 0 is 0.25 * 2 + 0.25 * 4 = 1.5, where a mixer that
// normalised its weights would give 3.
TEST_F(AnimationHumanMixerTest, AMixerAccumulatesItsInputsHumanPosesByWeight)
{
    AnimationMixerPlayable* mixer = Keep(CreateAnimationMixerPlayable(m_Allocator));
    Connect(Posed(Body(2.0f, 2.0f, 1.0f)), mixer, 0.25f);
    Connect(Posed(Body(4.0f, 4.0f, 3.0f)), mixer, 0.25f);
    Evaluate(mixer);
    EXPECT_NEAR(Pose().m_DoFArray[0], 0.25f * 2.0f + 0.25f * 4.0f, 1e-6f) << "weights are not normalised";
    EXPECT_NEAR(Pose().m_LeftHandPose.m_DoFArray[0], 1.5f, 1e-6f);
    EXPECT_NEAR(Pose().m_RootX.t.x, 0.25f * 1.0f + 0.25f * 3.0f, 1e-6f);
    EXPECT_NEAR(Pose().m_RootX.q.w, 1.0f, 1e-6f) << "rotations completed and normalised";

    // Without humanoid output the pose is not touched.
    HumanPoseInit(*m_Output->m_HumanPose);
    // 42 is a value that no input produces, so finding it again after the second evaluation proves
    // that the pose was left alone.
    m_Output->m_HumanPose->m_DoFArray[0] = 42.0f;
    m_Context.humanoid = false;
    mixer->Evaluate(m_Context, AnimationPlayableEvaluationConstant(), *m_Output);
    EXPECT_EQ(Pose().m_DoFArray[0], 42.0f);
}

// The second layer has weight 0.5. Override moves halfway to its value: muscle 2 to 3, finger 2 to
// 5. Additive adds half of its value: muscle 2 to 4, finger 2 to 6.
TEST_F(AnimationHumanMixerTest, LayersBlendTheHumanPartsTheirMaskSelectsAndOnlyTheHandsTheHumanHas)
{
    struct Case
    {
        const char* name;
        bool additive;
        float firstMuscle, leftFinger;
    };
    const Case cases[] = {
        {"override", false, 2.0f + 0.5f * (4.0f - 2.0f), 2.0f + 0.5f * (8.0f - 2.0f)},
        {"additive", true, 2.0f + 0.5f * 4.0f, 2.0f + 0.5f * 8.0f},
    };
    const HumanPoseMask mask = FirstMuscleAndHands();
    for (const Case& c : cases)
    {
        AnimationLayerMixerPlayable* layers = Keep(CreateAnimationLayerMixerPlayable(m_Allocator));
        Connect(Posed(Body(2.0f, 2.0f)), layers, 1.0f);
        Connect(Posed(Body(4.0f, 8.0f)), layers, 0.5f);
        // The record holds only a pointer to the mask, so the mask has to outlive the evaluation.
        // Record 1 belongs to the input connected second.
        layers->GetLayerRecord(1)->humanMask = &mask;
        layers->GetLayerRecord(1)->additive = c.additive;
        Evaluate(layers);
        EXPECT_NEAR(Pose().m_DoFArray[0], c.firstMuscle, 1e-5f) << c.name;
        EXPECT_NEAR(Pose().m_DoFArray[1], 2.0f, 1e-5f) << c.name << ": a muscle outside the mask";
        EXPECT_NEAR(Pose().m_LeftHandPose.m_DoFArray[0], c.leftFinger, 1e-5f) << c.name;
        EXPECT_EQ(Pose().m_RightHandPose.m_DoFArray[0], 0.0f) << c.name << ": no layer writes a hand the human lacks";
        // 102 is the first layer's 2 plus the offset of 100; the second layer, which would have
        // brought in 104, had no effect on this pose.
        EXPECT_NEAR(SecondPose().m_DoFArray[0], 102.0f, 1e-5f) << c.name << ": the mask leaves out the root";
    }
}

TEST_F(AnimationHumanMixerTest, ASecondPoseFollowsOnlyWhenTheMaskSelectsTheRoot)
{
    HumanPoseMask mask = FirstMuscleAndHands();
    mask.Set(kMaskRootBit, true);
    AnimationLayerMixerPlayable* layers = Keep(CreateAnimationLayerMixerPlayable(m_Allocator));
    Connect(Posed(Body(2.0f, 2.0f)), layers, 1.0f);
    Connect(Posed(Body(4.0f, 4.0f)), layers, 0.5f);
    layers->GetLayerRecord(1)->humanMask = &mask;
    Evaluate(layers);
    // The first layer gives 102 and the second 104, so at weight 0.5 the result is 102 + 0.5 * 2 =
    // 103. The main pose moves in the same way, from 2 to 3.
    EXPECT_NEAR(SecondPose().m_DoFArray[0], 103.0f, 1e-5f);
    EXPECT_NEAR(Pose().m_DoFArray[0], 3.0f, 1e-5f);
}

TEST_F(AnimationHumanMixerTest, ASingleLayerResetsTheHumanPartsOutsideItsMask)
{
    const HumanPoseMask mask = FirstMuscleAndHands();
    AnimationLayerMixerPlayable* layers = Keep(CreateAnimationLayerMixerPlayable(m_Allocator));
    // A weight of 0.1 would show as 0.2 or as a blend if it were used; the expected 2 and 5 are
    // the input's full values.
    Connect(Posed(Body(2.0f, 5.0f)), layers, 0.1f);
    layers->GetLayerRecord(0)->humanMask = &mask;
    Evaluate(layers);
    EXPECT_FLOAT_EQ(Pose().m_DoFArray[0], 2.0f);
    // The input wrote 2 here too, but muscle 1 is not in the mask, so it ends at the reset value.
    EXPECT_FLOAT_EQ(Pose().m_DoFArray[1], 0.0f);
    EXPECT_FLOAT_EQ(Pose().m_LeftHandPose.m_DoFArray[0], 5.0f);
    EXPECT_FLOAT_EQ(Pose().m_RightHandPose.m_DoFArray[0], 0.0f) << "the human has no right hand";
    // The layer keeps its whole pose.
    ASSERT_NE(layers->GetLayerOutput(0), nullptr);
    ASSERT_NE(layers->GetLayerOutput(0)->m_HumanPose, nullptr);
    EXPECT_FLOAT_EQ(layers->GetLayerOutput(0)->m_HumanPose->m_DoFArray[0], 2.0f);
}

TEST_F(AnimationHumanMixerTest, APosePlayableReplaysTheHumanPoseItCaptured)
{
    AnimationPosePlayable* pose = Keep(CreateAnimationPosePlayable(m_Allocator));
    PrepareAnimationMemoryTree(pose, m_Bind);
    WriteBodyPose(Body(6.0f, 7.0f, 8.0f), 0.0f, *m_Output->m_HumanPose);
    // The request only marks that a capture is wanted; BeforeEvaluate then copies the output it is
    // given. The pose to hold must therefore be written before that call.
    pose->RequestCapture();
    pose->BeforeEvaluate(m_Context, *m_Output);

    // Wipes the output, so the values checked below can only come from the playable's own copy.
    HumanPoseInit(*m_Output->m_HumanPose);
    pose->Evaluate(m_Context, AnimationPlayableEvaluationConstant(), *m_Output);
    EXPECT_FLOAT_EQ(Pose().m_DoFArray[0], 6.0f);
    // The right hand is replayed although the human has none: unlike the layer mixer, the pose
    // playable gives back what it captured.
    EXPECT_FLOAT_EQ(Pose().m_RightHandPose.m_DoFArray[0], 7.0f);
    EXPECT_FLOAT_EQ(Pose().m_RootX.t.x, 8.0f);
}
}  // namespace
