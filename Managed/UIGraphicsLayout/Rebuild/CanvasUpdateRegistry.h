#pragma once

// The spine of UI drawing: elements never rebuild themselves when a property changes; they queue
// here, and once a frame, just before the canvases are batched, every queued element runs
// through the three layout phases, then the clippers cull, then the two graphic phases. Each
// half completes its elements and empties its queue. Main thread only; the two flags are the
// only guard against re-entry from a rebuild.

#include "Managed/UIGraphicsLayout/Pools/IndexedSet.h"
#include "Managed/UIGraphicsLayout/Rebuild/ICanvasElement.h"

namespace OrvexEngine::UI
{
struct CanvasUpdateRegistry : System::Object
{
    using ElementQueue = IndexedSet<ICanvasElement*>;
    using SortFunction = System::Comparison<ICanvasElement*>;

    static CanvasUpdateRegistry* s_Instance;
    static SortFunction* s_SortLayoutFunction;

    bool m_PerformingLayoutUpdate;
    bool m_PerformingGraphicUpdate;
    ElementQueue* m_LayoutRebuildQueue;
    ElementQueue* m_GraphicRebuildQueue;

    XELCOR_MANAGED_CLASS();

    void _ctor();
    static CanvasUpdateRegistry* get_instance();

    static void RegisterForLayoutRebuild(ICanvasElement* element);
    static bool TryRegisterForLayoutRebuild(ICanvasElement* element);
    static void RegisterForGraphicRebuild(ICanvasElement* element);
    static bool TryRegisterForGraphicRebuild(ICanvasElement* element);
    static void UnregisterFromRebuild(ICanvasElement* element);
    static bool IsRebuildingLayout();
    static bool IsRebuildingGraphics();

    // Subscribed to the canvas's will-render notice; runs one frame's rebuild.
    void PerformUpdate();

    // The registry's own steps.
    bool InternalRegisterCanvasElementForLayoutRebuild(ICanvasElement* element);
    bool InternalRegisterCanvasElementForGraphicRebuild(ICanvasElement* element);
    void InternalUnRegisterCanvasElementForLayoutRebuild(ICanvasElement* element);
    void InternalUnRegisterCanvasElementForGraphicRebuild(ICanvasElement* element);
    void CleanInvalidItems();
    void RebuildQueueInPhase(ElementQueue* queue, CanvasUpdate phase);
    static bool ObjectValidForUpdate(ICanvasElement* element);
    static int32_t SortLayoutList(ICanvasElement* x, ICanvasElement* y);
    static int32_t ParentCount(Transform* child);
};
}
