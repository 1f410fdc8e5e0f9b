/*
 * Binds the curves of an animation set to transforms and component properties below an animator's
 * transform, and copies value arrays onto those targets. One binding mode keeps a record per
 * transform curve; the other maps transform curves to avatar skeleton nodes and keeps records for
 * float and object reference curves alone. Value indices are fixed while binding, and the later
 * reads and writes depend on them. Both modes fill the defaults first, copy them into the current
 * values, then watch the targets so that a deleted one is dropped from the records. Transform
 * writes are deferred and need a flush afterwards.
 */
#include "Runtime/AnimationClips/Animator/AnimatorGenericBindings.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "Runtime/AnimationClips/Bindings/AnimationBindingCache.h"
#include "Runtime/AnimationClips/Animator/AvatarTransformBindings.h"
#include "Runtime/AnimationClips/Bindings/AnimationSetBindings.h"
#include "Runtime/AnimationStateMachines/Avatar/AvatarConstant.h"
#include "Runtime/AnimationStateMachines/Skeleton/SkeletonPoseOperations.h"
#include "Runtime/AnimationStateMachines/Avatar/AnimationSet.h"
#include "Runtime/AnimationStateMachines/Values/AnimationNameHash.h"
#include "Runtime/AnimationStateMachines/Values/ValueArrayOperations.h"
#include "Runtime/CoreServices/Math/Quaternion.h"
#include "Runtime/SceneGraph/RectTransform.h"
#include "Runtime/SceneGraph/Transform.h"

using kinetra::animation::AvatarConstant;
using kinetra::animation::Skeleton;
using kinetra::animation::SkeletonPose;
using kinetra::animation::ValueArray;
using kinetra::math::float4;

