/*
 * Scores the transforms of a hierarchy against a skeleton's path hashes or a list of child name
 * hashes and returns the one that fits best. FindAvatarRoot lists the hierarchy parent first and
 * scores the candidates in that order, treating a candidate as skeleton node 0. Path scoring walks
 * the skeleton and the transforms down together, handing the running hash register from parent to
 * child so that no path string is built. Nothing is kept between calls.
 */
#include "Runtime/AnimationStateMachines/Avatar/AvatarHierarchyMatch.h"

#include "Runtime/AnimationStateMachines/Values/AnimationNameHash.h"
#include "Runtime/CoreServices/Utilities/dynamic_array.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/SceneGraph/Transform.h"

namespace kinetra
{
namespace animation
{
namespace
{
const char* TransformName(const Transform& transform)
{
    const GameObject* object = transform.GetGameObject();
    return object != nullptr ? object->GetName() : "";
}

void CollectPreOrder(Transform& transform, dynamic_array<Transform*>& list)
{
    list.push_back(&transform);
    for (int i = 0; i < transform.GetChildrenCount(); ++i)
        CollectPreOrder(transform.GetChild(i), list);
}

uint32_t ScoreCandidate(const Transform& candidate, const Skeleton* skeleton, uint32_t hashCount,
                        const uint32_t* hashes, bool useSkeleton)
{
    if (useSkeleton)
        return skeleton != nullptr && skeleton->m_Count > 0 ? CountSkeletonMatches(candidate, *skeleton, 0, kEmptyPathRegister) : 0;
    return CountNameMatches(candidate, hashCount, hashes);
}
}  // namespace

Transform* FindChildByPathHash(const Transform& transform, uint32_t parentState, uint32_t targetHash,
                               uint32_t startIndex, uint32_t& outState)
{
    // A transform without children never enters the loop, so the modulo cannot divide by zero.
    // With 4 children and startIndex 3, the positions tried are 3, 0, 1, 2.
    const uint32_t count = uint32_t(transform.GetChildrenCount());
    for (uint32_t i = 0; i < count; ++i)
    {
        Transform& child = transform.GetChild(int((startIndex + i) % count));
        const uint32_t state = AppendPathHash(parentState, TransformName(child), '/');
        // The register is finished for the comparison only; outState keeps the unfinished one,
        // which the next level down can extend.
        if (PathHashFromRegister(state) == targetHash)
        {
            outState = state;
            return &child;
        }
    }
    return nullptr;
}

uint32_t CountSkeletonMatches(const Transform& transform, const Skeleton& skeleton, uint32_t node,
                              uint32_t parentState)
{
    if (skeleton.m_Node.IsNull() || skeleton.m_ID.IsNull())
        return 0;
    uint32_t matches = 0;
    uint32_t matchedChildren = 0;
    // Children are looked for only after their parent in the node array, so j is greater than node
    // and the recursion must end.
    for (uint32_t j = node + 1; j < skeleton.m_Count; ++j)
    {
        if (skeleton.m_Node[j].m_ParentId != int32_t(node))
            continue;
        uint32_t childState = 0;
        // When the transforms stand in skeleton order, starting at the number already matched
        // finds the next child on the first try.
        const Transform* child =
            FindChildByPathHash(transform, parentState, skeleton.m_ID[j], matchedChildren, childState);
        if (child == nullptr)
            continue;
        // An unmatched node never gets here, so its whole subtree scores nothing.
        matches += 1 + CountSkeletonMatches(*child, skeleton, j, childState);
        ++matchedChildren;
    }
    return matches;
}

uint32_t CountNameMatches(const Transform& transform, uint32_t hashCount, const uint32_t* hashes)
{
    if (hashes == nullptr)
        return 0;
    uint32_t matches = 0;
    for (int i = 0; i < transform.GetChildrenCount(); ++i)
    {
        const uint32_t nameHash = AnimationNameHash(TransformName(transform.GetChild(i)));
        for (uint32_t h = 0; h < hashCount; ++h)
            matches += hashes[h] == nameHash ? 1 : 0;
    }
    return matches;
}

Transform* FindAvatarRoot(const Skeleton* skeleton, uint32_t hashCount, const uint32_t* hashes, Transform& root,
                          bool useSkeleton)
{
    dynamic_array<Transform*> candidates(kMemTempAlloc);
    const uint32_t expected = useSkeleton ? (skeleton != nullptr ? skeleton->m_Count : 0) : hashCount;
    candidates.reserve(size_t(expected) * 2);
    CollectPreOrder(root, candidates);

    Transform* best = nullptr;
    uint32_t bestScore = 0;
    // In pre-order a candidate's descendants all come after it. With 10 transforms, a best score
    // of 6 at i = 3 ends the loop, because only 6 remain.
    for (size_t i = 0; i < candidates.size(); ++i)
    {
        const uint32_t score = ScoreCandidate(*candidates[i], skeleton, hashCount, hashes, useSkeleton);
        if (score > bestScore)
        {
            best = candidates[i];
            bestScore = score;
        }
        // No later transform can match more nodes than the transforms left after it.
        if (bestScore >= candidates.size() - 1 - i)
            break;
    }
    return best;
}
}  // namespace animation
}  // namespace kinetra
