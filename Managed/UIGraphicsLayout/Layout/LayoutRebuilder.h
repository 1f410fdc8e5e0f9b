#pragma once

// Queues and runs the layout of one layout hierarchy. MarkLayoutForRebuild climbs from a rect
// transform through the parents that carry an enabled layout group and queues a rebuilder for
// the topmost one; in the registry's Layout phase the rebuilder runs four passes over the paths
// of that tree that changed since its last rebuild (LayoutDirtyPaths): horizontal sizes
// bottom-up, horizontal control top-down, then the same vertically, so heights may depend on
// widths but never the other way round. Rebuilders for one root are
// equal (hash of the rect transform), so a root is queued once a frame; they come from a pool
// and return to it when the frame's layout is complete.

#include <cstdint>

#include "Managed/EngineAPI/Events/EventAction.h"
#include "Managed/UIGraphicsLayout/Pools/ObjectPool.h"
#include "Managed/UIGraphicsLayout/Rebuild/CanvasUpdate.h"
#include "Platform/Xelcor/ClassLibrary/System/Collections/Generic/List.h"

namespace OrvexEngine
{
struct Component;
struct RectTransform;
struct Transform;
}

namespace OrvexEngine::UI
{
struct LayoutRebuilder : System::Object
{
    using ComponentList = System::Collections::Generic::List<Component*>;
    using LayoutAction = Events::EventAction<Component*>;
    using Pool = ObjectPool<LayoutRebuilder>;

    RectTransform* m_ToRebuild;
    int32_t m_CachedHashCode;

    static Pool* s_Rebuilders;

    XELCOR_MANAGED_CLASS();

    void _ctor() {}
    static void StaticConstructor();

    static void MarkLayoutForRebuild(RectTransform* rect);
    static void ForceRebuildLayoutImmediate(RectTransform* layoutRoot);
    static void ReapplyDrivenProperties(RectTransform* driven);

    // The canvas element.
    void Rebuild(CanvasUpdate executing);
    Transform* get_transform();
    bool IsDestroyed();
    void LayoutComplete();
    void GraphicUpdateComplete() {}

    int32_t GetHashCode() { return m_CachedHashCode; }
    bool Equals(System::Object* obj);
    System::String* ToString();

    // Removes every behaviour that is not active and enabled; other components stay.
    static void StripDisabledBehavioursFromList(ComponentList* components);
    static bool IsDisabledBehaviour(Component* component);

    static Pool* Rebuilders();
    static void ClearRebuilder(LayoutRebuilder* rebuilder);

private:
    void Initialize(RectTransform* controller);
    static void MarkLayoutRootForRebuild(RectTransform* controller);
    static bool ValidLayoutGroup(RectTransform* parent, ComponentList* components);
    static bool ValidController(RectTransform* layoutRoot, ComponentList* components);
    static RectTransform* ChildRect(RectTransform* rect, int32_t index);

    // A queued rebuild lays out the changed paths; a forced one, the whole tree.
    enum class LayoutScope
    {
        ChangedPaths,
        WholeTree,
    };
    using ElementPass = void (*)(Component*);
    static void PerformPasses(RectTransform* root, LayoutScope scope);
    static bool ChildNeedsLayout(RectTransform* child, LayoutScope scope);
    static void PerformLayoutCalculation(RectTransform* rect, ElementPass action, LayoutScope scope);
    static void PerformLayoutControl(RectTransform* rect, ElementPass action, LayoutScope scope);
    static void CalculateHorizontal(Component* element);
    static void CalculateVertical(Component* element);
    static void ControlHorizontal(Component* controller);
    static void ControlVertical(Component* controller);
};
}