namespace
{
constexpr int32_t kBindPosition = 1;
constexpr int32_t kBindRotation = 2;
constexpr int32_t kBindScale = 3;
constexpr int32_t kBindEuler = 4;
constexpr float kConstantTolerance = 0.00001f;
constexpr float kDegreesPerRadian = 57.29577951308232f;

Transform* TargetTransform(const BoundProperty& bound) { return static_cast<Transform*>(bound.targetObject); }

// Linear search that returns the first match. CollectTransformHierarchy lists a parent before its
// children and siblings in order, so of two siblings with the same name the earlier one is bound
// and the later one gets no values.
Transform* FindTransformAtPath(const dynamic_array<TransformHierarchyEntry>& entries, uint32_t path)
{
    for (const TransformHierarchyEntry& entry : entries)
        if (entry.pathHash == path)
            return entry.transform;
    return nullptr;
}

// A current local value in the layout the constant values are stored in.
uint32_t CurrentTransformValue(const Vector3f& position, const Quaternionf& rotation, const Vector3f& scale,
                               int32_t kind, float out[4])
{
    // Rotations are compared as four quaternion components. Euler bindings fall through and
    // produce three angles, so the returned width has to agree with the one CountTransformsToWrite
    // uses to step through the constants.
    if (kind == kBindRotation)
    {
        out[0] = rotation.x, out[1] = rotation.y, out[2] = rotation.z, out[3] = rotation.w;
        return 4;
    }
    Vector3f v = kind == kBindPosition ? position : scale;
    if (kind == kBindEuler)
    {
        // The conversion yields radians while Euler constants are compared in degrees, hence the
        // scaling: a turn of 1.5708 radians becomes about 90.
        const Vector3f radians = QuaternionToEulerWithOrder(rotation, RotationOrder(4));
        v = Vector3f(radians.x * kDegreesPerRadian, radians.y * kDegreesPerRadian, radians.z * kDegreesPerRadian);
    }
    out[0] = v.x, out[1] = v.y, out[2] = v.z;
    return 3;
}

// The test is per component, so q and -q count as different although they are the same rotation.
// That costs an extra write but does not lose a value.
bool DiffersFromScene(const float* constant, const float* current, uint32_t count)
{
    for (uint32_t i = 0; i < count; ++i)
        if (!(std::fabs(constant[i] - current[i]) <= kConstantTolerance))  // NaN counts as different
            return true;
    return false;
}

// How many transform values must be written: the varying ones, then constant ones up to the
// last whose stored value differs from the current one. current(i, kind, out) fills the
// current value of binding i and is false for a binding without a target.
template <class CurrentValue>
uint32_t CountTransformsToWrite(const AnimationSetBindings& set, CurrentValue current)
{
    // The result is the length of a prefix, so a matching constant that stands before a differing
    // one is written as well. Take 2 varying bindings followed by a constant position, rotation
    // and position: their values start at offsets 0, 3 and 7. If just the rotation differs, the
    // count is 4; if nothing differs, it stays 2.
    uint32_t count = set.transformBindingsNonConstantSize;
    uint32_t offset = 0;
    for (uint32_t i = set.transformBindingsNonConstantSize; i < set.transformBindingsSize; ++i)
    {
        const int32_t kind = int32_t(set.transformBindings[i].attribute);
        const uint32_t width = kind == kBindRotation ? 4 : 3;
        float value[4];
        // The range check comes first, so a constant that would run past the stored values is
        // neither read nor counted. A binding without a target does not raise the count either.
        if (offset + width <= set.constantCurveValueCount && current(i, kind, value) &&
            DiffersFromScene(set.constantCurveValues + offset, value, width))
            count = i + 1;
        // Advances even for bindings that were not compared, because the constants are packed
        // without gaps and a missed step would shift the ones after it.
        offset += width;
    }
    return count;
}

// Reads the targets from the transform records, so BindTransformRecords has to run first. Unbound
// records, including those of human bones, report no current value and cannot extend the count.
uint32_t CountSceneTransformsToWrite(const AnimationSetBindings& set, const AnimatorGenericBindings& bindings)
{
    return CountTransformsToWrite(set, [&](uint32_t i, int32_t kind, float* out) {
        const Transform* target = TargetTransform(bindings.transformBindings[i]);
        if (target == nullptr)
            return false;
        CurrentTransformValue(target->GetLocalPosition(), target->GetLocalRotation(), target->GetLocalScale(), kind, out);
        return true;
    });
}

// The avatar's default local pose of a skeleton node; null when the avatar has none for it.
const kinetra::math::xform* DefaultPoseOfNode(const AvatarConstant& avatar, int32_t node)
{
    // The node index may be negative for a path that the skeleton lacks; the sign is tested before
    // the cast to unsigned, which would otherwise turn -1 into a huge index.
    const SkeletonPose* pose = avatar.m_DefaultPose.Get();
    if (pose == nullptr || pose->m_X.IsNull() || node < 0 || uint32_t(node) >= pose->m_Count)
        return nullptr;
    return &pose->m_X[uint32_t(node)];
}

// Counterpart of CountSceneTransformsToWrite for bindings without transform records: constants are
// compared with the avatar's default pose, so the result does not depend on how the scene is posed
// at the time.
uint32_t CountPoseTransformsToWrite(const AnimationSetBindings& set, const AvatarConstant& avatar)
{
    return CountTransformsToWrite(set, [&](uint32_t i, int32_t kind, float* out) {
        const kinetra::math::xform* x = DefaultPoseOfNode(avatar, SkeletonNameIndex(avatar, set.transformBindings[i].path));
        if (x == nullptr)
            return false;
        CurrentTransformValue(Vector3f(x->t.x, x->t.y, x->t.z), Quaternionf(x->q.x, x->q.y, x->q.z, x->q.w),
                              Vector3f(x->s.x, x->s.y, x->s.z), kind, out);
        return true;
    });
}

// Blanks the records of an object about to be deleted, so that later reads and writes skip them on
// their null target. The arrays keep their length, because a float or reference record's position
// is also its index in the value array.
void OnBoundTargetEvent(void* userData, Object* object, int eventType)
{
    if (eventType != kObjectEventWillDelete)
        return;
    auto* bindings = static_cast<AnimatorGenericBindings*>(userData);
    // Goes through the whole array without stopping at a match, since one object can be the target
    // of several records, such as the position and rotation of one transform.
    const auto clear = [object](BoundProperty* records, uint32_t count) {
        for (uint32_t i = 0; i < count; ++i)
            if (records[i].targetObject == object)
                records[i] = BoundProperty();
    };
    clear(bindings->transformBindings, bindings->transformBindingTotal);
    clear(bindings->floatBindings, bindings->floatBindingCount);
    clear(bindings->referenceBindings, bindings->referenceBindingCount);
}

// Visits an object once per record that points at it, not once per object, so a visitor has to
// cope with repeated calls for the same target.
void ForEachTarget(AnimatorGenericBindings& bindings, void (*visit)(AnimatorGenericBindings&, Object*))
{
    const auto each = [&](BoundProperty* records, uint32_t count) {
        for (uint32_t i = 0; i < count; ++i)
            if (records[i].targetObject != nullptr)
                visit(bindings, records[i].targetObject);
    };
    each(bindings.transformBindings, bindings.transformBindingTotal);
    each(bindings.floatBindings, bindings.floatBindingCount);
    each(bindings.referenceBindings, bindings.referenceBindingCount);
}

void WatchTarget(AnimatorGenericBindings& bindings, Object* target)
{
    // Registers a target once however many records share it. The bindings pointer is part of the
    // registration, so two binding sets can watch the same object independently.
    if (!Object::HasEventCallback(target, &OnBoundTargetEvent, &bindings))
        Object::AddEventCallback(target, &OnBoundTargetEvent, &bindings);
}

void UnwatchTarget(AnimatorGenericBindings& bindings, Object* target)
{
    // The first record of a shared target removes the callback; the check turns the visits from
    // its other records into no-ops.
    if (Object::HasEventCallback(target, &OnBoundTargetEvent, &bindings))
        Object::RemoveEventCallback(target, &OnBoundTargetEvent, &bindings);
}

// Null means either a count of zero or a failed allocation, and the caller tells them apart by the
// count. Records are constructed in place, so they can be tested for a target before anything is
// bound.
BoundProperty* NewRecords(uint32_t count, kinetra::memory::Allocator& allocator)
{
    if (count == 0)
        return nullptr;
    void* memory = allocator.Allocate(sizeof(BoundProperty) * count, alignof(BoundProperty));
    if (memory == nullptr)
        return nullptr;
    auto* records = static_cast<BoundProperty*>(memory);
    for (uint32_t i = 0; i < count; ++i)
        new (records + i) BoundProperty();
    return records;
}

void FreeRecords(BoundProperty* records, kinetra::memory::Allocator& allocator)
{
    if (records != nullptr)
        allocator.Deallocate(records);
}

bool IsHumanBone(const AvatarConstant& avatar, uint32_t node);
bool IsHumanoid(const AvatarConstant& avatar);

// A humanoid avatar's human bones take their values from the human pose, never from generic
// transform curves.
bool IsHumanBonePath(const AvatarConstant* avatar, uint32_t path)
{
    // Without an avatar, a human skeleton or an avatar skeleton there are no human bones to leave
    // out, and every path is open to transform curves.
    if (avatar == nullptr || !IsHumanoid(*avatar) || avatar->m_AvatarSkeleton.IsNull())
        return false;
    const int32_t node = kinetra::animation::SkeletonFindNode(*avatar->m_AvatarSkeleton.Get(), path);
    return node >= 0 && IsHumanBone(*avatar, uint32_t(node));
}

void BindTransformRecords(const AnimationSetBindings& set, const dynamic_array<TransformHierarchyEntry>& hierarchy,
                          Transform& animatorTransform, const AvatarConstant* avatar, AnimatorGenericBindings& bindings)
{
    int32_t positions = 0, rotations = 0, scales = 0;
    for (uint32_t i = 0; i < set.transformBindingsSize; ++i)
    {
        BoundProperty& record = bindings.transformBindings[i];
        const int32_t kind = int32_t(set.transformBindings[i].attribute);
        Transform* target = FindTransformAtPath(hierarchy, set.transformBindings[i].path);
        // Values are indexed per kind, with quaternion and Euler bindings sharing one sequence.
        // Bindings of position, rotation, position and Euler get the indices 0, 0, 1 and 1.
        int32_t& running = kind == kBindPosition ? positions : (kind == kBindScale ? scales : rotations);
        // Counted before the target is checked, because an unbound curve still occupies its place
        // in the value array. Skipping it here would make the following curves of that kind read
        // their neighbour's value.
        const int32_t valueIndex = running++;
        // The record keeps its null target, which is how the defaults, the counting and the
        // writers recognise a curve that is not applied.
        if (target == nullptr || IsHumanBonePath(avatar, set.transformBindings[i].path))
            continue;
        record.kind = kind;
        record.targetObject = target;
        record.valueWord = uintptr_t(valueIndex);
        bindings.channelMask |= 3u | (kind == kBindScale ? 8u : 0u);
        bindings.useSetters |= target->IsDerivedFrom(RectTransform::kClassID);
        // The animator's own transform also has its value indices kept apart, so that
        // RootTransformIsAnimated and WriteRootTransformValues can handle it without searching the
        // records.
        if (target == &animatorTransform)
        {
            int32_t& root = kind == kBindPosition ? bindings.rootPositionIndex
                                                  : (kind == kBindScale ? bindings.rootScaleIndex : bindings.rootRotationIndex);
            root = valueIndex;
        }
    }
    // Checked again outside the loop because the animator's transform may have no curve of its own
    // and would then not be seen above.
    bindings.useSetters |= animatorTransform.IsDerivedFrom(RectTransform::kClassID);
}

// targetAt(path) is the transform a value at that path binds on, null for none.
template <class TargetAt>
void BindPropertyRecords(const GenericBinding* generic, uint32_t count, BoundProperty* records, bool objectReferences,
                         TargetAt targetAt)
{
    AnimationBindingCache* cache = GetAnimationBindingCache();
    // Without a cache the loop does not start and the records stay unbound. Otherwise record i
    // belongs to generic[i] whether or not it binds, which keeps records and values in step.
    for (uint32_t i = 0; i < count && cache != nullptr; ++i)
    {
        Transform* at = targetAt(generic[i].path);
        if (at == nullptr)
            continue;
        const int32_t result = objectReferences ? cache->BindObjectReference(generic[i], *at, records[i])
                                                : cache->BindFloat(generic[i], *at, records[i]);
        // Resets the record after a failed bind, so nothing left in it can be taken for a target
        // by the later null checks.
        if (result == kBindFailed)
            records[i] = BoundProperty();
    }
}

template <class TargetAt>
void BindAllPropertyRecords(const AnimationSetBindings& set, AnimatorGenericBindings& bindings, TargetAt targetAt)
{
    BindPropertyRecords(set.genericBindings, set.genericBindingsSize, bindings.floatBindings, false, targetAt);
    BindPropertyRecords(set.genericPPtrBindings, set.genericPPtrBindingsSize, bindings.referenceBindings, true, targetAt);
}

void ReadSceneDefaults(const AnimatorGenericBindings& bindings, ValueArray& defaults)
{
    // Covers the full number of records, not just those to be written, so constants that are
    // skipped also get a default taken from the scene.
    for (uint32_t i = 0; i < bindings.transformBindingTotal; ++i)
    {
        const BoundProperty& record = bindings.transformBindings[i];
        const Transform* target = TargetTransform(record);
        const uint32_t index = uint32_t(record.valueWord);
        if (target == nullptr)
            continue;
        // The index is checked against the array of its own kind, as the three counts are
        // independent. A value without a usable record keeps what the array was created with.
        if (record.kind == kBindPosition && index < defaults.m_PositionCount)
        {
            const Vector3f& p = target->GetLocalPosition();
            defaults.m_PositionValues[index] = float4(p.x, p.y, p.z, 0.0f);
        }
        else if (record.kind == kBindScale && index < defaults.m_ScaleCount)
        {
            const Vector3f& s = target->GetLocalScale();
            defaults.m_ScaleValues[index] = float4(s.x, s.y, s.z, 0.0f);
        }
        else if ((record.kind == kBindRotation || record.kind == kBindEuler) && index < defaults.m_QuaternionCount)
        {
            // Euler curves are stored as quaternions too, so their default is the local rotation
            // unchanged and not a set of angles.
            const Quaternionf& q = target->GetLocalRotation();
            defaults.m_QuaternionValues[index] = float4(q.x, q.y, q.z, q.w);
        }
    }
}

void ReadPropertyDefaults(const AnimatorGenericBindings& bindings, ValueArray& defaults)
{
    // Record i and value i belong together here; there is no stored index as there is for
    // transforms. The loop ends at the shorter of the two lengths.
    for (uint32_t i = 0; i < bindings.floatBindingCount && i < defaults.m_FloatCount; ++i)
        if (bindings.floatBindings[i].targetObject != nullptr)
            defaults.m_FloatValues[i] = ReadBoundFloat(bindings.floatBindings[i]);
    // Object references travel in the integer array, as values that ReadBoundObjectReference
    // produces and WriteBoundObjectReference takes back.
    for (uint32_t i = 0; i < bindings.referenceBindingCount && i < defaults.m_IntCount; ++i)
        if (bindings.referenceBindings[i].targetObject != nullptr)
            defaults.m_IntValues[i] = ReadBoundObjectReference(bindings.referenceBindings[i]);
}

// The avatar's default pose of every node the written transform values map to.
void ReadPoseDefaults(const AnimatorGenericBindings& bindings, const AvatarConstant& avatar, ValueArray& defaults)
{
    // Needs the slots from FillNodeValueIndices. Those cover the written transform values alone,
    // so unlike in ReadSceneDefaults a skipped constant gets no default here. A negative slot
    // means that the node has no value of that kind.
    for (uint32_t node = 0; node < bindings.nodeCount; ++node)
    {
        const AnimatorNodeValueIndices& slots = bindings.nodeValueIndices[node];
        const kinetra::math::xform* x = DefaultPoseOfNode(avatar, int32_t(node));
        if (x == nullptr)
            continue;
        if (slots.position >= 0 && uint32_t(slots.position) < defaults.m_PositionCount)
            defaults.m_PositionValues[slots.position] = float4(x->t.x, x->t.y, x->t.z, 0.0f);
        if (slots.rotation >= 0 && uint32_t(slots.rotation) < defaults.m_QuaternionCount)
            defaults.m_QuaternionValues[slots.rotation] = x->q;
        if (slots.scale >= 0 && uint32_t(slots.scale) < defaults.m_ScaleCount)
            defaults.m_ScaleValues[slots.scale] = float4(x->s.x, x->s.y, x->s.z, 0.0f);
    }
}

// Each written transform value's index, in the slot of its kind of the node at its path.
void FillNodeValueIndices(const AnimationSetBindings& set, const AvatarConstant& avatar,
                          AnimatorGenericBindings& bindings)
{
    // Must number values exactly as BindTransformRecords does, with rotation and Euler sharing a
    // counter and unmatched paths counted too. If two bindings of the same kind reach one node,
    // the later index replaces the earlier one.
    int32_t positions = 0, rotations = 0, scales = 0;
    for (uint32_t i = 0; i < bindings.transformBindingCount && i < set.transformBindingsSize; ++i)
    {
        const int32_t kind = int32_t(set.transformBindings[i].attribute);
        int32_t& running = kind == kBindPosition ? positions : (kind == kBindScale ? scales : rotations);
        const int32_t valueIndex = running++;
        const int32_t node = SkeletonNameIndex(avatar, set.transformBindings[i].path);
        if (node < 0 || uint32_t(node) >= bindings.nodeCount)
            continue;
        AnimatorNodeValueIndices& slots = bindings.nodeValueIndices[node];
        (kind == kBindPosition ? slots.position : (kind == kBindScale ? slots.scale : slots.rotation)) = valueIndex;
    }
}

// The reverse array is indexed by avatar skeleton node and holds -1 where the node has no human
// counterpart. A missing array or a node past its end also means "not a human bone".
bool IsHumanBone(const AvatarConstant& avatar, uint32_t node)
{
    const int32_t* reverse = avatar.m_HumanSkeletonReverseIndexArray.Get();
    return reverse != nullptr && node < avatar.m_HumanSkeletonReverseIndexCount && reverse[node] != -1;
}

// An avatar may carry human data with an empty skeleton, so the node count decides and not the
// pointer alone.
bool IsHumanoid(const AvatarConstant& avatar)
{
    const kinetra::animation::Human* human = avatar.m_Human.Get();
    const kinetra::animation::Skeleton* skeleton = human != nullptr ? human->m_Skeleton.Get() : nullptr;
    return skeleton != nullptr && skeleton->m_Count > 0;
}

// A node is scaled when a scale binding animates it or, unless it is a human bone of a humanoid
// avatar, when its parent is scaled; an exposed transform takes the mark of its own node.
void FillExposedScaleFlags(const AnimationSetBindings& set, const AvatarConstant& avatar,
                           const AvatarTransformBindings& avatarBindings, AnimatorGenericBindings& bindings)
{
    const Skeleton* skeleton = avatar.m_AvatarSkeleton.Get();
    if (skeleton == nullptr || bindings.exposedScaleFlags == nullptr)
        return;
    dynamic_array<uint8_t> scaled(kMemTempAlloc);
    scaled.resize(skeleton->m_Count);  // zeroed
    // Looks at the whole set of transform bindings, not just the written ones: a constant scale
    // that is skipped still marks its node.
    for (uint32_t i = 0; i < set.transformBindingsSize; ++i)
    {
        const int32_t node = SkeletonNameIndex(avatar, set.transformBindings[i].path);
        if (int32_t(set.transformBindings[i].attribute) == kBindScale && node >= 0 && uint32_t(node) < scaled.size())
            scaled[uint32_t(node)] = 1;
    }
    const bool humanoid = IsHumanoid(avatar);
    // Marks pass from parent to child in one forward pass, which relies on a parent having a lower
    // index than its children. Node 0 is left out and keeps the mark of its own binding. In a
    // humanoid, with a scale on node 2 and a chain 2, 3, 4, 5 where 4 is a human bone, the marks
    // end as 1, 1, 0, 0.
    for (uint32_t node = 1; node < scaled.size() && !skeleton->m_Node.IsNull(); ++node)
    {
        const int32_t parent = skeleton->m_Node[node].m_ParentId;
        // Clears the mark even if a scale binding set it above, so a human bone also stops the
        // mark from reaching its descendants unless they have a scale binding themselves.
        if (humanoid && IsHumanBone(avatar, node))
            scaled[node] = 0;
        else if (parent >= 0 && uint32_t(parent) < scaled.size() && scaled[uint32_t(parent)] != 0)
            scaled[node] = 1;
    }
    for (uint32_t i = 0; i < bindings.exposedCount; ++i)
    {
        // An exposed transform without a node in the skeleton gets the flag 0.
        const int32_t own = avatarBindings.exposed[i].skeletonIndex;
        bindings.exposedScaleFlags[i] = own >= 0 && uint32_t(own) < scaled.size() ? scaled[uint32_t(own)] : 0;
    }
}

Vector3f ToVector3(const float4& v) { return Vector3f(v.x, v.y, v.z); }

}  // namespace

