#pragma once

#include <cstdint>

namespace kinetra
{
namespace animation
{
enum HumanBone : int32_t
{
    kHips = 0,
    kLeftUpperLeg,
    kRightUpperLeg,
    kLeftLowerLeg,
    kRightLowerLeg,
    kLeftFoot,
    kRightFoot,
    kSpine,
    kChest,
    kNeck,
    kHead,
    kLeftShoulder,
    kRightShoulder,
    kLeftUpperArm,
    kRightUpperArm,
    kLeftLowerArm,
    kRightLowerArm,
    kLeftHand,
    kRightHand,
    kLeftToes,
    kRightToes,
    kLeftEye,
    kRightEye,
    kJaw,
};

// Names of the fixed human description; i must be in range (no check).
const char* GetFingerName(uint32_t i);
const char* GetPhalangeName(uint32_t i);
const char* GetFingerDoFName(uint32_t i);
const char* GetBoneName(uint32_t i);
const char* GetMuscleName(uint32_t i);

// The human bone moved by translation value i; -1 past the seventh.
int32_t GetTDoFBone(uint32_t i);
// The muscle driving joint-frame angle axis (0 x twist, 1 y, 2 z) of a bone; -1 for none.
int32_t GetBoneMuscle(uint32_t bone, uint32_t axis);
// Per-axis use masks over the bones (bit b set when bone b has a muscle on that axis).
uint32_t GetBoneAxisUseMask(uint32_t axis);
// The finger value driving joint-frame axis (0 x, 1 y, 2 z) of a phalange; -1 for none.
int32_t GetPhalangeFingerDoF(uint32_t phalange, uint32_t axis);

struct HumanLimb
{
    int32_t endBone;
    int32_t topBone;
    int32_t middleBone;
};
// The limb a goal moves (goal order: left foot, right foot, left hand, right hand).
HumanLimb GetGoalLimb(uint32_t goal);
}  // namespace animation
}  // namespace kinetra
