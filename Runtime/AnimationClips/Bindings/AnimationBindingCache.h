#pragma once

#include <cstdint>

#include "Runtime/CoreServices/Modules/IAnimation.h"
#include "Runtime/CoreServices/Utilities/dynamic_array.h"

class Transform;
struct AnimatedPropertyTable;

// Turns a generic binding and the transform at its path into a bound property: a direct
// pointer into a native component, the active state of a game object, or a hand-off to a
// custom binding. Property tables are built once per exact component class and kept. Main
// thread only.
class AnimationBindingCache
{
public:
    static constexpr int kClassTableCount = 327;
    static constexpr int kCustomBindingCount = 26;

    AnimationBindingCache();
    ~AnimationBindingCache();
    AnimationBindingCache(const AnimationBindingCache&) = delete;
    AnimationBindingCache& operator=(const AnimationBindingCache&) = delete;

    // The class ID is recorded by the caller's registration only; lookups use the custom type.
    void RegisterCustomBinding(int32_t classID, int32_t customType, IAnimationBinding* binding);

    // Bind results: kBindFailed, kBindBoolValue, kBindFloatValue or a referenced class ID.
    int32_t BindFloat(const GenericBinding& binding, Transform& transform, BoundProperty& out);
    int32_t BindObjectReference(const GenericBinding& binding, Transform& transform, BoundProperty& out);

    // Frees the tables built for script classes; the next script binding rebuilds them.
    void ClearScriptTables();
    size_t GetScriptTableCount() const { return m_ScriptTables.size(); }
    const AnimatedPropertyTable* GetClassTable(int32_t classID) const;

private:
    int32_t BindCustom(const GenericBinding& binding, Transform& transform, BoundProperty& out);
    int32_t BindNativeProperty(const GenericBinding& binding, Transform& transform, BoundProperty& out);
    int32_t BindActiveState(const GenericBinding& binding, Transform& transform, BoundProperty& out) const;
    const AnimatedPropertyTable* ClassTableFor(Object& component);

    dynamic_array<AnimatedPropertyTable*> m_ScriptTables;
    dynamic_array<AnimatedPropertyTable*> m_ClassTables;
    dynamic_array<IAnimationBinding*> m_CustomBindings;
    uint32_t m_IsActiveHash;
};

// Values of bound properties. A write reports whether a field's value changed.
float ReadBoundFloat(const BoundProperty& bound);
bool WriteBoundFloat(const BoundProperty& bound, float value);
int32_t ReadBoundObjectReference(const BoundProperty& bound);
bool WriteBoundObjectReference(const BoundProperty& bound, int32_t instanceID);

// The process-wide cache, created at engine start-up (null before and after).
AnimationBindingCache* GetAnimationBindingCache();
