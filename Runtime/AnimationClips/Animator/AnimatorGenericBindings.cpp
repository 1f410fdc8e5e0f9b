#include "Runtime/AnimationClips/Animator/AnimatorGenericBindings.h"

#include <cmath>
#include <new>

#include "Runtime/AnimationClips/Bindings/AnimationBindingCache.h"
#include "Runtime/AnimationClips/Bindings/AnimationSetBindings.h"
#include "Runtime/AnimationStateMachines/Avatar/AnimationSet.h"
#include "Runtime/AnimationStateMachines/Values/AnimationNameHash.h"
#include "Runtime/AnimationStateMachines/Values/ValueArrayOperations.h"
#include "Runtime/CoreServices/Math/Quaternion.h"
#include "Runtime/SceneGraph/RectTransform.h"
#include "Runtime/SceneGraph/Transform.h"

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

Transform* FindTransformAtPath(const dynamic_array<TransformHierarchyEntry>& entries, uint32_t path)
{
    for (const TransformHierarchyEntry& entry : entries)
        if (entry.pathHash == path)
            return entry.transform;
    return nullptr;
}

// The target's current value in the layout the constant values are stored in.
uint32_t CurrentTransformValue(const Transform& transform, int32_t kind, float out[4])
{
    if (kind == kBindRotation)
    {
        const Quaternionf& q = transform.GetLocalRotation();
        out[0] = q.x, out[1] = q.y, out[2] = q.z, out[3] = q.w;
        return 4;
    }
    Vector3f v = kind == kBindPosition ? transform.GetLocalPosition() : transform.GetLocalScale();
    if (kind == kBindEuler)
    {
        const Vector3f radians = QuaternionToEulerWithOrder(transform.GetLocalRotation(), RotationOrder(4));
        v = Vector3f(radians.x * kDegreesPerRadian, radians.y * kDegreesPerRadian, radians.z * kDegreesPerRadian);
    }
    out[0] = v.x, out[1] = v.y, out[2] = v.z;
    return 3;
}

bool DiffersFromScene(const float* constant, const float* current, uint32_t count)
{
    for (uint32_t i = 0; i < count; ++i)
        if (!(std::fabs(constant[i] - current[i]) <= kConstantTolerance))  // NaN counts as different
            return true;
    return false;
}

// How many transform records must be written: the varying ones, then constant ones up to the
// last whose stored value differs from the scene.
uint32_t CountTransformsToWrite(const AnimationSetBindings& set, const AnimatorGenericBindings& bindings)
{
    uint32_t count = set.transformBindingsNonConstantSize;
    uint32_t offset = 0;
    for (uint32_t i = set.transformBindingsNonConstantSize; i < set.transformBindingsSize; ++i)
    {
        const int32_t kind = int32_t(set.transformBindings[i].attribute);
        const uint32_t width = kind == kBindRotation ? 4 : 3;
        const Transform* target = TargetTransform(bindings.transformBindings[i]);
        if (target != nullptr && offset + width <= set.constantCurveValueCount)
        {
            float current[4];
            CurrentTransformValue(*target, kind, current);
            if (DiffersFromScene(set.constantCurveValues + offset, current, width))
                count = i + 1;
        }
        offset += width;
    }
    return count;
}

void OnBoundTargetEvent(void* userData, Object* object, int eventType)
{
    if (eventType != kObjectEventWillDelete)
        return;
    auto* bindings = static_cast<AnimatorGenericBindings*>(userData);
    const auto clear = [object](BoundProperty* records, uint32_t count) {
        for (uint32_t i = 0; i < count; ++i)
            if (records[i].targetObject == object)
                records[i] = BoundProperty();
    };
    clear(bindings->transformBindings, bindings->transformBindingTotal);
    clear(bindings->floatBindings, bindings->floatBindingCount);
    clear(bindings->referenceBindings, bindings->referenceBindingCount);
}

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
    if (!Object::HasEventCallback(target, &OnBoundTargetEvent, &bindings))
        Object::AddEventCallback(target, &OnBoundTargetEvent, &bindings);
}

void UnwatchTarget(AnimatorGenericBindings& bindings, Object* target)
{
    if (Object::HasEventCallback(target, &OnBoundTargetEvent, &bindings))
        Object::RemoveEventCallback(target, &OnBoundTargetEvent, &bindings);
}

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

