/*
 * Holds the fixed numbering of the human description as constant tables and answers lookups into
 * them by plain index. The tables hang together by position: a row of kBoneMuscles belongs to the
 * HumanBone of the same value, and its entries count from the start of the muscle names, so
 * reordering one means reordering the others. The lookups that return a bone, muscle or finger
 * value give -1 for an index out of range, the same value that marks an empty entry, so a caller
 * tests for one value only. The name lookups make no such test.
 */
#include "Runtime/AnimationStateMachines/Human/HumanTables.h"

#include "Runtime/AnimationStateMachines/Human/HumanPoseMask.h"

namespace kinetra
{
namespace animation
{
namespace
{
// One list in the order fingers, phalanges, finger values, bones, muscles.
constexpr uint32_t kFingerNameBase = 0;
// Each base is the sum of the group sizes before it: 5 fingers, then 3 phalanges make 8, 4 finger
// values make 12 and 24 bones make 36. A name added to one group moves all the bases after it.
constexpr uint32_t kPhalangeNameBase = 5;
constexpr uint32_t kFingerDoFNameBase = 8;
constexpr uint32_t kBoneNameBase = 12;
constexpr uint32_t kMuscleNameBase = 36;

// The length is fixed by the last base and the muscle count, so a name left out still compiles:
// the names behind it move down by one and the last entry becomes null.
const char* const kHumanNames[kMuscleNameBase + kHumanMuscleCount] = {
    "Thumb", "Index", "Middle", "Ring", "Little",
    "Proximal", "Intermediate", "Distal",
    "1 Stretched", "Spread", "2 Stretched", "3 Stretched",
    "Hips", "LeftUpperLeg", "RightUpperLeg", "LeftLowerLeg", "RightLowerLeg", "LeftFoot", "RightFoot", "Spine",
    "Chest", "Neck", "Head", "LeftShoulder", "RightShoulder", "LeftUpperArm", "RightUpperArm", "LeftLowerArm",
    "RightLowerArm", "LeftHand", "RightHand", "LeftToes", "RightToes", "LeftEye", "RightEye", "Jaw",
    "Spine Front-Back", "Spine Left-Right", "Spine Twist Left-Right", "Chest Front-Back", "Chest Left-Right",
    "Chest Twist Left-Right", "Neck Nod Down-Up", "Neck Tilt Left-Right", "Neck Turn Left-Right", "Head Nod Down-Up",
    "Head Tilt Left-Right", "Head Turn Left-Right", "Left Eye Down-Up", "Left Eye In-Out", "Right Eye Down-Up",
    "Right Eye In-Out", "Jaw Close", "Jaw Left-Right", "Left Upper Leg Front-Back", "Left Upper Leg In-Out",
    "Left Upper Leg Twist In-Out", "Left Lower Leg Stretch", "Left Lower Leg Twist In-Out", "Left Foot Up-Down",
    "Left Foot Twist In-Out", "Left Toes Up-Down", "Right Upper Leg Front-Back", "Right Upper Leg In-Out",
    "Right Upper Leg Twist In-Out", "Right Lower Leg Stretch", "Right Lower Leg Twist In-Out", "Right Foot Up-Down",
    "Right Foot Twist In-Out", "Right Toes Up-Down", "Left Shoulder Down-Up", "Left Shoulder Front-Back",
    "Left Arm Down-Up", "Left Arm Front-Back", "Left Arm Twist In-Out", "Left Forearm Stretch",
    "Left Forearm Twist In-Out", "Left Hand Down-Up", "Left Hand In-Out", "Right Shoulder Down-Up",
    "Right Shoulder Front-Back", "Right Arm Down-Up", "Right Arm Front-Back", "Right Arm Twist In-Out",
    "Right Forearm Stretch", "Right Forearm Twist In-Out", "Right Hand Down-Up", "Right Hand In-Out",
};

// Per bone the muscles of its angle axes x (twist), y (second), z (first).
constexpr int8_t kBoneMuscles[kHumanBoneCount][3] = {
    {-1, -1, -1}, {20, 19, 18}, {28, 27, 26}, {22, -1, 21}, {30, -1, 29}, {-1, 24, 23}, {-1, 32, 31}, {2, 1, 0},
    {5, 4, 3},    {8, 7, 6},    {11, 10, 9},  {-1, 35, 34}, {-1, 44, 43}, {38, 37, 36}, {47, 46, 45}, {40, -1, 39},
    {49, -1, 48}, {-1, 42, 41}, {-1, 51, 50}, {-1, -1, 25}, {-1, -1, 33}, {-1, 13, 12}, {-1, 15, 14}, {-1, 17, 16},
};

constexpr int8_t kTDoFBones[kHumanTDoFCount] = {kSpine, kChest, kNeck, kLeftUpperLeg, kRightUpperLeg, kLeftShoulder,
                                                kRightShoulder};

// Finger value index within a finger (0 "1 Stretched", 1 "Spread", 2 "2 Stretched", 3 "3 Stretched").
constexpr int8_t kPhalangeDoF[kPhalangeCount][3] = {{-1, 1, 0}, {-1, -1, 2}, {-1, -1, 3}};

// Indexed by goal. The fields are in the order end, top, middle, not from the top down.
constexpr HumanLimb kGoalLimbs[kHumanGoalCount] = {
    {kLeftFoot, kLeftUpperLeg, kLeftLowerLeg},
    {kRightFoot, kRightUpperLeg, kRightLowerLeg},
    {kLeftHand, kLeftUpperArm, kLeftLowerArm},
    {kRightHand, kRightUpperArm, kRightLowerArm},
};
}  // namespace

// An index past its group runs into the next one: GetFingerName(5) gives "Proximal".
const char* GetFingerName(uint32_t i) { return kHumanNames[kFingerNameBase + i]; }
const char* GetPhalangeName(uint32_t i) { return kHumanNames[kPhalangeNameBase + i]; }
const char* GetFingerDoFName(uint32_t i) { return kHumanNames[kFingerDoFNameBase + i]; }
const char* GetBoneName(uint32_t i) { return kHumanNames[kBoneNameBase + i]; }
const char* GetMuscleName(uint32_t i) { return kHumanNames[kMuscleNameBase + i]; }

int32_t GetTDoFBone(uint32_t i) { return i < kHumanTDoFCount ? kTDoFBones[i] : -1; }

// For example, kLeftLowerLeg has muscle 21 ("Left Lower Leg Stretch") on axis 2, muscle 22 on axis
// 0 and -1 on axis 1.
int32_t GetBoneMuscle(uint32_t bone, uint32_t axis)
{
    return bone < kHumanBoneCount && axis < 3 ? kBoneMuscles[bone][axis] : -1;
}

// The 24 bones fit into the 32 bits. Axis 0 sets bits 1 to 4, 7 to 10 and 13 to 16, which is
// 0x1E79E; an axis of 3 or more gives 0.
uint32_t GetBoneAxisUseMask(uint32_t axis)
{
    uint32_t mask = 0;
    for (uint32_t bone = 0; bone < kHumanBoneCount; ++bone)
    {
        if (GetBoneMuscle(bone, axis) != -1)
            mask |= 1u << bone;
    }
    return mask;
}

// The result counts within one finger. Phalange 0 has 1 on axis 1 and 0 on axis 2, the other two
// bend on axis 2 only, and axis 0 is -1 for all three.
int32_t GetPhalangeFingerDoF(uint32_t phalange, uint32_t axis)
{
    return phalange < kPhalangeCount && axis < 3 ? kPhalangeDoF[phalange][axis] : -1;
}

// A goal out of range gets the left foot's limb, so the result always names real bones.
HumanLimb GetGoalLimb(uint32_t goal) { return kGoalLimbs[goal < kHumanGoalCount ? goal : 0]; }
}  // namespace animation
}  // namespace kinetra
