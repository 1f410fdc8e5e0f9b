#pragma once

// The scene's UI input hub. The first enabled system is the current one; each frame it lets its
// input modules refresh, picks the module that processes input and runs it. It owns the
// selection and raycasts a pointer against every registered raycaster, front to back.

#include <cstdint>

#include "Managed/UIBase/Behaviour/UIBehaviour.h"
#include "Managed/UIEventsControls/EventData/BaseEventData.h"
#include "Managed/UIEventsControls/EventData/RaycastResult.h"
#include "Platform/Xelcor/ClassLibrary/System/Action.h"
#include "Platform/Xelcor/ClassLibrary/System/Collections/Generic/List.h"

namespace OrvexEngine::EventSystems
{
struct BaseInputModule;
struct PointerEventData;

struct EventSystem : UIBehaviour
{
    using ModuleList = System::Collections::Generic::List<BaseInputModule*>;
    using ResultList = System::Collections::Generic::List<RaycastResult>;

    ModuleList* m_SystemInputModules;
    BaseInputModule* m_CurrentInputModule;
    GameObject* m_FirstSelected;
    bool m_sendNavigationEvents;
    int32_t m_DragThreshold;
    GameObject* m_CurrentSelected;
    bool m_SelectionGuard;
    BaseEventData* m_DummyData;

    static EventSystem* s_Current;
    static System::Comparison<RaycastResult>* s_RaycastComparer;

    XELCOR_MANAGED_CLASS();

    void _ctor();
    static void StaticConstructor();

    static EventSystem* get_current() { return s_Current; }
    static void set_current(EventSystem* value) { s_Current = value; }
    bool get_sendNavigationEvents() { return m_sendNavigationEvents; }
    void set_sendNavigationEvents(bool value) { m_sendNavigationEvents = value; }
    int32_t get_pixelDragThreshold() { return m_DragThreshold; }
    void set_pixelDragThreshold(int32_t value) { m_DragThreshold = value; }
    BaseInputModule* get_currentInputModule() { return m_CurrentInputModule; }
    GameObject* get_firstSelectedGameObject() { return m_FirstSelected; }
    void set_firstSelectedGameObject(GameObject* value) { m_FirstSelected = value; }
    GameObject* get_currentSelectedGameObject() { return m_CurrentSelected; }
    // Always null: the previous selection is no longer kept.
    GameObject* get_lastSelectedGameObject() { return nullptr; }
    bool get_alreadySelecting() { return m_SelectionGuard; }
    BaseEventData* get_baseEventDataCache();

    void UpdateModules();
    void SetSelectedGameObject(GameObject* selected, BaseEventData* pointer);
    void SetSelectedGameObject(GameObject* selected) { SetSelectedGameObject(selected, get_baseEventDataCache()); }
    void RaycastAll(PointerEventData* eventData, ResultList* raycastResults);
    bool IsPointerOverGameObject() { return IsPointerOverGameObject(-1); }
    bool IsPointerOverGameObject(int32_t pointerId);
    void OnEnable();
    void OnDisable();
    void Update();
    void ChangeEventModule(BaseInputModule* module);
    System::String* ToString();

    static int32_t RaycastComparer(RaycastResult lhs, RaycastResult rhs);

    void TickModules();
    // Sorts the hits in place by RaycastComparer through a reused scratch array, so a frame's
    // raycasts allocate nothing once warm; any comparison result keeps it within the list.
    static void SortRaycastResults(ResultList* results);

    static System::SZArray<RaycastResult>* s_SortScratch;
};
}
