#pragma once

// The base of every UI component. Each hook carries the name of an engine message and is a
// virtual slot, so the engine's message by name reaches the override of a subclass; the base
// bodies do nothing. UI code asks IsActive before per-frame or event work.

#include "Managed/EngineAPI/Component.h"

namespace OrvexEngine::EventSystems
{
struct UIBehaviour : MonoBehaviour
{
    XELCOR_MANAGED_CLASS();

    void Awake() {}
    void OnEnable() {}
    void Start() {}
    void OnDisable() {}
    void OnDestroy() {}
    bool IsActive() { return get_isActiveAndEnabled(); }
    void OnRectTransformDimensionsChange() {}
    void OnBeforeTransformParentChanged() {}
    void OnTransformParentChanged() {}
    void OnDidApplyAnimationProperties() {}
    void OnCanvasGroupChanged() {}
    void OnCanvasHierarchyChanged() {}

    // A destroyed engine object compares equal to null while managed code still holds it.
    bool IsDestroyed() { return Object::op_Equality(this, nullptr); }

    // The virtual calls UI code makes on any behaviour of this family.
    static bool IsActiveVirtual(UIBehaviour* self);
};
}
