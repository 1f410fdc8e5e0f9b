/*
 * Ties an avatar skeleton to scene transforms in two ways: by node, for the human skeleton's bones
 * and their ancestors, and by direct child, for children that follow a skeleton node. Both kinds
 * are matched by path hash and live in one AvatarTransformBindings block, made and freed with the
 * same allocator. Each bound transform carries a delete callback that clears its slot, so a
 * binding outlives its transforms without keeping stale pointers. The block must therefore be
 * released through DestroyAvatarTransformBindings, which removes the callbacks before the memory
 * goes. A pose is written back through the node table.
 */
#include "Runtime/AnimationClips/Animator/AvatarTransformBindings.h"

#include <cmath>
#include <new>

#include "Runtime/AnimationClips/Animator/AnimatorGenericBindings.h"
#include "Runtime/AnimationStateMachines/Avatar/AvatarConstant.h"
#include "Runtime/AnimationStateMachines/Skeleton/SkeletonPoseOperations.h"
#include "Runtime/AnimationStateMachines/Values/AnimationNameHash.h"
#include "Runtime/CoreServices/Utilities/dynamic_array.h"
#include "Runtime/MeshesRenderers/Mesh.h"
#include "Runtime/MeshesRenderers/SkinnedMeshRenderer.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/Object.h"
#include "Runtime/SceneGraph/Transform.h"

using kinetra::animation::AvatarConstant;
using kinetra::animation::Skeleton;
using kinetra::animation::SkeletonPose;

namespace
{
// Slots are emptied, not removed: the position in nodes is the skeleton node index, and
// exposedCount still bounds the other table. Users of either table must therefore accept null
// transforms.
void OnAvatarNodeEvent(void* userData, Object* object, int eventType)
{
    if (eventType != kObjectEventWillDelete)
        return;
    auto* bindings = static_cast<AvatarTransformBindings*>(userData);
    for (uint32_t i = 0; i < bindings->nodeCount; ++i)
        if (bindings->nodes[i] == object)
            bindings->nodes[i] = nullptr;
    for (uint32_t i = 0; i < bindings->exposedCount; ++i)
        if (bindings->exposed[i].transform == object)
            bindings->exposed[i] = ExposedTransform();
}

// The test keeps it to one callback for each pair of transform and bindings, so a single removal
// is enough later.
void WatchAvatarNode(AvatarTransformBindings& bindings, Transform& transform)
{
    if (!Object::HasEventCallback(&transform, &OnAvatarNodeEvent, &bindings))
        Object::AddEventCallback(&transform, &OnAvatarNodeEvent, &bindings);
}

void UnwatchAvatarNode(AvatarTransformBindings& bindings, Transform* transform)
{
    if (transform != nullptr && Object::HasEventCallback(transform, &OnAvatarNodeEvent, &bindings))
        Object::RemoveEventCallback(transform, &OnAvatarNodeEvent, &bindings);
}

// A skinned child follows its mesh's root bone when the skeleton has it.
int32_t ExposedPoseIndex(const Transform& child, const Skeleton& skeleton, int32_t ownIndex)
{
    GameObject* gameObject = child.GetGameObject();
    if (gameObject == nullptr)
        return ownIndex;
    for (int i = 0; i < gameObject->GetComponentCount(); ++i)
    {
        auto* renderer = dynamic_cast<SkinnedMeshRenderer*>(gameObject->GetComponentAtIndex(i));
        const Mesh* mesh = renderer != nullptr ? renderer->GetMesh() : nullptr;
        if (mesh == nullptr || mesh->GetRootBoneNameHash() == 0)
            continue;
        const int32_t rootBone = kinetra::animation::SkeletonFindNode(skeleton, mesh->GetRootBoneNameHash());
        return rootBone >= 0 ? rootBone : ownIndex;
    }
    return ownIndex;
}

// Constructed in place in allocator memory, so it has to be ended by an explicit destructor call
// and Deallocate, not by delete.
AvatarTransformBindings* NewAvatarTransformBindings(kinetra::memory::Allocator& allocator)
{
    void* memory = allocator.Allocate(sizeof(AvatarTransformBindings), alignof(AvatarTransformBindings));
    return memory != nullptr ? new (memory) AvatarTransformBindings() : nullptr;
}

// Marks every node the human skeleton lists, and each of its ancestors. Parent links that do
// not point below their node end the climb, so a damaged skeleton cannot loop.
void MarkRequiredNodes(const AvatarConstant& avatar, const Skeleton& skeleton, dynamic_array<uint8_t>& required)
{
    const int32_t* humanNodes = avatar.m_HumanSkeletonIndexArray.Get();
    if (skeleton.m_Node.IsNull())
        return;
    for (uint32_t i = 0; i < avatar.m_HumanSkeletonIndexCount && humanNodes != nullptr; ++i)
    {
        int32_t node = humanNodes[i];
        // A node already marked ends the climb, because its ancestors were marked with it. With
        // parents 5 to 2 to 0 and the list {5, 2}, the first entry marks 5, 2 and 0, and the
        // second stops at once. Indices outside the skeleton are ignored.
        while (node >= 0 && uint32_t(node) < skeleton.m_Count && required[uint32_t(node)] == 0)
        {
            required[uint32_t(node)] = 1;
            const int32_t parent = skeleton.m_Node[uint32_t(node)].m_ParentId;
            // Each step goes to a smaller index, so the climb takes at most as many steps as there
            // are nodes. A node 4 with parent 6 stops at 4.
            node = parent < node ? parent : -1;
        }
    }
}

kinetra::math::float4 LocalPositionOf(const Transform& transform)
{
    const Vector3f p = transform.GetLocalPosition();
    return kinetra::math::float4(p.x, p.y, p.z, 0.0f);
}

kinetra::math::float4 LocalRotationOf(const Transform& transform)
{
    const Quaternionf q = transform.GetLocalRotation();
    return kinetra::math::float4(q.x, q.y, q.z, q.w);
}
}  // namespace

