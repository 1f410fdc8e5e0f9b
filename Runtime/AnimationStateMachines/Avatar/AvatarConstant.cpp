/*
 * Assembles an avatar constant from ready-made skeletons, poses and a human, and derives the index
 * maps between the skeletons. With a human skeleton it builds a map to the avatar skeleton and one
 * back; without a human it may build a root-motion map instead. DestroyAvatarConstant explicitly
 * deallocates the maps and deletes the record, but does not itself release the skeletons, poses or
 * human passed in.
 */
#include "Runtime/AnimationStateMachines/Avatar/AvatarConstant.h"

#include <algorithm>

#include "Runtime/AnimationStateMachines/Blob/BlobAllocation.h"
#include "Runtime/AnimationStateMachines/Skeleton/SkeletonPoseOperations.h"

namespace kinetra
{
namespace animation
{
namespace
{
// A skeleton without a node array counts as empty, whatever its m_Count says.
uint32_t NodeCount(const Skeleton* skeleton)
{
    return skeleton == nullptr || skeleton->m_Node.IsNull() ? 0 : skeleton->m_Count;
}

// For each node of from, the node of to with its ID (-1 without a to skeleton).
int32_t* NewIndexMap(const Skeleton& from, const Skeleton* to, uint32_t& count, memory::Allocator& allocator)
{
    // The count is cleared first and set only once the map is filled, so a failed allocation
    // leaves 0 entries and a null map.
    count = 0;
    const uint32_t nodes = NodeCount(&from);
    int32_t* map = NewZeroedBlobArray<int32_t>(allocator, nodes);
    if (map == nullptr)
        return nullptr;
    // A zeroed map would point every node at node 0, so the missing skeleton has to be marked with
    // -1.
    if (to == nullptr)
        std::fill(map, map + nodes, -1);
    else
        SkeletonBuildIndexMap(from, *to, map);
    count = nodes;
    return map;
}

// Pointer and count are reset together, and a map that was never built is accepted.
void DeleteArray(uint32_t& count, OffsetPtr<int32_t>& array, memory::Allocator& allocator)
{
    if (!array.IsNull())
        allocator.Deallocate(array.Get());
    array.Set(nullptr);
    count = 0;
}
}  // namespace

AvatarConstant* CreateAvatarConstant(Skeleton* skeleton, SkeletonPose* skeletonPose, SkeletonPose* defaultPose,
                                     Human* human, Skeleton* rootMotionSkeleton, int32_t rootMotionBoneIndex,
                                     const math::xform& rootMotionBoneX, memory::Allocator& allocator)
{
    AvatarConstant* constant = NewBlobRecord<AvatarConstant>(allocator);
    if (constant == nullptr)
        return nullptr;
    constant->m_AvatarSkeleton.Set(skeleton);
    constant->m_AvatarSkeletonPose.Set(skeletonPose);
    constant->m_DefaultPose.Set(defaultPose);
    constant->m_Human.Set(human);
    constant->m_RootMotionSkeleton.Set(rootMotionSkeleton);
    constant->m_RootMotionBoneIndex = rootMotionBoneIndex;
    constant->m_RootMotionBoneX = rootMotionBoneX;

    const Skeleton* humanSkeleton = human == nullptr ? nullptr : human->m_Skeleton.Get();
    // A human without a skeleton gets no maps at all, because the other branch requires that there
    // is no human.
    if (humanSkeleton != nullptr)
    {
        int32_t* map = NewIndexMap(*humanSkeleton, skeleton, constant->m_HumanSkeletonIndexCount, allocator);
        constant->m_HumanSkeletonIndexArray.Set(map);
        const uint32_t avatarNodes = NodeCount(skeleton);
        // This map has one entry per avatar node, the first one per human node: 3 human nodes and
        // 5 avatar nodes give lengths 3 and 5.
        int32_t* reverse = NewZeroedBlobArray<int32_t>(allocator, avatarNodes);
        if (reverse != nullptr && map != nullptr)
        {
            // The reverse map is derived from the forward one, so it is stored only when both
            // allocations succeeded.
            SkeletonBuildReverseIndexMap(map, *humanSkeleton, *skeleton, reverse);
            constant->m_HumanSkeletonReverseIndexArray.Set(reverse);
            constant->m_HumanSkeletonReverseIndexCount = avatarNodes;
        }
        else if (reverse != nullptr)
        {
            // The constant has not taken this array over, so nothing else would release it.
            allocator.Deallocate(reverse);
        }
    }
    else if (human == nullptr && rootMotionBoneIndex != -1 && rootMotionSkeleton != nullptr)
    {
        // Reached only without a human, with a root-motion bone other than -1 and with a
        // root-motion skeleton to map from.
        constant->m_RootMotionSkeletonIndexArray.Set(
            NewIndexMap(*rootMotionSkeleton, skeleton, constant->m_RootMotionSkeletonIndexCount, allocator));
    }
    return constant;
}

void DestroyAvatarConstant(AvatarConstant* constant, memory::Allocator& allocator)
{
    if (constant == nullptr)
        return;
    // Which maps exist depends on the branch taken at creation; DeleteArray skips null ones, so
    // all three can be passed without asking.
    DeleteArray(constant->m_HumanSkeletonIndexCount, constant->m_HumanSkeletonIndexArray, allocator);
    DeleteArray(constant->m_HumanSkeletonReverseIndexCount, constant->m_HumanSkeletonReverseIndexArray, allocator);
    DeleteArray(constant->m_RootMotionSkeletonIndexCount, constant->m_RootMotionSkeletonIndexArray, allocator);
    DeleteBlobRecord(constant, allocator);
}
}  // namespace animation
}  // namespace kinetra
