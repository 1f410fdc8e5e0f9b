#pragma once

#include <cstdint>

#include "Runtime/AnimationStateMachines/Blob/OffsetPtr.h"
#include "Runtime/AnimationStateMachines/Human/HumanPoseMask.h"
#include "Runtime/AnimationStateMachines/Math/Skeleton.h"

namespace kinetra
{
namespace animation
{
// The skeleton node of each phalange (finger * 3 + phalange), negative when absent.
struct Hand
{
    int32_t m_HandBoneIndex[kHandBoneCount] = {};
};

// Binds the fixed human body description to one skeleton.
struct alignas(16) Human
{
    math::xform m_RootX;  // only its rotation is read
    OffsetPtr<Skeleton> m_Skeleton;
    OffsetPtr<SkeletonPose> m_SkeletonPose;  // the reference local pose
    OffsetPtr<Hand> m_LeftHand;
    OffsetPtr<Hand> m_RightHand;
    int32_t m_HumanBoneIndex[kHumanBoneCount] = {};  // skeleton node per human bone, -1 when absent
    float m_HumanBoneMass[kHumanBoneCount] = {};
    float m_Scale = 1.0f;
    float m_ArmTwist = 0.5f;
    float m_ForeArmTwist = 0.5f;
    float m_UpperLegTwist = 0.5f;
    float m_LegTwist = 0.5f;
    float m_ArmStretch = 0.05f;
    float m_LegStretch = 0.05f;
    float m_FeetSpacing = 0.0f;
    bool m_HasLeftHand = false;
    bool m_HasRightHand = false;
    bool m_HasTDoF = false;
};
}  // namespace animation
}  // namespace kinetra