// Linear search in which the first match wins. The result indexes the avatar's name table, and -1
// means the path is not in it.
int32_t SkeletonNameIndex(const AvatarConstant& avatar, uint32_t pathHash)
{
    const uint32_t* names = avatar.m_SkeletonNameIDArray.Get();
    for (uint32_t i = 0; i < avatar.m_SkeletonNameIDCount && names != nullptr; ++i)
        if (names[i] == pathHash)
            return int32_t(i);
    return -1;
}

// Returns null without an avatar skeleton or when memory runs out. A skeleton with no nodes gives
// a block with nothing bound, so callers must tell the two apart. The caller owns the result.
AvatarTransformBindings* BindAvatarTransforms(Transform& animatorTransform, const AvatarConstant& avatar,
                                              kinetra::memory::Allocator& allocator)
{
    const Skeleton* skeleton = avatar.m_AvatarSkeleton.Get();
    if (skeleton == nullptr)
        return nullptr;
    AvatarTransformBindings* bindings = NewAvatarTransformBindings(allocator);
    if (bindings == nullptr || skeleton->m_Count == 0)
        return bindings;
    bindings->nodes = static_cast<Transform**>(allocator.Allocate(sizeof(Transform*) * skeleton->m_Count,
                                                                  alignof(Transform*)));
    bindings->pose = kinetra::animation::CreateSkeletonPose(*skeleton, allocator);
    if (bindings->nodes == nullptr || bindings->pose == nullptr)
    {
        DestroyAvatarTransformBindings(bindings, allocator);
        return nullptr;
    }
    // Set only once both allocations have succeeded, so the failure path above does not walk a
    // table that is missing or not yet filled. The loop below then empties every slot, since
    // Allocate is not relied on to do so.
    bindings->nodeCount = skeleton->m_Count;
    for (uint32_t i = 0; i < bindings->nodeCount; ++i)
        bindings->nodes[i] = nullptr;

    dynamic_array<uint8_t> required(kMemTempAlloc);
    required.resize(skeleton->m_Count);
    if (required.size() != skeleton->m_Count)
    {
        DestroyAvatarTransformBindings(bindings, allocator);
        return nullptr;
    }
    MarkRequiredNodes(avatar, *skeleton, required);
    dynamic_array<TransformHierarchyEntry> hierarchy(kMemTempAlloc);
    CollectTransformHierarchy(animatorTransform, kinetra::animation::kEmptyPathRegister, hierarchy);
    // Nodes that are not required, or that have no transform with their path, stay null and are
    // passed over when a pose is written.
    for (const TransformHierarchyEntry& entry : hierarchy)
    {
        const int32_t node = kinetra::animation::SkeletonFindNode(*skeleton, entry.pathHash);
        // The first transform with the node's path wins.
        if (node < 0 || required[uint32_t(node)] == 0 || bindings->nodes[node] != nullptr)
            continue;
        bindings->nodes[node] = entry.transform;
        bindings->channelFlag = 3;
        // The pose starts from where the transform stands at binding time. Only position and
        // rotation are taken; the scale remains as CreateSkeletonPose left it.
        kinetra::math::xform& x = bindings->pose->m_X[uint32_t(node)];
        x.t = LocalPositionOf(*entry.transform);
        x.q = LocalRotationOf(*entry.transform);
        WatchAvatarNode(*bindings, *entry.transform);
    }
    return bindings;
}