// Scales an animated quaternion to unit length, as blended values need not have it: (0, 0, 0, 2)
// has length 2 and becomes (0, 0, 0, 1).
Quaternionf NormalizedAnimatedRotation(const float4& q)
{
    const float length = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
    // Written as a negation so that a NaN length is caught along with zero. Both give a
    // default-constructed quaternion instead of a division that would put NaN into the transform.
    if (!(length > 0.0f))
        return Quaternionf();
    return Quaternionf(q.x / length, q.y / length, q.z / length, q.w / length);
}

// Appends the transform and its descendants depth first. The register carries the running hash of
// the path so far, so a child extends its parent's instead of hashing the full path again. Binding
// starts with the empty register, which leaves the animator's own name out of the paths.
void CollectTransformHierarchy(Transform& transform, uint32_t pathRegister,
                               dynamic_array<TransformHierarchyEntry>& entries)
{
    TransformHierarchyEntry entry;
    entry.pathHash = kinetra::animation::PathHashFromRegister(pathRegister);
    entry.transform = &transform;
    entries.push_back(entry);
    for (int i = 0; i < transform.GetChildrenCount(); ++i)
    {
        Transform& child = transform.GetChild(i);
        CollectTransformHierarchy(child, kinetra::animation::AppendPathHash(pathRegister, child.GetName(), '/'), entries);
    }
}

