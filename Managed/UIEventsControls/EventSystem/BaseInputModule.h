#pragma once

// The base of input modules: they sit on the event system's game object, turn a frame's input
// into events, and reuse one set of event data objects and one raycast result list.

#include "Managed/EngineAPI/Math/Vector2.h"
#include "Managed/UIBase/Behaviour/UIBehaviour.h"
#include "Managed/UIEventsControls/EventData/AxisEventData.h"
#include "Managed/UIEventsControls/EventData/RaycastResult.h"
#include "Platform/Xelcor/ClassLibrary/System/Collections/Generic/List.h"

namespace OrvexEngine::EventSystems
{
struct EventSystem;
struct PointerEventData;

struct BaseInputModule : UIBehaviour
{
    using ResultList = System::Collections::Generic::List<RaycastResult>;

    ResultList* m_RaycastResultCache;
    AxisEventData* m_AxisEventData;
    EventSystem* m_EventSystem;
    BaseEventData* m_BaseEventData;

    XELCOR_MANAGED_CLASS();

    void _ctor();

    void Process();
    AxisEventData* GetAxisEventData(float x, float y, float moveDeadZone);
    BaseEventData* GetBaseEventData();
    bool IsPointerOverGameObject(int32_t) { return false; }
    bool ShouldActivateModule();
    void DeactivateModule() {}
    void ActivateModule() {}
    void UpdateModule() {}
    bool IsModuleSupported() { return true; }
    void OnEnable();
    void OnDisable();

    EventSystem* get_eventSystem() { return m_EventSystem; }

    static RaycastResult FindFirstRaycast(ResultList* candidates);
    static MoveDirection DetermineMoveDirection(float x, float y) { return DetermineMoveDirection(x, y, 0.6f); }
    static MoveDirection DetermineMoveDirection(float x, float y, float deadZone);
    static GameObject* FindCommonRoot(GameObject* g1, GameObject* g2);
    // Exits from the old hover chain, enters along the new one; the shared part gets neither.
    void HandlePointerExitAndEnter(PointerEventData* currentPointerData, GameObject* newEnterTarget);

    // The overrides a module's class resolves to.
    static void ProcessOf(BaseInputModule* self);
    static bool IsPointerOverGameObjectOf(BaseInputModule* self, int32_t pointerId);
    static bool ShouldActivateModuleOf(BaseInputModule* self);
    static void DeactivateModuleOf(BaseInputModule* self);
    static void ActivateModuleOf(BaseInputModule* self);
    static void UpdateModuleOf(BaseInputModule* self);
    static bool IsModuleSupportedOf(BaseInputModule* self);
    static AxisEventData* GetAxisEventDataOf(BaseInputModule* self, float x, float y, float moveDeadZone);
    static BaseEventData* GetBaseEventDataOf(BaseInputModule* self);
};
}