void BindTransformRecords(const AnimationSetBindings& set, const dynamic_array<TransformHierarchyEntry>& hierarchy,
                          Transform& animatorTransform, AnimatorGenericBindings& bindings)
{
    int32_t positions = 0, rotations = 0, scales = 0;
    for (uint32_t i = 0; i < set.transformBindingsSize; ++i)
    {
        BoundProperty& record = bindings.transformBindings[i];
        const int32_t kind = int32_t(set.transformBindings[i].attribute);
        Transform* target = FindTransformAtPath(hierarchy, set.transformBindings[i].path);
        int32_t& running = kind == kBindPosition ? positions : (kind == kBindScale ? scales : rotations);
        const int32_t valueIndex = running++;
        if (target == nullptr)
            continue;
        record.kind = kind;
        record.targetObject = target;
        record.valueWord = uintptr_t(valueIndex);
        bindings.channelMask |= 3u | (kind == kBindScale ? 8u : 0u);
        bindings.useSetters |= target->IsDerivedFrom(RectTransform::kClassID);
        if (target == &animatorTransform)
        {
            int32_t& root = kind == kBindPosition ? bindings.rootPositionIndex
                                                  : (kind == kBindScale ? bindings.rootScaleIndex : bindings.rootRotationIndex);
            root = valueIndex;
        }
    }
    bindings.useSetters |= animatorTransform.IsDerivedFrom(RectTransform::kClassID);
}

void BindPropertyRecords(const GenericBinding* generic, uint32_t count, BoundProperty* records, bool objectReferences,
                         const dynamic_array<TransformHierarchyEntry>& hierarchy)
{
    AnimationBindingCache* cache = GetAnimationBindingCache();
    for (uint32_t i = 0; i < count && cache != nullptr; ++i)
    {
        Transform* at = FindTransformAtPath(hierarchy, generic[i].path);
        if (at == nullptr)
            continue;
        const int32_t result = objectReferences ? cache->BindObjectReference(generic[i], *at, records[i])
                                                : cache->BindFloat(generic[i], *at, records[i]);
        if (result == kBindFailed)
            records[i] = BoundProperty();
    }
}

void ReadSceneDefaults(const AnimatorGenericBindings& bindings, ValueArray& defaults)
{
    for (uint32_t i = 0; i < bindings.transformBindingTotal; ++i)
    {
        const BoundProperty& record = bindings.transformBindings[i];
        const Transform* target = TargetTransform(record);
        const uint32_t index = uint32_t(record.valueWord);
        if (target == nullptr)
            continue;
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
            const Quaternionf& q = target->GetLocalRotation();
            defaults.m_QuaternionValues[index] = float4(q.x, q.y, q.z, q.w);
        }
    }
    for (uint32_t i = 0; i < bindings.floatBindingCount && i < defaults.m_FloatCount; ++i)
        if (bindings.floatBindings[i].targetObject != nullptr)
            defaults.m_FloatValues[i] = ReadBoundFloat(bindings.floatBindings[i]);
    for (uint32_t i = 0; i < bindings.referenceBindingCount && i < defaults.m_IntCount; ++i)
        if (bindings.referenceBindings[i].targetObject != nullptr)
            defaults.m_IntValues[i] = ReadBoundObjectReference(bindings.referenceBindings[i]);
}

Vector3f ToVector3(const float4& v) { return Vector3f(v.x, v.y, v.z); }

}  // namespace

Quaternionf NormalizedAnimatedRotation(const float4& q)
{
    const float length = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
    if (!(length > 0.0f))
        return Quaternionf();
    return Quaternionf(q.x / length, q.y / length, q.z / length, q.w / length);
}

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

