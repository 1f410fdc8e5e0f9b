#pragma once

#include <cstdint>

#include "Runtime/AnimationStateMachines/Math/Skeleton.h"
#include "Runtime/CoreServices/Memory/KinetraAllocator.h"

namespace kinetra
{
namespace animation
{
// A 3x4 matrix as four columns: the X, Y and Z axes and the translation (every w lane 0).
struct alignas(16) AffineX
{
    math::float4 x = math::float4(1.0f, 0.0f, 0.0f, 0.0f);
    math::float4 y = math::float4(0.0f, 1.0f, 0.0f, 0.0f);
    math::float4 z = math::float4(0.0f, 0.0f, 1.0f, 0.0f);
    math::float4 t;
};

// One matrix per node, local or global as the caller knows.
struct alignas(16) SkeletonPoseAffine
{
    uint32_t m_Count = 0;
    OffsetPtr<AffineX> m_X;
};

// Operations on whole poses of a skeleton. Counts are taken as the smallest of the skeleton's
// and the poses' counts, and a node whose parent index is not below its own is treated as a
// root, so a damaged skeleton reads nothing outside its poses.

// Poses of the skeleton's node count, every element the identity; no element array for 0 nodes.
SkeletonPose* CreateSkeletonPose(const Skeleton& skeleton, memory::Allocator& allocator);
SkeletonPoseAffine* CreateSkeletonPoseAffine(const Skeleton& skeleton, memory::Allocator& allocator);
void DestroySkeletonPose(SkeletonPose* pose, memory::Allocator& allocator);
void DestroySkeletonPose(SkeletonPoseAffine* pose, memory::Allocator& allocator);

// The first min(counts) elements.
void SkeletonPoseCopy(const SkeletonPose& source, SkeletonPose& destination);
// Rotation columns scaled by the scale lanes, then the translation.
AffineX AffineFromXform(const math::xform& x);
void SkeletonPoseToAffine(const SkeletonPose& source, SkeletonPoseAffine& destination);
// destination[map[i]] = source[i] for i below count; map entries outside the destination are
// skipped.
void SkeletonPoseScatter(const SkeletonPose& source, SkeletonPose& destination, uint32_t count, const int32_t* map);
void SkeletonPoseScatterToAffine(const SkeletonPose& source, SkeletonPoseAffine& destination, uint32_t count,
                                 const int32_t* map);

// Parent-relative to root-relative, every node in order.
void SkeletonPoseComputeGlobal(const Skeleton& skeleton, const SkeletonPose& local, SkeletonPose& global);
void SkeletonPoseComputeGlobalAffine(const Skeleton& skeleton, const SkeletonPoseAffine& local,
                                     SkeletonPoseAffine& global);
// The globals of stop node b and every node below it on the way to a (b's parent's global is
// taken as it is; the root as b recomputes the whole path).
void SkeletonPoseComputeGlobalChain(const Skeleton& skeleton, const SkeletonPose& local, SkeletonPose& global,
                                    int32_t a, int32_t b);
void SkeletonPoseComputeGlobalChainAffine(const Skeleton& skeleton, const SkeletonPoseAffine& local,
                                          SkeletonPoseAffine& global, int32_t a, int32_t b);
// The locals of a, its parent, ... up to and including b (or the root).
void SkeletonPoseComputeLocalChain(const Skeleton& skeleton, const SkeletonPose& global, SkeletonPose& local, int32_t a,
                                   int32_t b);
void SkeletonPoseComputeLocalChainAffine(const Skeleton& skeleton, const SkeletonPoseAffine& global,
                                         SkeletonPoseAffine& local, int32_t a, int32_t b);
// The chains above, rotations only.
void SkeletonPoseComputeGlobalQ(const Skeleton& skeleton, const SkeletonPose& local, SkeletonPose& global, int32_t a,
                                int32_t b);
void SkeletonPoseComputeLocalQ(const Skeleton& skeleton, const SkeletonPose& global, SkeletonPose& local, int32_t a,
                               int32_t b);

// The first node with this ID, -1 for none.
int32_t SkeletonFindNode(const Skeleton& skeleton, uint32_t id);
// Whether child is a node of the skeleton whose parent is parent (a parent index that does not
// come before its node counts as none, as everywhere in these operations).
bool SkeletonIsParentOf(const Skeleton& skeleton, int32_t parent, int32_t child);
// out[i] = the node of b with the ID of a's node i (out holds a's node count).
void SkeletonBuildIndexMap(const Skeleton& a, const Skeleton& b, int32_t* out);
// out[j] = the last node of a mapped to node j of b, -1 for none (out holds b's node count).
void SkeletonBuildReverseIndexMap(const int32_t* map, const Skeleton& a, const Skeleton& b, int32_t* out);
}  // namespace animation
}  // namespace kinetra
