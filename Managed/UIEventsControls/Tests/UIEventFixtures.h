#pragma once

// The event tests' own managed classes: a raycaster that reports configured hit areas and counts
// its calls, handler components that record what reaches them, and an input module whose wishes
// the test sets.

#include <string>
#include <vector>

#include "Managed/EngineAPI/Components/Camera.h"
#include "Managed/UIEventsControls/EventData/PointerEventData.h"
#include "Managed/UIEventsControls/EventSystem/BaseInputModule.h"
#include "Managed/UIEventsControls/Execution/EventSystemHandlers.h"
#include "Managed/UIEventsControls/Raycasters/BaseRaycaster.h"

namespace UIEventFixtures
{
constexpr const char* kImage = "UIEventsTests.dll";

// What the handlers received, as "<object name>.<event>", in order.
std::vector<std::string>& EventLog();
std::string NameOf(OrvexEngine::Component* component);

// A screen rectangle that reports one object, with the hit's sort keys.
struct HitArea
{
    OrvexEngine::GameObject* target;
    float minX, minY, maxX, maxY;
    float distance;
    int32_t depth;
    int32_t sortingOrder;
    XELCOR_MANAGED_CLASS();
};

struct TestRaycaster : OrvexEngine::EventSystems::BaseRaycaster
{
    System::Collections::Generic::List<HitArea>* m_Areas;
    OrvexEngine::Camera* m_Camera;
    int32_t m_SortOrderPriority;
    int32_t m_RenderOrderPriority;
    int32_t m_RaycastCount;

    XELCOR_MANAGED_CLASS();
    void _ctor();
    void Raycast(OrvexEngine::EventSystems::PointerEventData* eventData, ResultList* resultAppendList);
    OrvexEngine::Camera* get_eventCamera() { return m_Camera; }
    int32_t get_sortOrderPriority() { return m_SortOrderPriority; }
    int32_t get_renderOrderPriority() { return m_RenderOrderPriority; }
    void AddArea(OrvexEngine::GameObject* target, float minX, float minY, float maxX, float maxY, float distance = 0.0f,
                 int32_t depth = 0);
};

// Hover and press events of a button: enter, exit, down, up and click.
struct PressRecorder : OrvexEngine::MonoBehaviour
{
    XELCOR_MANAGED_CLASS();
    static std::vector<int32_t>& ClickCounts();
    void OnPointerEnter(OrvexEngine::EventSystems::PointerEventData*);
    void OnPointerExit(OrvexEngine::EventSystems::PointerEventData*);
    void OnPointerDown(OrvexEngine::EventSystems::PointerEventData*);
    void OnPointerUp(OrvexEngine::EventSystems::PointerEventData*);
    void OnPointerClick(OrvexEngine::EventSystems::PointerEventData* eventData);
};

// Hover only.
struct HoverRecorder : OrvexEngine::MonoBehaviour
{
    XELCOR_MANAGED_CLASS();
    void OnPointerEnter(OrvexEngine::EventSystems::PointerEventData*);
    void OnPointerExit(OrvexEngine::EventSystems::PointerEventData*);
};

// A scroll view: the drag sequence and drop.
struct DragRecorder : OrvexEngine::MonoBehaviour
{
    XELCOR_MANAGED_CLASS();
    // Drags start at the first movement, as a scroll view asks.
    static bool& WithoutThreshold();
    void OnInitializePotentialDrag(OrvexEngine::EventSystems::PointerEventData*);
    void OnBeginDrag(OrvexEngine::EventSystems::PointerEventData*);
    void OnDrag(OrvexEngine::EventSystems::PointerEventData*);
    void OnEndDrag(OrvexEngine::EventSystems::PointerEventData*);
    void OnDrop(OrvexEngine::EventSystems::PointerEventData*);
};

// A selectable control: selection, per-frame update, navigation, submit and cancel.
struct SelectionRecorder : OrvexEngine::MonoBehaviour
{
    XELCOR_MANAGED_CLASS();
    static bool& UseUpdates();
    static OrvexEngine::GameObject*& SelectOnDeselect();
    void OnSelect(OrvexEngine::EventSystems::BaseEventData*);
    void OnDeselect(OrvexEngine::EventSystems::BaseEventData* eventData);
    void OnUpdateSelected(OrvexEngine::EventSystems::BaseEventData* eventData);
    void OnMove(OrvexEngine::EventSystems::AxisEventData* eventData);
    void OnSubmit(OrvexEngine::EventSystems::BaseEventData*);
    void OnCancel(OrvexEngine::EventSystems::BaseEventData*);
};

// A click handler that raises.
struct FailingClick : OrvexEngine::MonoBehaviour
{
    XELCOR_MANAGED_CLASS();
    void OnPointerClick(OrvexEngine::EventSystems::PointerEventData*);
};

// A module whose support and activation wish the test sets; it records its calls.
struct TestModule : OrvexEngine::EventSystems::BaseInputModule
{
    bool m_Wants;
    bool m_Supported;
    int32_t m_Tag;  // logged as "M<tag>"
    XELCOR_MANAGED_CLASS();
    void _ctor();
    bool IsModuleSupported() { return m_Supported; }
    bool ShouldActivateModule() { return BaseInputModule::ShouldActivateModule() && m_Wants; }
    void ActivateModule();
    void DeactivateModule();
    void Process();
};

// Listener methods for event-trigger entries.
struct TriggerListener : OrvexEngine::MonoBehaviour
{
    XELCOR_MANAGED_CLASS();
    void First(OrvexEngine::EventSystems::BaseEventData*);
    void Second(OrvexEngine::EventSystems::BaseEventData*);
};

// A camera wrapper standing for a camera of the given depth (its depth call is a stand-in).
OrvexEngine::Camera* FakeCamera(float depth);
void InstallCameraDepthStandIn();
}