namespace
{
// The records and value arrays of a set; transform records only when asked. Null when the
// allocator has no memory.
AnimatorGenericBindings* NewGenericBindings(const AnimationSetBindings& set, bool withTransformRecords,
                                            kinetra::memory::Allocator& allocator)
{
    void* memory = allocator.Allocate(sizeof(AnimatorGenericBindings), alignof(AnimatorGenericBindings));
    if (memory == nullptr)
        return nullptr;
    auto* bindings = new (memory) AnimatorGenericBindings();
    // With transform records left out, the total is zero, so loops over transform records do
    // nothing in that mode.
    const uint32_t transformRecords = withTransformRecords ? set.transformBindingsSize : 0;
    bindings->transformBindingTotal = transformRecords;
    bindings->transformBindings = NewRecords(transformRecords, allocator);
    bindings->floatBindingCount = set.genericBindingsSize;
    bindings->floatBindings = NewRecords(set.genericBindingsSize, allocator);
    bindings->referenceBindingCount = set.genericPPtrBindingsSize;
    bindings->referenceBindings = NewRecords(set.genericPPtrBindingsSize, allocator);
    // The set's value constant gives both arrays the same layout, so one index is valid in the
    // defaults and in the current values.
    const kinetra::animation::ValueArrayConstant* values = set.animationSet->m_ValueConstant;
    bindings->values = kinetra::animation::CreateValueArray(values, allocator);
    bindings->defaults = kinetra::animation::CreateValueArray(values, allocator);
    // A null array is a failure just where something was asked for. A set without a value constant
    // is accepted, which is why later code checks the defaults for null.
    if ((transformRecords != 0 && bindings->transformBindings == nullptr) ||
        (set.genericBindingsSize != 0 && bindings->floatBindings == nullptr) ||
        (set.genericPPtrBindingsSize != 0 && bindings->referenceBindings == nullptr) ||
        (values != nullptr && (bindings->values == nullptr || bindings->defaults == nullptr)))
    {
        DestroyAnimatorGenericBindings(bindings, allocator);
        return nullptr;
    }
    return bindings;
}

// The current values start from the defaults; the targets are watched from now on.
void FinishGenericBindings(AnimatorGenericBindings& bindings)
{
    if (bindings.values != nullptr && bindings.defaults != nullptr)
        kinetra::animation::ValueArrayCopy(*bindings.defaults, *bindings.values);
    ForEachTarget(bindings, &WatchTarget);
}

template <class Record>
Record* NewFilledArray(uint32_t count, const Record& fill, kinetra::memory::Allocator& allocator)
{
    if (count == 0)
        return nullptr;
    auto* records = static_cast<Record*>(allocator.Allocate(sizeof(Record) * count, alignof(Record)));
    // The null test in the loop condition covers a failed allocation, in which case null is
    // returned as it is for a count of zero.
    for (uint32_t i = 0; i < count && records != nullptr; ++i)
        new (records + i) Record(fill);
    return records;
}
}  // namespace

