#pragma once

// The base of every raycaster: it appends the hits of a pointer to a shared list and names the
// camera and priorities its hits are sorted by. An enabled raycaster is registered with the
// RaycasterManager; a disabled one is not.

#include <cstdint>

#include "Managed/UIBase/Behaviour/UIBehaviour.h"
#include "Managed/UIEventsControls/EventData/RaycastResult.h"
#include "Platform/Xelcor/ClassLibrary/System/Collections/Generic/List.h"

namespace OrvexEngine
{
struct Camera;
}

namespace OrvexEngine::EventSystems
{
struct PointerEventData;

struct BaseRaycaster : UIBehaviour
{
    using ResultList = System::Collections::Generic::List<RaycastResult>;

    XELCOR_MANAGED_CLASS();

    void _ctor() {}
    void Raycast(PointerEventData* eventData, ResultList* resultAppendList);
    Camera* get_eventCamera();
    int32_t get_priority() { return 0; }
    int32_t get_sortOrderPriority() { return INT32_MIN; }
    int32_t get_renderOrderPriority() { return INT32_MIN; }
    System::String* ToString();
    void OnEnable();
    void OnDisable();

    // The overrides a raycaster's class resolves to.
    static void RaycastOf(BaseRaycaster* self, PointerEventData* eventData, ResultList* resultAppendList);
    static Camera* EventCameraOf(BaseRaycaster* self);
    static int32_t SortOrderPriorityOf(BaseRaycaster* self);
    static int32_t RenderOrderPriorityOf(BaseRaycaster* self);
};
}