// Looks at direct children only, never deeper. As in BindAvatarTransforms, null means no skeleton
// or no memory, while an animator without children gets an empty block.
AvatarTransformBindings* BindExposedTransforms(Transform& animatorTransform, const AvatarConstant& avatar,
                                               kinetra::memory::Allocator& allocator)
{
    const Skeleton* skeleton = avatar.m_AvatarSkeleton.Get();
    if (skeleton == nullptr)
        return nullptr;
    AvatarTransformBindings* bindings = NewAvatarTransformBindings(allocator);
    const int childCount = animatorTransform.GetChildrenCount();
    if (bindings == nullptr || childCount == 0)
        return bindings;
    // Sized for every child, though fewer may be used. With five children of which two match no
    // node, exposedCount ends at 3 and the last two slots stay unused.
    bindings->exposed = static_cast<ExposedTransform*>(
        allocator.Allocate(sizeof(ExposedTransform) * uint32_t(childCount), alignof(ExposedTransform)));
    if (bindings->exposed == nullptr)
    {
        DestroyAvatarTransformBindings(bindings, allocator);
        return nullptr;
    }
    const uint32_t ownRegister = kinetra::animation::kEmptyPathRegister;
    for (int i = 0; i < childCount; ++i)
    {
        Transform& child = animatorTransform.GetChild(i);
        // Starting from the empty path register makes the path relative to the animator, so for a
        // direct child it is just the name.
        const uint32_t path =
            kinetra::animation::PathHashFromRegister(kinetra::animation::AppendPathHash(ownRegister, child.GetName(), '/'));
        const int32_t own = SkeletonNameIndex(avatar, path);
        const int32_t pose = ExposedPoseIndex(child, *skeleton, own);
        // The pose index decides, not the child's own. A skinned child with own index -1 whose
        // mesh root bone is node 7 is still exposed, with -1 and 7 stored.
        if (pose < 0)
            continue;
        bindings->exposed[bindings->exposedCount++] = ExposedTransform{&child, own, pose};
        WatchAvatarNode(*bindings, child);
    }
    return bindings;
}

// Accepts null and half-built blocks, so the binding functions also use it when an allocation
// fails.
void DestroyAvatarTransformBindings(AvatarTransformBindings* bindings, kinetra::memory::Allocator& allocator)
{
    if (bindings == nullptr)
        return;
    // The callbacks hold a pointer to this block. They must be gone before it is freed, or
    // deleting a transform later would write into released memory. Slots already emptied by a
    // deletion are skipped.
    for (uint32_t i = 0; i < bindings->nodeCount; ++i)
        UnwatchAvatarNode(*bindings, bindings->nodes[i]);
    for (uint32_t i = 0; i < bindings->exposedCount; ++i)
        UnwatchAvatarNode(*bindings, bindings->exposed[i].transform);
    if (bindings->exposed != nullptr)
        allocator.Deallocate(bindings->exposed);
    if (bindings->pose != nullptr)
        kinetra::animation::DestroySkeletonPose(bindings->pose, allocator);
    if (bindings->nodes != nullptr)
        allocator.Deallocate(bindings->nodes);
    bindings->~AvatarTransformBindings();
    allocator.Deallocate(bindings);
}

// Writes the pose from firstNode onwards; passing 1 leaves node 0 alone. The smaller count ends
// the loop: with 30 bound nodes and a pose of 28, the last index written is 27. Scale is not
// written.
void WriteSkeletonPoseToTransforms(const AvatarTransformBindings& bindings, const SkeletonPose& pose, uint32_t firstNode)
{
    for (uint32_t i = firstNode; i < bindings.nodeCount && i < pose.m_Count; ++i)
    {
        Transform* transform = bindings.nodes[i];
        if (transform == nullptr)
            continue;
        const kinetra::math::xform& x = pose.m_X[i];
        transform->SetLocalPositionDeferred(Vector3f(x.t.x, x.t.y, x.t.z));
        // Animated rotations need not have unit length, so they pass through the normalising
        // helper before they reach the transform.
        transform->SetLocalRotationDeferred(NormalizedAnimatedRotation(x.q));
    }
}