// Binds against the scene transforms. Returns null if the set has no animation set or memory runs
// out; otherwise the caller owns the result and releases it through DestroyAnimatorGenericBindings
// with the same allocator.
AnimatorGenericBindings* BindAnimatorValues(const AnimationSetBindings& set, Transform& animatorTransform,
                                            const AvatarConstant* avatar, bool allowConstantSkip,
                                            kinetra::memory::Allocator& allocator)
{
    if (set.animationSet == nullptr)
        return nullptr;
    AnimatorGenericBindings* bindings = NewGenericBindings(set, true, allocator);
    if (bindings == nullptr)
        return nullptr;
    dynamic_array<TransformHierarchyEntry> hierarchy(kMemTempAlloc);
    CollectTransformHierarchy(animatorTransform, kinetra::animation::kEmptyPathRegister, hierarchy);

    // Records come before the count, since the count compares constants with the bound targets.
    // Without constant skipping, the full set is written.
    BindTransformRecords(set, hierarchy, animatorTransform, avatar, *bindings);
    bindings->transformBindingCount =
        allowConstantSkip ? CountSceneTransformsToWrite(set, *bindings) : set.transformBindingsSize;
    // True just when skipping is allowed and no constant needs writing. One differing constant
    // raises the count above the varying ones and turns it off.
    bindings->constantOptimization = allowConstantSkip && bindings->transformBindingCount == set.transformBindingsNonConstantSize;
    BindAllPropertyRecords(set, *bindings, [&](uint32_t path) { return FindTransformAtPath(hierarchy, path); });
    if (bindings->defaults != nullptr)
    {
        ReadSceneDefaults(*bindings, *bindings->defaults);
        ReadPropertyDefaults(*bindings, *bindings->defaults);
    }
    FinishGenericBindings(*bindings);
    return bindings;
}

