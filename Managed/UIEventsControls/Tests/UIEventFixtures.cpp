/*
 * Defines the managed classes the event tests place in a scene and describes each one to the
 * Xelcor runtime. Handler components append "<object>.<event>" to the list behind EventLog, and
 * TestModule appends "M<tag>.<call>" to the same list, so a test can read the order of calls
 * across objects in one place. TestRaycaster turns the rectangles given to AddArea into raycast
 * results. The log, click counts, switches and camera depths are function-local statics that
 * outlive a single test, so a fixture has to reset the first three. A camera from FakeCamera
 * reports its depth through the call that InstallCameraDepthStandIn registers.
 */
#include "Managed/UIEventsControls/Tests/UIEventFixtures.h"

#include <map>

#include "Managed/EngineAPI/GameObject.h"
#include "Managed/UIEventsControls/EventData/AxisEventData.h"
#include "Managed/UIEventsControls/EventSystem/EventSystem.h"
#include "Platform/Xelcor/Allocation.h"
#include "Platform/Xelcor/ClassBuilder.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"
#include "Platform/Xelcor/InternalCalls.h"

namespace ES = OrvexEngine::EventSystems;

// Described as a value type, so a list of areas holds the structs themselves and not references to
// them. The struct's fields are all named here; a new one needs its own line for the runtime to
// know it.
XELCOR_DEFINE_CLASS(UIEventFixtures::HitArea, UIEventFixtures::kImage, "UIEventFixtures", "HitArea", System::ValueType)
{
    using UIEventFixtures::HitArea;
    c.Field<&HitArea::target>("target");
    c.Field<&HitArea::minX>("minX");
    c.Field<&HitArea::minY>("minY");
    c.Field<&HitArea::maxX>("maxX");
    c.Field<&HitArea::maxY>("maxY");
    c.Field<&HitArea::distance>("distance");
    c.Field<&HitArea::depth>("depth");
    c.Field<&HitArea::sortingOrder>("sortingOrder");
}

XELCOR_DEFINE_CLASS(UIEventFixtures::TestRaycaster, UIEventFixtures::kImage, "UIEventFixtures", "TestRaycaster", ES::BaseRaycaster)
{
    using UIEventFixtures::TestRaycaster;
    c.Flags(kTypeAttributePublic);
    // The runtime is told of the area list and the camera only. The two priorities and the call
    // counter are plain C++ members that tests reach directly, not by field name.
    c.Field<&TestRaycaster::m_Areas>("m_Areas", kFieldPrivate);
    c.Field<&TestRaycaster::m_Camera>("m_Camera", kFieldPrivate);
    c.Constructor<&TestRaycaster::_ctor>();
    c.Virtual<&TestRaycaster::Raycast>("Raycast");
    c.Virtual<&TestRaycaster::get_eventCamera>("get_eventCamera");
    c.Virtual<&TestRaycaster::get_sortOrderPriority>("get_sortOrderPriority");
    c.Virtual<&TestRaycaster::get_renderOrderPriority>("get_renderOrderPriority");
}

