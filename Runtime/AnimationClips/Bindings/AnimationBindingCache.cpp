/*
 * Resolves a generic binding against the game object of a transform, and later reads or writes the
 * value through the resulting BoundProperty. BindFloat and BindObjectReference choose a route by
 * custom type and class ID; native fields go through a table built on the first request for a
 * component class and kept until the cache is destroyed. The kind stored while binding decides how
 * the read and write functions interpret valueWord, so they depend on a completed bind and on a
 * target that is still alive. One global instance is created and destroyed through the init and
 * cleanup registrar.
 */
#include "Runtime/AnimationClips/Bindings/AnimationBindingCache.h"

#include <cmath>

#include "Runtime/AnimationClips/Bindings/AnimatedPropertyTable.h"
#include "Runtime/AnimationStateMachines/Values/AnimationNameHash.h"
#include "Runtime/CoreServices/Memory/AllocateLabeled.h"
#include "Runtime/CoreServices/Modules/GlobalCallbacks.h"
#include "Runtime/CoreServices/Startup/InitCleanup.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/KnownClassIDs.h"
#include "Runtime/SceneGraph/Transform.h"

namespace
{
constexpr float kBooleanThreshold = 0.001f;

AnimationBindingCache* gAnimationBindingCache = nullptr;

// True when the value lies more than 0.001 from zero on either side: 0.0005 is false and -1 is
// true. NaN is false, since both comparisons fail.
bool IsTrueAnimatedValue(float value)
{
    return value > kBooleanThreshold || value < -kBooleanThreshold;
}

void ClearCachedScriptTables()
{
    if (gAnimationBindingCache != nullptr)
        gAnimationBindingCache->ClearScriptTables();
}

void CreateAnimationBindingCache(void*)
{
    // A repeated call keeps the existing cache and does not register the callback twice.
    if (gAnimationBindingCache != nullptr)
        return;
    void* memory = ORVEX_MALLOC_ALIGNED(kMemAnimation, sizeof(AnimationBindingCache), alignof(AnimationBindingCache));
    gAnimationBindingCache = new (memory) AnimationBindingCache();
    GetGlobalCallbacks().registeredNotInvoked1.Register(&ClearCachedScriptTables);
}

void DestroyAnimationBindingCache(void*)
{
    if (gAnimationBindingCache == nullptr)
        return;
    GetGlobalCallbacks().registeredNotInvoked1.Unregister(&ClearCachedScriptTables);
    // The object was built with placement new, so its destructor has to be run by hand before the
    // memory goes back under the same label.
    gAnimationBindingCache->~AnimationBindingCache();
    ORVEX_FREE(kMemAnimation, gAnimationBindingCache);
    gAnimationBindingCache = nullptr;
}

const InitCleanupRegistrar gAnimationBindingCacheRegistrar(&CreateAnimationBindingCache, &DestroyAnimationBindingCache, 0,
                                                           nullptr);

void Unbind(BoundProperty& out)
{
    out.valueWord = 0;
    out.kind = kUnboundKind;
    out.targetObject = nullptr;
}
}  // namespace

AnimationBindingCache* GetAnimationBindingCache()
{
    return gAnimationBindingCache;
}

AnimationBindingCache::AnimationBindingCache()
    : m_ScriptTables(kMemDynamicArray),
      m_ClassTables(kMemDynamicArray),
      m_CustomBindings(kMemDynamicArray),
      m_IsActiveHash(kinetra::animation::ComputeCRC32("m_IsActive"))
{
    m_ClassTables.resize(kClassTableCount);
    m_CustomBindings.resize(kCustomBindingCount);
    // A null slot is what tells ClassTableFor to build a table, so the slots are cleared
    // explicitly.
    for (AnimatedPropertyTable*& table : m_ClassTables)
        table = nullptr;
    for (IAnimationBinding*& binding : m_CustomBindings)
        binding = nullptr;
}