// Binds transform curves to skeleton nodes, with defaults from the avatar's pose instead of the
// scene. Root value indices are not set on this path, as BindTransformRecords does not run.
// Ownership and null results are as in BindAnimatorValues.
AnimatorGenericBindings* BindAnimatorValuesOptimized(const AnimationSetBindings& set, Transform& animatorTransform,
                                                     const AvatarConstant& avatar,
                                                     const AvatarTransformBindings& avatarBindings,
                                                     bool allowConstantSkip, kinetra::memory::Allocator& allocator)
{
    if (set.animationSet == nullptr)
        return nullptr;
    AnimatorGenericBindings* bindings = NewGenericBindings(set, false, allocator);
    if (bindings == nullptr)
        return nullptr;
    const Skeleton* skeleton = avatar.m_AvatarSkeleton.Get();
    const uint32_t nodeCount = skeleton != nullptr ? skeleton->m_Count : 0;
    bindings->nodeValueIndices = NewFilledArray(nodeCount, AnimatorNodeValueIndices(), allocator);
    bindings->exposedScaleFlags = NewFilledArray(avatarBindings.exposedCount, uint8_t(0), allocator);
    if ((nodeCount != 0 && bindings->nodeValueIndices == nullptr) ||
        (avatarBindings.exposedCount != 0 && bindings->exposedScaleFlags == nullptr))
    {
        DestroyAnimatorGenericBindings(bindings, allocator);
        return nullptr;
    }
    // The counts are set once both arrays exist, so a loop bounded by them does not meet a missing
    // array.
    bindings->nodeCount = nodeCount;
    bindings->exposedCount = avatarBindings.exposedCount;
    bindings->useSetters = animatorTransform.IsDerivedFrom(RectTransform::kClassID);

    dynamic_array<TransformHierarchyEntry> hierarchy(kMemTempAlloc);
    CollectTransformHierarchy(animatorTransform, kinetra::animation::kEmptyPathRegister, hierarchy);
    // Resolves each transform's node once up front, so the property lookup below compares integers
    // instead of searching the skeleton again for every entry.
    for (TransformHierarchyEntry& entry : hierarchy)
        entry.skeletonIndex = SkeletonNameIndex(avatar, entry.pathHash);

    // Has to precede FillNodeValueIndices, which stops at this count, and that in turn has to
    // precede ReadPoseDefaults, which reads the slots.
    bindings->transformBindingCount =
        allowConstantSkip ? CountPoseTransformsToWrite(set, avatar) : set.transformBindingsSize;
    bindings->constantOptimization = allowConstantSkip && bindings->transformBindingCount == set.transformBindingsNonConstantSize;
    FillNodeValueIndices(set, avatar, *bindings);
    FillExposedScaleFlags(set, avatar, avatarBindings, *bindings);
    BindAllPropertyRecords(set, *bindings, [&](uint32_t path) -> Transform* {
        // Matches by skeleton node and not by path hash. A property whose path the skeleton does
        // not know, or whose node has no transform in the hierarchy, stays unbound.
        const int32_t node = SkeletonNameIndex(avatar, path);
        if (node < 0)
            return nullptr;
        for (const TransformHierarchyEntry& entry : hierarchy)
            if (entry.skeletonIndex == node)
                return entry.transform;
        return nullptr;
    });
    if (bindings->defaults != nullptr)
    {
        ReadPoseDefaults(*bindings, avatar, *bindings->defaults);
        ReadPropertyDefaults(*bindings, *bindings->defaults);
    }
    FinishGenericBindings(*bindings);
    return bindings;
}