// Pairs an interface with the one method that answers it. The method is registered under the
// spelling of Operation, so the C++ name must match the managed method name exactly; OnDrop, for
// example, becomes "OnDrop".
#define UI_FIXTURE_HANDLER(Class, Interface, Operation) \
    c.Implements<ES::Interface>();                      \
    c.Virtual<&UIEventFixtures::Class::Operation>(#Operation);

XELCOR_DEFINE_CLASS(UIEventFixtures::PressRecorder, UIEventFixtures::kImage, "UIEventFixtures", "PressRecorder", OrvexEngine::MonoBehaviour)
{
    c.Flags(kTypeAttributePublic);
    UI_FIXTURE_HANDLER(PressRecorder, IPointerEnterHandler, OnPointerEnter)
    UI_FIXTURE_HANDLER(PressRecorder, IPointerExitHandler, OnPointerExit)
    UI_FIXTURE_HANDLER(PressRecorder, IPointerDownHandler, OnPointerDown)
    UI_FIXTURE_HANDLER(PressRecorder, IPointerUpHandler, OnPointerUp)
    UI_FIXTURE_HANDLER(PressRecorder, IPointerClickHandler, OnPointerClick)
}

XELCOR_DEFINE_CLASS(UIEventFixtures::HoverRecorder, UIEventFixtures::kImage, "UIEventFixtures", "HoverRecorder", OrvexEngine::MonoBehaviour)
{
    c.Flags(kTypeAttributePublic);
    UI_FIXTURE_HANDLER(HoverRecorder, IPointerEnterHandler, OnPointerEnter)
    UI_FIXTURE_HANDLER(HoverRecorder, IPointerExitHandler, OnPointerExit)
}

XELCOR_DEFINE_CLASS(UIEventFixtures::DragRecorder, UIEventFixtures::kImage, "UIEventFixtures", "DragRecorder", OrvexEngine::MonoBehaviour)
{
    c.Flags(kTypeAttributePublic);
    UI_FIXTURE_HANDLER(DragRecorder, IInitializePotentialDragHandler, OnInitializePotentialDrag)
    UI_FIXTURE_HANDLER(DragRecorder, IBeginDragHandler, OnBeginDrag)
    UI_FIXTURE_HANDLER(DragRecorder, IDragHandler, OnDrag)
    UI_FIXTURE_HANDLER(DragRecorder, IEndDragHandler, OnEndDrag)
    UI_FIXTURE_HANDLER(DragRecorder, IDropHandler, OnDrop)
}

XELCOR_DEFINE_CLASS(UIEventFixtures::SelectionRecorder, UIEventFixtures::kImage, "UIEventFixtures", "SelectionRecorder",
                    OrvexEngine::MonoBehaviour)
{
    c.Flags(kTypeAttributePublic);
    UI_FIXTURE_HANDLER(SelectionRecorder, ISelectHandler, OnSelect)
    UI_FIXTURE_HANDLER(SelectionRecorder, IDeselectHandler, OnDeselect)
    UI_FIXTURE_HANDLER(SelectionRecorder, IUpdateSelectedHandler, OnUpdateSelected)
    UI_FIXTURE_HANDLER(SelectionRecorder, IMoveHandler, OnMove)
    UI_FIXTURE_HANDLER(SelectionRecorder, ISubmitHandler, OnSubmit)
    UI_FIXTURE_HANDLER(SelectionRecorder, ICancelHandler, OnCancel)
}

XELCOR_DEFINE_CLASS(UIEventFixtures::FailingClick, UIEventFixtures::kImage, "UIEventFixtures", "FailingClick", OrvexEngine::MonoBehaviour)
{
    c.Flags(kTypeAttributePublic);
    UI_FIXTURE_HANDLER(FailingClick, IPointerClickHandler, OnPointerClick)
}
#undef UI_FIXTURE_HANDLER

XELCOR_DEFINE_CLASS(UIEventFixtures::TestModule, UIEventFixtures::kImage, "UIEventFixtures", "TestModule", ES::BaseInputModule)
{
    using UIEventFixtures::TestModule;
    c.Flags(kTypeAttributePublic);
    // Both switches are visible as managed fields, while m_Tag stays a C++ member that serves the
    // log alone.
    c.Field<&TestModule::m_Wants>("m_Wants");
    c.Field<&TestModule::m_Supported>("m_Supported");
    c.Constructor<&TestModule::_ctor>();
    c.Virtual<&TestModule::IsModuleSupported>("IsModuleSupported");
    c.Virtual<&TestModule::ShouldActivateModule>("ShouldActivateModule");
    c.Virtual<&TestModule::ActivateModule>("ActivateModule");
    c.Virtual<&TestModule::DeactivateModule>("DeactivateModule");
    c.Virtual<&TestModule::Process>("Process");
}

XELCOR_DEFINE_CLASS(UIEventFixtures::TriggerListener, UIEventFixtures::kImage, "UIEventFixtures", "TriggerListener",
                    OrvexEngine::MonoBehaviour)
{
    c.Flags(kTypeAttributePublic);
    // These are ordinary methods with no handler interface behind them, so event execution does
    // not find them by interface; a trigger entry has to refer to them itself.
    c.Method<&UIEventFixtures::TriggerListener::First>("First");
    c.Method<&UIEventFixtures::TriggerListener::Second>("Second");
}

namespace UIEventFixtures
{
// The list is created on first use and shared by the whole process. The returned reference is the
// live log, so clearing it affects every recorder.
std::vector<std::string>& EventLog()
{
    static std::vector<std::string> log;
    return log;
}

std::string NameOf(OrvexEngine::Component* component)
{
    // The component must be non-null and still have its game object, as neither step is checked.
    return System::String::ToUtf8(component->get_gameObject()->get_name());
}

namespace
{
void LogEvent(OrvexEngine::Component* component, const char* event) { EventLog().push_back(NameOf(component) + "." + event); }

// Keyed by the address of the camera wrapper. Entries are not removed, so a depth stays in the map
// after its camera is gone.
std::map<XelcorObject*, float>& CameraDepths()
{
    static std::map<XelcorObject*, float> depths;
    return depths;
}

// Indexing the map adds a missing key with 0, so a camera that did not come from FakeCamera
// reports depth 0.
float CameraDepthStandIn(XelcorObject* camera) { return CameraDepths()[camera]; }
}

void TestRaycaster::_ctor()
{
    BaseRaycaster::_ctor();
    m_Areas = xelcor::New<System::Collections::Generic::List<HitArea>>();
    // Both priorities start at the lowest int32, so any value a test assigns ranks at least as
    // high.
    m_SortOrderPriority = INT32_MIN;
    m_RenderOrderPriority = INT32_MIN;
}

void TestRaycaster::AddArea(OrvexEngine::GameObject* target, float minX, float minY, float maxX, float maxY, float distance,
                            int32_t depth)
{
    // The last member is sortingOrder, which starts at 0; a test that needs another order has to
    // change the stored area.
    m_Areas->Add(HitArea{target, minX, minY, maxX, maxY, distance, depth, 0});
}

void TestRaycaster::Raycast(ES::PointerEventData* eventData, ResultList* resultAppendList)
{
    // Counted before the areas are looked at, so a raycast that hits nothing still counts.
    ++m_RaycastCount;
    const OrvexEngine::Vector2 position = eventData->get_position();
    for (int32_t i = 0; i < m_Areas->get_Count(); ++i)
    {
        const HitArea area = m_Areas->get_Item(i);
        // The edges belong to the area: with minX 0 and maxX 100, positions 0 and 100 both hit and
        // 100.5 misses. Two areas that share an edge therefore both report a pointer on it. Hits
        // are added in the order of AddArea and are not sorted here.
        if (position.x < area.minX || position.x > area.maxX || position.y < area.minY || position.y > area.maxY)
            continue;
        ES::RaycastResult hit{};
        hit.m_GameObject = area.target;
        hit.module = this;
        hit.distance = area.distance;
        // The index is the length of the shared list before this hit joins it. If another
        // raycaster already left two results, the first hit here gets 2 and the next gets 3.
        hit.index = static_cast<float>(resultAppendList->get_Count());
        hit.depth = area.depth;
        hit.sortingOrder = area.sortingOrder;
        hit.screenPosition = position;
        resultAppendList->Add(hit);
    }
}

std::vector<int32_t>& PressRecorder::ClickCounts()
{
    static std::vector<int32_t> counts;
    return counts;
}

void PressRecorder::OnPointerEnter(ES::PointerEventData*) { LogEvent(this, "enter"); }
void PressRecorder::OnPointerExit(ES::PointerEventData*) { LogEvent(this, "exit"); }
void PressRecorder::OnPointerDown(ES::PointerEventData*) { LogEvent(this, "down"); }
void PressRecorder::OnPointerUp(ES::PointerEventData*) { LogEvent(this, "up"); }
void PressRecorder::OnPointerClick(ES::PointerEventData* eventData)
{
    LogEvent(this, "click");
    // Kept beside the log because a log line has no room for the number; the nth entry belongs to
    // the nth "click" line since both were last cleared.
    ClickCounts().push_back(eventData->get_clickCount());
}

void HoverRecorder::OnPointerEnter(ES::PointerEventData*) { LogEvent(this, "enter"); }
void HoverRecorder::OnPointerExit(ES::PointerEventData*) { LogEvent(this, "exit"); }

bool& DragRecorder::WithoutThreshold()
{
    static bool without = false;
    return without;
}

void DragRecorder::OnInitializePotentialDrag(ES::PointerEventData* eventData)
{
    LogEvent(this, "initializePotentialDrag");
    // The switch is read when the potential drag is initialised, so a test must set it before the
    // press. When it is off, the event data keeps the value it came with.
    if (WithoutThreshold())
        eventData->set_useDragThreshold(false);
}
void DragRecorder::OnBeginDrag(ES::PointerEventData*) { LogEvent(this, "beginDrag"); }
void DragRecorder::OnDrag(ES::PointerEventData*) { LogEvent(this, "drag"); }
void DragRecorder::OnEndDrag(ES::PointerEventData*) { LogEvent(this, "endDrag"); }
void DragRecorder::OnDrop(ES::PointerEventData*) { LogEvent(this, "drop"); }

bool& SelectionRecorder::UseUpdates()
{
    static bool use = false;
    return use;
}

OrvexEngine::GameObject*& SelectionRecorder::SelectOnDeselect()
{
    static OrvexEngine::GameObject* other = nullptr;
    return other;
}

void SelectionRecorder::OnSelect(ES::BaseEventData*) { LogEvent(this, "select"); }

void SelectionRecorder::OnDeselect(ES::BaseEventData* eventData)
{
    LogEvent(this, "deselect");
    // The line above is logged before the selection is touched, so events caused by this nested
    // request come after "deselect" in the log. A null target leaves the selection alone.
    if (SelectOnDeselect() != nullptr)
        eventData->set_selectedObject(SelectOnDeselect());
}

void SelectionRecorder::OnUpdateSelected(ES::BaseEventData* eventData)
{
    LogEvent(this, "update");
    // The event is consumed only on request, which lets a test compare what follows a used update
    // with what follows an unused one.
    if (UseUpdates())
        eventData->Use();
}

void SelectionRecorder::OnMove(ES::AxisEventData* eventData)
{
    // Indexed by the numeric value of the move direction, so the order must match that enum: 0
    // gives "move left" and 4 gives "move none". There is no range check.
    static const char* kDirections[] = {"move left", "move up", "move right", "move down", "move none"};
    LogEvent(this, kDirections[static_cast<int32_t>(eventData->get_moveDir())]);
}

void SelectionRecorder::OnSubmit(ES::BaseEventData*) { LogEvent(this, "submit"); }
void SelectionRecorder::OnCancel(ES::BaseEventData*) { LogEvent(this, "cancel"); }

void FailingClick::OnPointerClick(ES::PointerEventData*)
{
    // Logged before raising, because nothing after the raise runs; the log then proves that the
    // handler was reached.
    LogEvent(this, "click raises");
    xelcor::RaiseCorlibException("System", "InvalidOperationException", "the click handler failed");
}

void TestModule::_ctor()
{
    BaseInputModule::_ctor();
    // Supported by default, so a test only has to set m_Wants to let the module ask for
    // activation. The base constructor runs first.
    m_Supported = true;
}

// Modules are told apart by tag and not by object name, since several may sit on one object; tag 2
// logs "M2.activate".
void TestModule::ActivateModule() { EventLog().push_back("M" + std::to_string(m_Tag) + ".activate"); }
void TestModule::DeactivateModule() { EventLog().push_back("M" + std::to_string(m_Tag) + ".deactivate"); }
void TestModule::Process() { EventLog().push_back("M" + std::to_string(m_Tag) + ".process"); }

void TriggerListener::First(ES::BaseEventData*) { LogEvent(this, "first"); }
void TriggerListener::Second(ES::BaseEventData*) { LogEvent(this, "second"); }

OrvexEngine::Camera* FakeCamera(float depth)
{
    // Each camera takes the next ID, 1000001 and then 1000002, so no two fake cameras share one.
    static int32_t nextID = 1000001;
    auto* camera = reinterpret_cast<OrvexEngine::Camera*>(xelcor::NewObject(OrvexEngine::Camera::Class()));
    camera->m_InstanceID = nextID++;
    // The pointer refers to the wrapper itself, which makes it non-null without a native camera
    // behind it. Calls that would use the native object need a replacement, as the depth call has.
    camera->m_CachedPtr = camera;
    CameraDepths()[reinterpret_cast<XelcorObject*>(camera)] = depth;
    return camera;
}

void InstallCameraDepthStandIn()
{
    // The replacement is process-wide and applies to every camera whose depth is asked for through
    // this call.
    xelcor::AddInternalCall("OrvexEngine.Camera::get_depth", reinterpret_cast<const void*>(&CameraDepthStandIn));
}
}