AnimatorGenericBindings* BindAnimatorValues(const AnimationSetBindings& set, Transform& animatorTransform,
                                            bool allowConstantSkip, kinetra::memory::Allocator& allocator)
{
    if (set.animationSet == nullptr)
        return nullptr;
    void* memory = allocator.Allocate(sizeof(AnimatorGenericBindings), alignof(AnimatorGenericBindings));
    if (memory == nullptr)
        return nullptr;
    auto* bindings = new (memory) AnimatorGenericBindings();
    dynamic_array<TransformHierarchyEntry> hierarchy(kMemTempAlloc);
    CollectTransformHierarchy(animatorTransform, kinetra::animation::kEmptyPathRegister, hierarchy);

    bindings->transformBindingTotal = set.transformBindingsSize;
    bindings->transformBindings = NewRecords(set.transformBindingsSize, allocator);
    bindings->floatBindingCount = set.genericBindingsSize;
    bindings->floatBindings = NewRecords(set.genericBindingsSize, allocator);
    bindings->referenceBindingCount = set.genericPPtrBindingsSize;
    bindings->referenceBindings = NewRecords(set.genericPPtrBindingsSize, allocator);
    if ((set.transformBindingsSize != 0 && bindings->transformBindings == nullptr) ||
        (set.genericBindingsSize != 0 && bindings->floatBindings == nullptr) ||
        (set.genericPPtrBindingsSize != 0 && bindings->referenceBindings == nullptr))
    {
        DestroyAnimatorGenericBindings(bindings, allocator);
        return nullptr;
    }
    BindTransformRecords(set, hierarchy, animatorTransform, *bindings);
    bindings->transformBindingCount =
        allowConstantSkip ? CountTransformsToWrite(set, *bindings) : set.transformBindingsSize;
    bindings->constantOptimization = allowConstantSkip && bindings->transformBindingCount == set.transformBindingsNonConstantSize;
    BindPropertyRecords(set.genericBindings, set.genericBindingsSize, bindings->floatBindings, false, hierarchy);
    BindPropertyRecords(set.genericPPtrBindings, set.genericPPtrBindingsSize, bindings->referenceBindings, true,
                        hierarchy);

    const kinetra::animation::ValueArrayConstant* values = set.animationSet->m_ValueConstant;
    bindings->values = kinetra::animation::CreateValueArray(values, allocator);
    bindings->defaults = kinetra::animation::CreateValueArray(values, allocator);
    if (bindings->defaults != nullptr)
        ReadSceneDefaults(*bindings, *bindings->defaults);
    if (bindings->values != nullptr && bindings->defaults != nullptr)
        kinetra::animation::ValueArrayCopy(*bindings->defaults, *bindings->values);
    ForEachTarget(*bindings, &WatchTarget);
    return bindings;
}

void DestroyAnimatorGenericBindings(AnimatorGenericBindings* bindings, kinetra::memory::Allocator& allocator)
{
    if (bindings == nullptr)
        return;
    ForEachTarget(*bindings, &UnwatchTarget);
    kinetra::animation::DestroyValueArray(bindings->values, allocator);
    kinetra::animation::DestroyValueArray(bindings->defaults, allocator);
    FreeRecords(bindings->transformBindings, allocator);
    FreeRecords(bindings->floatBindings, allocator);
    FreeRecords(bindings->referenceBindings, allocator);
    bindings->~AnimatorGenericBindings();
    allocator.Deallocate(bindings);
}

void WriteTransformValues(const AnimatorGenericBindings& bindings, const ValueArray& values, const Transform* skip)
{
    for (uint32_t i = 0; i < bindings.transformBindingCount; ++i)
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

bool RootTransformIsAnimated(const AnimatorGenericBindings& bindings, bool rootMotion)
{
    if (bindings.rootScaleIndex >= 0)
        return true;
    return !rootMotion && (bindings.rootPositionIndex >= 0 || bindings.rootRotationIndex >= 0);
}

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
        if (changedTarget != nullptr && changedTarget != record.targetObject)
        {
            changedTarget->AfterLoad(kAfterLoadAnimatedValueChanged);
            changedTarget = nullptr;
        }
        if (write(record, read(i)))
            changedTarget = record.targetObject;
    }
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

void RestoreDefaultValues(const AnimatorGenericBindings& bindings)
{
    if (bindings.defaults == nullptr)
        return;
    WriteTransformValues(bindings, *bindings.defaults, nullptr);
    WriteFloatValues(bindings, *bindings.defaults);
    WriteObjectReferenceValues(bindings, *bindings.defaults);
}

void SendPendingTransformChanges(Transform& transform) { Transform::FlushPendingChanges(transform); }
