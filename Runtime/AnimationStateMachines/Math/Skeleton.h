#pragma once

#include <cstdint>

#include "Runtime/AnimationStateMachines/Blob/OffsetPtr.h"
#include "Runtime/AnimationStateMachines/Math/xform.h"

namespace kinetra
{
namespace animation
{
struct SkeletonNode
{
    int32_t m_ParentId = -1;  // lower than the node's own index; -1 for the root
    int32_t m_AxesId = -1;    // -1 without a joint frame
};

// The joint frame and range of motion of one node: q = pre * r * conjugate(post).
struct alignas(16) Axes
{
    math::float4 m_PreQ = math::QuaternionIdentity();
    math::float4 m_PostQ = math::QuaternionIdentity();
    math::float4 m_Sgn = math::float4(1.0f, 1.0f, 1.0f, 1.0f);
    math::float4 m_LimitMin;
    math::float4 m_LimitMax;
    float m_Length = 1.0f;
    int32_t m_Type = 0;
};

// A node hierarchy, parents before children.
struct Skeleton
{
    uint32_t m_Count = 0;
    OffsetPtr<SkeletonNode> m_Node;
    OffsetPtr<uint32_t> m_ID;
    uint32_t m_AxesCount = 0;
    OffsetPtr<Axes> m_AxesArray;
};

// One transform per node, local or global as the caller knows.
struct alignas(16) SkeletonPose
{
    uint32_t m_Count = 0;
    OffsetPtr<math::xform> m_X;
};
}  // namespace animation
}  // namespace kinetra