// Accepts null. The allocator has to be the one the bindings were created with, since the memory
// goes back to it directly.
void DestroyAnimatorGenericBindings(AnimatorGenericBindings* bindings, kinetra::memory::Allocator& allocator)
{
    if (bindings == nullptr)
        return;
    // Runs first because it finds the targets through the records freed below, and because a
    // callback left behind would later be called with a pointer to freed bindings.
    ForEachTarget(*bindings, &UnwatchTarget);
    kinetra::animation::DestroyValueArray(bindings->values, allocator);
    kinetra::animation::DestroyValueArray(bindings->defaults, allocator);
    FreeRecords(bindings->transformBindings, allocator);
    FreeRecords(bindings->floatBindings, allocator);
    FreeRecords(bindings->referenceBindings, allocator);
    if (bindings->nodeValueIndices != nullptr)
        allocator.Deallocate(bindings->nodeValueIndices);
    if (bindings->exposedScaleFlags != nullptr)
        allocator.Deallocate(bindings->exposedScaleFlags);
    bindings->~AnimatorGenericBindings();
    allocator.Deallocate(bindings);
}

// Applies the transform values in the given array to their targets, leaving out skip; passing null
// leaves out nothing. The setters are deferred and nothing is flushed here, so the changes wait
// for SendPendingTransformChanges.
void WriteTransformValues(const AnimatorGenericBindings& bindings, const ValueArray& values, const Transform* skip)
{
    // The optimised case counts written values but has no records: its pose carries them.
    const uint32_t count = std::min(bindings.transformBindingCount, bindings.transformBindingTotal);
    for (uint32_t i = 0; i < count; ++i)
    {
        const BoundProperty& record = bindings.transformBindings[i];
        Transform* target = TargetTransform(record);
        const uint32_t index = uint32_t(record.valueWord);
        if (target == nullptr || target == skip)
            continue;
        if (record.kind == kBindPosition && index < values.m_PositionCount)
            target->SetLocalPositionDeferred(ToVector3(values.m_PositionValues[index]));
        else if (record.kind == kBindScale && index < values.m_ScaleCount)
            target->SetLocalScaleDeferred(ToVector3(values.m_ScaleValues[index]));
        else if ((record.kind == kBindRotation || record.kind == kBindEuler) && index < values.m_QuaternionCount)
            target->SetLocalRotationDeferred(NormalizedAnimatedRotation(values.m_QuaternionValues[index]));
    }
}

