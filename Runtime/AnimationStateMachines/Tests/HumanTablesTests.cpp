/*
 * Pins down the fixed tables of the humanoid: names, the mapping from bones to muscles, goal
 * limbs, finger axes and the pose mask. Callers use these values as plain indices, so the tests
 * name literal numbers and also try the first index past a range. The last test checks the shared
 * HumanoidRig itself, on which other tests build.
 */
#include <gtest/gtest.h>

#include <string>

#include "Runtime/AnimationStateMachines/Human/HumanPoseMask.h"
#include "Runtime/AnimationStateMachines/Human/HumanTables.h"
#include "Tests/Support/HumanoidRig.h"

using namespace kinetra::animation;

TEST(HumanTables, NamesComeFromTheOneListAtTheirBases)
{
    // The same index comes back from GetBoneMuscle(kRightHand, 1) further down, so names and
    // muscle mapping have to be changed together.
    EXPECT_STREQ(GetMuscleName(51), "Right Hand In-Out");
    EXPECT_STREQ(GetMuscleName(0), "Spine Front-Back");
    EXPECT_STREQ(GetBoneName(0), "Hips");
    EXPECT_STREQ(GetBoneName(23), "Jaw");
    EXPECT_STREQ(GetFingerDoFName(1), "Spread");
    EXPECT_STREQ(GetFingerName(4), "Little");
    EXPECT_STREQ(GetPhalangeName(2), "Distal");
}

TEST(HumanTables, TranslationBonesEndAfterTheSeventh)
{
    EXPECT_EQ(GetTDoFBone(5), kLeftShoulder);
    EXPECT_EQ(GetTDoFBone(0), kSpine);
    EXPECT_EQ(GetTDoFBone(6), kRightShoulder);
    // Valid indices are 0 to 6. Both the first one past the end and the largest uint32_t must give
    // -1 and not read beyond the table.
    EXPECT_EQ(GetTDoFBone(7), -1);
    EXPECT_EQ(GetTDoFBone(uint32_t(-1)), -1);
}

TEST(HumanTables, AxisUseMasksFollowTheBoneToMuscleTable)
{
    // The masks set 12, 17 and 23 bits, 52 in all. Bit 0 is clear in each of them.
    EXPECT_EQ(GetBoneAxisUseMask(0), 0x0001E79Eu);
    EXPECT_EQ(GetBoneAxisUseMask(1), 0x00E67FE6u);
    EXPECT_EQ(GetBoneAxisUseMask(2), 0x00FFFFFEu);
    // Every muscle drives exactly one angle of one bone.
    int uses[kHumanMuscleCount] = {};
    for (uint32_t bone = 0; bone < kHumanBoneCount; ++bone)
    {
        for (uint32_t axis = 0; axis < 3; ++axis)
        {
            const int32_t muscle = GetBoneMuscle(bone, axis);
            // A negative result means that no muscle drives this axis; using it as an index would
            // write in front of the array.
            if (muscle >= 0)
                ++uses[muscle];
        }
    }
    // A count of 0 would be a muscle that nothing uses, and 2 one shared by two axes.
    for (int count : uses)
        EXPECT_EQ(count, 1);
    EXPECT_EQ(GetBoneMuscle(kRightHand, 1), 51);
    EXPECT_EQ(GetBoneMuscle(kLeftLowerLeg, 0), 22);
}

TEST(HumanTables, GoalLimbsAndFingerAxes)
{
    const HumanLimb rightHand = GetGoalLimb(kRightHandGoal);
    EXPECT_EQ(rightHand.endBone, kRightHand);
    EXPECT_EQ(rightHand.topBone, kRightUpperArm);
    EXPECT_EQ(rightHand.middleBone, kRightLowerArm);
    EXPECT_EQ(GetGoalLimb(kLeftFootGoal).endBone, kLeftFoot);
    EXPECT_STREQ(GetFingerDoFName(uint32_t(GetPhalangeFingerDoF(0, 1))), "Spread");
    EXPECT_STREQ(GetFingerDoFName(uint32_t(GetPhalangeFingerDoF(2, 2))), "3 Stretched");
    // Axis 1 has a degree of freedom on phalange 0, the spread, but none on phalange 1.
    EXPECT_EQ(GetPhalangeFingerDoF(1, 1), -1);
}

TEST(HumanPoseMask, OnlyTheExactFullValueIsFull)
{
    const HumanPoseMask full = HumanPoseMaskFull();
    EXPECT_EQ(full.word0, 0xFFFFFFFFu);
    EXPECT_EQ(full.word1, 0xFFFFFFFFu);
    // The mask has 32 + 32 + 2 = 66 bits, so only the two lowest bits of the last word belong to
    // it.
    EXPECT_EQ(full.word2, 3u);
    EXPECT_TRUE(HumanPoseMaskIsFull(full));
    // Covers the meaningful bits but also sets bits past them, and must not count as full.
    EXPECT_FALSE(HumanPoseMaskIsFull(HumanPoseMask{0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu}));
    EXPECT_FALSE(HumanPoseMaskIsFull(HumanPoseMask{0xFFFFFFFFu, 0xFFFFFFFFu, 7u}));

    HumanPoseMask feet;
    feet.Set(kMaskFirstGoalBit + kLeftFootGoal, true);
    EXPECT_TRUE(HumanPoseMaskHasLeftFootGoal(feet));
    EXPECT_FALSE(HumanPoseMaskHasRightFootGoal(feet));
    // The left foot goal is bit 53, which falls in the second word as bit 21.
    EXPECT_EQ(feet.word1, 1u << (53 - 32));
    feet.Set(kMaskFirstGoalBit + kLeftFootGoal, false);
    EXPECT_EQ(feet.word1, 0u);
}

TEST(HumanoidRig, IsAWellFormedTPose)
{
    HumanoidRig rig;
    // Stops the test here on a mismatch, because the loop below indexes by kHumanBoneCount.
    ASSERT_EQ(rig.skeleton->m_Count, kHumanBoneCount);
    EXPECT_EQ(rig.skeleton->m_Node[0].m_ParentId, -1);
    float mass = 0.0f;
    for (uint32_t i = 0; i < kHumanBoneCount; ++i)
    {
        // Parents come before their children, so one forward pass over the nodes always finds the
        // parent done.
        EXPECT_LT(rig.skeleton->m_Node[i].m_ParentId, int32_t(i));
        EXPECT_EQ(rig.skeleton->m_ID[i], kinetra::animation::AnimationNameHash(GetBoneName(i)));
        mass += rig.human->m_HumanBoneMass[i];
    }
    EXPECT_NEAR(mass, 1.0f, 1e-5f);
}
