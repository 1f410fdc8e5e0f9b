#pragma once

#include <cstdint>

#include "Runtime/AnimationStateMachines/Math/Skeleton.h"

class Transform;

namespace kinetra
{
namespace animation
{
// Finds which transform of an Animator's hierarchy plays its avatar's root, by the path hashes
// of the avatar skeleton's nodes (the names below the root joined with "/") or by plain child
// name hashes. Path states are the uncomplemented CRC-32 registers of AppendPathHash.

// The first child, trying positions start, start + 1, ... round the child list, whose path
// below parentState hashes to targetHash; its state goes to outState. Null when none does.
Transform* FindChildByPathHash(const Transform& transform, uint32_t parentState, uint32_t targetHash,
                               uint32_t startIndex, uint32_t& outState);
// How many nodes below skeleton node `node` match transforms below `transform` by path.
uint32_t CountSkeletonMatches(const Transform& transform, const Skeleton& skeleton, uint32_t node,
                              uint32_t parentState);
// The (child, hash) pairs where the hash is the name hash of the child's name.
uint32_t CountNameMatches(const Transform& transform, uint32_t hashCount, const uint32_t* hashes);
// The best-scoring transform of root's hierarchy in pre-order (ties keep the first); null when
// nothing scores above 0. With useSkeleton the skeleton's paths score, else the name hashes.
Transform* FindAvatarRoot(const Skeleton* skeleton, uint32_t hashCount, const uint32_t* hashes, Transform& root,
                          bool useSkeleton);
}  // namespace animation
}  // namespace kinetra
