#pragma once

// A 24-bone humanoid in its T-pose, built in memory as the animation runtime reads humans (no
// builder of human records exists in the system): one skeleton node per human bone, in bone
// order, node IDs the name hashes of the bone names, one joint frame per bone with its length
// and range of motion, bone masses summing to 1 and the usual twist shares. The character
// faces +z with its left side at +x; the hips stand 1 unit above the ground. Header-only, for
// the test executables of the animation libraries.

#include <cmath>
#include <cstdint>

#include "Runtime/AnimationStateMachines/Blob/BlobAllocation.h"
#include "Runtime/AnimationStateMachines/Blob/ChainedAllocator.h"
#include "Runtime/AnimationStateMachines/Human/Human.h"
#include "Runtime/AnimationStateMachines/Human/HumanTables.h"
#include "Runtime/AnimationStateMachines/Values/AnimationNameHash.h"

struct HumanoidRig
{
    struct Bone
    {
        int32_t parent;
        float x, y, z;  // local T-pose position relative to the parent
        float mass;
    };
    // In human bone order.
    static constexpr Bone kBones[kinetra::animation::kHumanBoneCount] = {
        {-1, 0.0f, 1.0f, 0.0f, 0.195f},    // Hips
        {0, 0.1f, -0.05f, 0.0f, 0.1f},     // LeftUpperLeg
        {0, -0.1f, -0.05f, 0.0f, 0.1f},    // RightUpperLeg
        {1, 0.0f, -0.45f, 0.0f, 0.05f},    // LeftLowerLeg
        {2, 0.0f, -0.45f, 0.0f, 0.05f},    // RightLowerLeg
        {3, 0.0f, -0.45f, 0.0f, 0.015f},   // LeftFoot
        {4, 0.0f, -0.45f, 0.0f, 0.015f},   // RightFoot
        {0, 0.0f, 0.1f, 0.0f, 0.1f},       // Spine
        {7, 0.0f, 0.2f, 0.0f, 0.15f},      // Chest
        {8, 0.0f, 0.25f, 0.0f, 0.01f},     // Neck
        {9, 0.0f, 0.1f, 0.0f, 0.07f},      // Head
        {8, 0.05f, 0.2f, 0.0f, 0.01f},     // LeftShoulder
        {8, -0.05f, 0.2f, 0.0f, 0.01f},    // RightShoulder
        {11, 0.1f, 0.0f, 0.0f, 0.03f},     // LeftUpperArm
        {12, -0.1f, 0.0f, 0.0f, 0.03f},    // RightUpperArm
        {13, 0.3f, 0.0f, 0.0f, 0.02f},     // LeftLowerArm
        {14, -0.3f, 0.0f, 0.0f, 0.02f},    // RightLowerArm
        {15, 0.25f, 0.0f, 0.0f, 0.005f},   // LeftHand
        {16, -0.25f, 0.0f, 0.0f, 0.005f},  // RightHand
        {5, 0.0f, -0.05f, 0.12f, 0.0025f}, // LeftToes
        {6, 0.0f, -0.05f, 0.12f, 0.0025f}, // RightToes
        {10, 0.03f, 0.08f, 0.08f, 0.0f},   // LeftEye
        {10, -0.03f, 0.08f, 0.08f, 0.0f},  // RightEye
        {10, 0.0f, 0.02f, 0.06f, 0.01f},   // Jaw
    };

    kinetra::memory::ChainedAllocator allocator{16384};
    kinetra::animation::Skeleton* skeleton = nullptr;
    kinetra::animation::SkeletonPose* pose = nullptr;  // the local T-pose
    kinetra::animation::Human* human = nullptr;

    HumanoidRig()
    {
        using namespace kinetra;
        using namespace kinetra::animation;
        constexpr uint32_t n = kHumanBoneCount;
        skeleton = NewBlobRecord<Skeleton>(allocator);
        SkeletonNode* nodes = NewZeroedBlobArray<SkeletonNode>(allocator, n);
        uint32_t* ids = NewZeroedBlobArray<uint32_t>(allocator, n);
        Axes* axes = static_cast<Axes*>(allocator.Allocate(sizeof(Axes) * n, alignof(Axes)));
        pose = NewBlobRecord<SkeletonPose>(allocator);
        math::xform* transforms = static_cast<math::xform*>(allocator.Allocate(sizeof(math::xform) * n, 16));
        human = NewBlobRecord<Human>(allocator);
        for (uint32_t i = 0; i < n; ++i)
        {
            const Bone& bone = kBones[i];
            nodes[i] = SkeletonNode{bone.parent, int32_t(i)};
            ids[i] = AnimationNameHash(GetBoneName(i));
            new (&axes[i]) Axes();
            axes[i].m_Length = std::sqrt(bone.x * bone.x + bone.y * bone.y + bone.z * bone.z);
            axes[i].m_LimitMin = math::float4(-0.7f, -0.7f, -0.7f, 0.0f);
            axes[i].m_LimitMax = math::float4(0.7f, 0.7f, 0.7f, 0.0f);
            axes[i].m_Type = 1;
            new (&transforms[i]) math::xform();
            transforms[i].t = math::float4(bone.x, bone.y, bone.z, 0.0f);
            human->m_HumanBoneIndex[i] = int32_t(i);
            human->m_HumanBoneMass[i] = bone.mass;
        }
        skeleton->m_Count = n;
        skeleton->m_Node.Set(nodes);
        skeleton->m_ID.Set(ids);
        skeleton->m_AxesCount = n;
        skeleton->m_AxesArray.Set(axes);
        pose->m_Count = n;
        pose->m_X.Set(transforms);
        human->m_Skeleton.Set(skeleton);
        human->m_SkeletonPose.Set(pose);
        human->m_Scale = 1.0f;
        human->m_ArmTwist = 0.5f;
        human->m_ForeArmTwist = 0.5f;
        human->m_UpperLegTwist = 0.5f;
        human->m_LegTwist = 0.5f;
        human->m_ArmStretch = 0.05f;
        human->m_LegStretch = 0.05f;
        human->m_FeetSpacing = 0.0f;
        human->m_HasTDoF = true;
    }
    HumanoidRig(const HumanoidRig&) = delete;
    HumanoidRig& operator=(const HumanoidRig&) = delete;
};