// Frees property tables only. Custom bindings are held as plain pointers and are not deleted here.
AnimationBindingCache::~AnimationBindingCache()
{
    ClearScriptTables();
    for (AnimatedPropertyTable*& table : m_ClassTables)
    {
        DestroyPropertyTable(table);
        table = nullptr;
    }
}

// Types outside 0 to 25 are ignored without a report. A second registration of the same type
// replaces the first.
void AnimationBindingCache::RegisterCustomBinding(int32_t, int32_t customType, IAnimationBinding* binding)
{
    if (customType >= 0 && customType < kCustomBindingCount)
        m_CustomBindings[size_t(customType)] = binding;
}

void AnimationBindingCache::ClearScriptTables()
{
    for (AnimatedPropertyTable* table : m_ScriptTables)
        DestroyPropertyTable(table);
    m_ScriptTables.clear();
}

// Null means either an ID out of range or a class whose table has not been built yet; this lookup
// does not build one.
const AnimatedPropertyTable* AnimationBindingCache::GetClassTable(int32_t classID) const
{
    return classID >= 0 && classID < kClassTableCount ? m_ClassTables[size_t(classID)] : nullptr;
}

// Tables are keyed by the component's own class: a table built from a derived class holds
// offsets that other classes under the same base do not have.
const AnimatedPropertyTable* AnimationBindingCache::ClassTableFor(Object& component)
{
    const int32_t classID = component.GetClassID();
    if (classID < 0 || classID >= kClassTableCount)
        return nullptr;
    AnimatedPropertyTable*& slot = m_ClassTables[size_t(classID)];
    // When the build runs out of memory the slot stays null, so the next request for this class
    // tries again.
    if (slot == nullptr)
        slot = BuildNativePropertyTable(component);
    return slot;
}

int32_t AnimationBindingCache::BindFloat(const GenericBinding& binding, Transform& transform, BoundProperty& out)
{
    // Tested before the class ID, so a custom binding on an Animator or a GameObject still takes
    // the custom route.
    if (binding.customType != 0)
        return BindCustom(binding, transform, out);
    if (binding.classID == kClassIDMonoBehaviour)
    {
        // Script fields are bound by the scripting layer's tables, which this build lacks.
        Unbind(out);
        return kBindFailed;
    }
    if (binding.classID == kClassIDAnimator)
        return kBindFloatValue;
    if (binding.classID != kClassIDGameObject)
        return BindNativeProperty(binding, transform, out);
    return BindActiveState(binding, transform, out);
}

int32_t AnimationBindingCache::BindObjectReference(const GenericBinding& binding, Transform& transform, BoundProperty& out)
{
    if (binding.customType != 0)
        return BindCustom(binding, transform, out);
    Unbind(out);
    return kBindFailed;
}

int32_t AnimationBindingCache::BindActiveState(const GenericBinding& binding, Transform& transform, BoundProperty& out) const
{
    GameObject* gameObject = transform.GetGameObject();
    if (binding.attribute != m_IsActiveHash || binding.path == 0 || gameObject == nullptr)
        return kBindFailed;
    // The active state has no address to point at: it is read and written through the GameObject,
    // so valueWord stays 0 and targetObject does the work.
    out.valueWord = 0;
    out.kind = kActiveStateKind;
    out.targetObject = gameObject;
    return kBindBoolValue;
}

// Null is passed down the chain of lookups, so a missing game object, component, table or field
// all end in the same failure branch.
int32_t AnimationBindingCache::BindNativeProperty(const GenericBinding& binding, Transform& transform, BoundProperty& out)
{
    GameObject* gameObject = transform.GetGameObject();
    Component* component = gameObject != nullptr ? gameObject->FindComponentDerivedFrom(binding.classID) : nullptr;
    const AnimatedPropertyTable* table = component != nullptr ? ClassTableFor(*component) : nullptr;
    const AnimatedPropertyEntry* entry = table != nullptr ? table->Find(binding.attribute) : nullptr;
    if (entry == nullptr)
    {
        Unbind(out);
        return kBindFailed;
    }
    out.targetObject = component;
    // Points into the component itself, so it holds only while that component lives. A component
    // at 0x1000 with a field offset of 0x48 gives 0x1048.
    out.valueWord = reinterpret_cast<uintptr_t>(component) + entry->offset;
    out.kind = entry->kind;
    // A PPtr curve cannot drive a float or boolean field; it falls through to Unbind, which clears
    // the target, address and kind just stored.
    if (!binding.isPPtrCurve && entry->kind == kBooleanFieldKind)
        return kBindBoolValue;
    if (!binding.isPPtrCurve && entry->kind == kFloatFieldKind)
        return kBindFloatValue;
    Unbind(out);
    return kBindFailed;
}