// A scale curve on the animator's transform counts in both cases, while position and rotation
// curves count just when root motion is not in charge of them.
bool RootTransformIsAnimated(const AnimatorGenericBindings& bindings, bool rootMotion)
{
    if (bindings.rootScaleIndex >= 0)
        return true;
    return !rootMotion && (bindings.rootPositionIndex >= 0 || bindings.rootRotationIndex >= 0);
}

// Writes the animator's own transform apart from the records, typically after it was passed as
// skip to WriteTransformValues. Scale is written even when position and rotation are skipped,
// matching RootTransformIsAnimated.
void WriteRootTransformValues(const AnimatorGenericBindings& bindings, const ValueArray& values, Transform& transform,
                              bool skipPositionAndRotation)
{
    const int32_t position = bindings.rootPositionIndex;
    const int32_t rotation = bindings.rootRotationIndex;
    const int32_t scale = bindings.rootScaleIndex;
    if (!skipPositionAndRotation && position >= 0 && uint32_t(position) < values.m_PositionCount)
        transform.SetLocalPositionDeferred(ToVector3(values.m_PositionValues[position]));
    if (!skipPositionAndRotation && rotation >= 0 && uint32_t(rotation) < values.m_QuaternionCount)
        transform.SetLocalRotationDeferred(NormalizedAnimatedRotation(values.m_QuaternionValues[rotation]));
    if (scale >= 0 && uint32_t(scale) < values.m_ScaleCount)
        transform.SetLocalScaleDeferred(ToVector3(values.m_ScaleValues[scale]));
    // Flushes once after the three channels, so they go out together.
    SendPendingTransformChanges(transform);
}

namespace
{
// Writes each bound value; a target whose values changed hears one after-load call when the
// run of its changes ends.
template <class ReadValue, class Write>
void WriteBoundRecords(const BoundProperty* records, uint32_t count, ReadValue read, Write write)
{
    Object* changedTarget = nullptr;
    for (uint32_t i = 0; i < count; ++i)
    {
        const BoundProperty& record = records[i];
        if (record.targetObject == nullptr)
            continue;
        // A run ends when a record with another target comes up, even if that record does not
        // change. For changed records on A, A, B, A the calls go to A, B and A: grouping works on
        // neighbours, and a target that returns later is told again. Records without a target do
        // not end a run.
        if (changedTarget != nullptr && changedTarget != record.targetObject)
        {
            changedTarget->AfterLoad(kAfterLoadAnimatedValueChanged);
            changedTarget = nullptr;
        }
        if (write(record, read(i)))
            changedTarget = record.targetObject;
    }
    // The last run has no following record to end it, so its call is made here.
    if (changedTarget != nullptr)
        changedTarget->AfterLoad(kAfterLoadAnimatedValueChanged);
}
}  // namespace

void WriteFloatValues(const AnimatorGenericBindings& bindings, const ValueArray& values)
{
    const uint32_t count = std::min(bindings.floatBindingCount, values.m_FloatCount);
    WriteBoundRecords(
        bindings.floatBindings, count, [&](uint32_t i) { return values.m_FloatValues[i]; },
        [](const BoundProperty& record, float value) {
            const bool changed = WriteBoundFloat(record, value);
            // Setting the position to its current value looks redundant, but it passes a changed
            // RectTransform property through the deferred setter, as an animated position would
            // be. It is skipped when the float did not change.
            if (changed && record.targetObject->IsDerivedFrom(RectTransform::kClassID))
                static_cast<Transform*>(record.targetObject)->SetLocalPositionDeferred(
                    static_cast<Transform*>(record.targetObject)->GetLocalPosition());
            return changed;
        });
}

void WriteObjectReferenceValues(const AnimatorGenericBindings& bindings, const ValueArray& values)
{
    const uint32_t count = std::min(bindings.referenceBindingCount, values.m_IntCount);
    WriteBoundRecords(
        bindings.referenceBindings, count, [&](uint32_t i) { return values.m_IntValues[i]; },
        [](const BoundProperty& record, int32_t value) { return WriteBoundObjectReference(record, value); });
}

// Puts back the values captured at binding time. Transform values go back as far as the written
// count, so skipped constants are not touched, and with no transform records just the properties
// are restored. The transform changes still need a flush.
void RestoreDefaultValues(const AnimatorGenericBindings& bindings)
{
    if (bindings.defaults == nullptr)
        return;
    WriteTransformValues(bindings, *bindings.defaults, nullptr);
    WriteFloatValues(bindings, *bindings.defaults);
    WriteObjectReferenceValues(bindings, *bindings.defaults);
}

void SendPendingTransformChanges(Transform& transform) { Transform::FlushPendingChanges(transform); }
