/*
 * Builds an avatar's skeleton pose from evaluated animation values and delivers it either as an
 * affine pose or as local values on exposed scene transforms. Both entry points go through
 * WithAnimatorPose, which overlays the bound values on the avatar's default pose, composes the
 * nodes down the skeleton and passes the result to a callback. The callback has to take what it
 * needs before it returns, because both work poses go back to the scratch allocator right after
 * it. The root each caller passes decides the frame: the Animator's world root for the global
 * pose, identity for the exposed transforms.
 */
#include "Runtime/AnimationClips/Animator/AnimatorGlobalPose.h"

#include "Runtime/AnimationClips/Animator/AnimatorGenericBindings.h"
#include "Runtime/AnimationClips/Animator/AvatarTransformBindings.h"
#include "Runtime/AnimationStateMachines/Avatar/AvatarConstant.h"
#include "Runtime/AnimationStateMachines/Skeleton/SkeletonPoseOperations.h"
#include "Runtime/AnimationStateMachines/Values/ValueArray.h"
#include "Runtime/SceneGraph/Transform.h"

using namespace kinetra::animation;
using kinetra::math::float4;

namespace
{
// A value slot that lies inside its section, or null.
const float4* PoseValueAt(const float4* section, uint32_t count, int32_t slot)
{
    // With a count of 3, slots 0 to 2 give a pointer, while -1 (not animated) and 3 give null,
    // which callers take as "keep what the node holds".
    return slot >= 0 && uint32_t(slot) < count && section != nullptr ? &section[slot] : nullptr;
}

// Each part is replaced on its own: a node with only a rotation slot keeps the position and scale
// it already had.
void ApplyNodeValuesToPose(const AnimatorNodeValueIndices& slots, const ValueArray& values, kinetra::math::xform& node)
{
    if (const float4* p = PoseValueAt(values.m_PositionValues.Get(), values.m_PositionCount, slots.position))
        node.t = float4(p->x, p->y, p->z, 0.0f);
    if (const float4* q = PoseValueAt(values.m_QuaternionValues.Get(), values.m_QuaternionCount, slots.rotation))
    {
        // The rotation must have unit length before it is composed down the skeleton, or the error
        // would spread to every node below.
        const Quaternionf unit = NormalizedAnimatedRotation(*q);
        node.q = float4(unit.x, unit.y, unit.z, unit.w);
    }
    if (const float4* s = PoseValueAt(values.m_ScaleValues.Get(), values.m_ScaleCount, slots.scale))
        node.s = float4(s->x, s->y, s->z, 1.0f);
}

// The avatar's default pose with the evaluated values over it and the world root as node 0.
void FillAnimatorLocalPose(const AvatarConstant& avatar, const AnimatorGenericBindings& bindings,
                           const ValueArray& values, const kinetra::math::xform& root, SkeletonPose& local)
{
    // The copy has to come before the bound values, since it overwrites the whole pose.
    if (const SkeletonPose* defaults = avatar.m_DefaultPose.Get(); defaults != nullptr && !defaults->m_X.IsNull())
        SkeletonPoseCopy(*defaults, local);
    // The shorter of the two counts ends the loop: with 20 nodes and 15 slot records, nodes 15 to
    // 19 stay at their default pose.
    for (uint32_t node = 0; node < local.m_Count && node < bindings.nodeCount && bindings.nodeValueIndices != nullptr;
         ++node)
        ApplyNodeValuesToPose(bindings.nodeValueIndices[node], values, local.m_X[node]);
    // Set last, so a value bound to node 0 cannot displace the root the caller asked for.
    if (local.m_Count > 0)
        local.m_X[0] = root;
}
}  // namespace

namespace
{
// The skeleton's pose in the frame of `root`'s parent, from the evaluated values; false when the
// avatar has no skeleton or the scratch has no memory.
template <class UsePose>
bool WithAnimatorPose(const AvatarConstant& avatar, const AnimatorGenericBindings& bindings, const ValueArray& values,
                      const kinetra::math::xform& root, kinetra::memory::Allocator& scratch, UsePose&& use)
{
    const Skeleton* skeleton = avatar.m_AvatarSkeleton.Get();
    if (skeleton == nullptr || skeleton->m_Count == 0)
        return false;
    SkeletonPose* local = CreateSkeletonPose(*skeleton, scratch);
    SkeletonPose* world = CreateSkeletonPose(*skeleton, scratch);
    // A pose can exist without its node array, so the array is tested apart from the pointer.
    const bool made = local != nullptr && world != nullptr && !local->m_X.IsNull() && !world->m_X.IsNull();
    if (made)
    {
        FillAnimatorLocalPose(avatar, bindings, values, root, *local);
        SkeletonPoseComputeGlobal(*skeleton, *local, *world);
        use(*world);
    }
    DestroySkeletonPose(world, scratch);
    DestroySkeletonPose(local, scratch);
    return made;
}
}  // namespace

bool ComputeAnimatorGlobalPose(const AvatarConstant& avatar, const AnimatorGenericBindings& bindings,
                               const ValueArray& values, const kinetra::math::xform& root, SkeletonPoseAffine& global,
                               kinetra::memory::Allocator& scratch)
{
    return WithAnimatorPose(avatar, bindings, values, root, scratch,
                            [&global](const SkeletonPose& world) { SkeletonPoseToAffine(world, global); });
}

void WriteExposedTransforms(const AvatarConstant& avatar, const AnimatorGenericBindings& bindings,
                            const ValueArray& values, const AvatarTransformBindings& transforms,
                            kinetra::memory::Allocator& scratch)
{
    if (transforms.exposedCount == 0)
        return;
    // With the Animator's own transform as the root node, every node's pose is relative to it,
    // which is what its direct children take as their local values.
    WithAnimatorPose(avatar, bindings, values, kinetra::math::xform(), scratch, [&](const SkeletonPose& relative) {
        for (uint32_t i = 0; i < transforms.exposedCount; ++i)
        {
            const ExposedTransform& exposed = transforms.exposed[i];
            // A skipped entry leaves its transform as it is; the others are still written.
            if (exposed.transform == nullptr || exposed.poseIndex < 0 || uint32_t(exposed.poseIndex) >= relative.m_Count)
                continue;
            const kinetra::math::xform& x = relative.m_X[uint32_t(exposed.poseIndex)];
            exposed.transform->SetLocalPositionDeferred(Vector3f(x.t.x, x.t.y, x.t.z));
            exposed.transform->SetLocalRotationDeferred(NormalizedAnimatedRotation(x.q));
            // The flags run parallel to the exposed transforms, so the same index serves both. A
            // transform without a set flag keeps the scale it has in the scene.
            if (i < bindings.exposedCount && bindings.exposedScaleFlags != nullptr && bindings.exposedScaleFlags[i] != 0)
                exposed.transform->SetLocalScaleDeferred(Vector3f(x.s.x, x.s.y, x.s.z));
        }
    });
}