int32_t AnimationBindingCache::BindCustom(const GenericBinding& binding, Transform& transform, BoundProperty& out)
{
    GameObject* gameObject = transform.GetGameObject();
    Component* component = nullptr;
    // A MonoBehaviour binding finds no component here and therefore fails, whatever its custom
    // type.
    if (gameObject != nullptr && binding.classID != kClassIDMonoBehaviour)
        component = gameObject->FindComponentDerivedFrom(binding.classID);
    IAnimationBinding* custom = binding.customType < kCustomBindingCount ? m_CustomBindings[binding.customType] : nullptr;
    if (component == nullptr || custom == nullptr)
        return kBindFailed;
    // Kept in a local until the custom binding has accepted, so a refusal leaves out unchanged.
    uintptr_t valueWord = 0;
    const int32_t result = custom->BindToComponent(*component, binding, valueWord);
    if (result == kBindFailed)
        return kBindFailed;
    out.valueWord = valueWord;
    // The custom type doubles as the kind. A type such as 21 matches no case in ReadBoundFloat or
    // WriteBoundFloat, so both hand over to the stored binding.
    out.kind = binding.customType;
    out.binding = custom;
    out.targetObject = component;
    return result;
}

float ReadBoundFloat(const BoundProperty& bound)
{
    switch (bound.kind)
    {
        case kFloatFieldKind:
            return *reinterpret_cast<const float*>(bound.valueWord);
        case kBooleanFieldKind:
            return *reinterpret_cast<const uint8_t*>(bound.valueWord) != 0 ? 1.0f : 0.0f;
        case kActiveStateKind:
            return static_cast<GameObject*>(bound.targetObject)->IsActive() ? 1.0f : 0.0f;
        default:
            return bound.binding != nullptr ? bound.binding->ReadFloat(bound) : 0.0f;
    }
}

// Only the two direct field kinds can report a change; the active state and custom bindings return
// false even when the write had an effect.
bool WriteBoundFloat(const BoundProperty& bound, float value)
{
    switch (bound.kind)
    {
        case kActiveStateKind:
        {
            static_cast<GameObject*>(bound.targetObject)->SetActive(IsTrueAnimatedValue(value));
            return false;
        }
        case kBooleanFieldKind:
        {
            auto* byte = reinterpret_cast<uint8_t*>(bound.valueWord);
            // The byte is normalised to 0 or 1, so writing true over a stored 2 replaces it with 1
            // and reports a change.
            const uint8_t stored = IsTrueAnimatedValue(value) ? 1 : 0;
            const bool changed = *byte != stored;
            *byte = stored;
            return changed;
        }
        case kFloatFieldKind:
        {
            auto* field = reinterpret_cast<float*>(bound.valueWord);
            // A NaN on either side compares unequal, so it counts as a change.
            const bool changed = !(*field == value);
            *field = value;
            return changed;
        }
        default:
            if (bound.binding != nullptr)
                bound.binding->WriteFloat(bound, value);
            return false;
    }
}

int32_t ReadBoundObjectReference(const BoundProperty& bound)
{
    // An instance ID of 0 stands for no reference when no custom binding is attached.
    return bound.binding != nullptr ? bound.binding->ReadObjectReference(bound) : 0;
}

bool WriteBoundObjectReference(const BoundProperty& bound, int32_t instanceID)
{
    if (bound.binding != nullptr)
        bound.binding->WriteObjectReference(bound, instanceID);
    return false;
}
