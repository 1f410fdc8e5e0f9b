/*
 * Registers the event system's class with the runtime and drives its frame. Update runs only on
 * the system held in s_Current, a slot that OnEnable claims when it is empty and OnDisable gives
 * back. It ticks the modules in m_SystemInputModules, which UpdateModules fills, then picks one
 * through ChangeEventModule or lets the current one process input. RaycastAll gathers hits from
 * the active raycasters and sorts them with RaycastComparer, and SetSelectedGameObject swaps the
 * selection under a guard that refuses nested changes.
 */
#include "Managed/UIEventsControls/EventSystem/EventSystem.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "Managed/EngineAPI/Components/Camera.h"
#include "Managed/EngineAPI/Components/Sprite.h"
#include "Managed/EngineAPI/Diagnostics/Debug.h"
#include "Managed/EngineAPI/GameObject.h"
#include "Managed/EngineAPI/ScriptAttributes.h"
#include "Managed/UIBase/UIImage.h"
#include "Managed/UIBase/UIStaticReset.h"
#include "Managed/UIEventsControls/EventData/EventDataText.h"
#include "Managed/UIEventsControls/EventData/PointerEventData.h"
#include "Managed/UIEventsControls/EventSystem/BaseInputModule.h"
#include "Managed/UIEventsControls/Execution/ExecuteEvents.h"
#include "Managed/UIEventsControls/Raycasters/BaseRaycaster.h"
#include "Managed/UIEventsControls/Raycasters/RaycasterManager.h"
#include "Platform/Xelcor/Allocation.h"
#include "Platform/Xelcor/ClassBuilder.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"
#include "Platform/Xelcor/TypeInitialization.h"

XELCOR_DEFINE_CLASS(OrvexEngine::EventSystems::EventSystem, OrvexEngine::UI::kUIImageName, "OrvexEngine.EventSystems",
                    "EventSystem", OrvexEngine::EventSystems::UIBehaviour)
{
    using OrvexEngine::EventSystems::EventSystem;
    using OrvexEngine::GameObject;
    using OrvexEngine::EventSystems::BaseEventData;
    c.Flags(kTypeAttributePublic);
    c.StaticConstructor(&EventSystem::StaticConstructor);
    c.Field<&EventSystem::m_SystemInputModules>("m_SystemInputModules", kFieldPrivate);
    c.Field<&EventSystem::m_CurrentInputModule>("m_CurrentInputModule", kFieldPrivate);
    // The extra attribute names m_Selected as a second key, so data stored under that name still
    // fills this field.
    c.Field<&EventSystem::m_FirstSelected>("m_FirstSelected", kFieldPrivate)
        .Attribute<OrvexEngine::SerializeField>()
        .Attribute<OrvexEngine::Serialization::FormerlySerializedAsAttribute>("m_Selected");
    c.Field<&EventSystem::m_sendNavigationEvents>("m_sendNavigationEvents", kFieldPrivate).Attribute<OrvexEngine::SerializeField>();
    c.Field<&EventSystem::m_DragThreshold>("m_DragThreshold", kFieldPrivate).Attribute<OrvexEngine::SerializeField>();
    c.Field<&EventSystem::m_CurrentSelected>("m_CurrentSelected", kFieldPrivate);
    c.Field<&EventSystem::m_SelectionGuard>("m_SelectionGuard", kFieldPrivate);
    c.Field<&EventSystem::m_DummyData>("m_DummyData", kFieldPrivate);
    c.StaticField<&EventSystem::s_Current>("<current>k__BackingField", kFieldPrivate);
    c.StaticField<&EventSystem::s_RaycastComparer>("s_RaycastComparer", kFieldPrivate | kFieldInitOnly);
    c.Constructor<&EventSystem::_ctor>();
    c.Method<&EventSystem::get_current>("get_current");
    c.Method<&EventSystem::set_current>("set_current", kMethodPrivate);
    c.Method<&EventSystem::UpdateModules>("UpdateModules");
    // The method is overloaded, so the cast picks which one the member pointer names. Both
    // register under the same managed name and differ only in their parameters.
    c.Method<static_cast<void (EventSystem::*)(GameObject*, BaseEventData*)>(&EventSystem::SetSelectedGameObject)>("SetSelectedGameObject");
    c.Method<static_cast<void (EventSystem::*)(GameObject*)>(&EventSystem::SetSelectedGameObject)>("SetSelectedGameObject");
    c.Method<&EventSystem::RaycastAll>("RaycastAll");
    c.Method<static_cast<bool (EventSystem::*)()>(&EventSystem::IsPointerOverGameObject)>("IsPointerOverGameObject");
    c.Method<static_cast<bool (EventSystem::*)(int32_t)>(&EventSystem::IsPointerOverGameObject)>("IsPointerOverGameObject");
    c.Virtual<&EventSystem::OnEnable>("OnEnable", kMethodFamily);
    c.Virtual<&EventSystem::OnDisable>("OnDisable", kMethodFamily);
    c.Virtual<&EventSystem::Update>("Update", kMethodFamily);
    c.Method<&EventSystem::TickModules>("TickModules", kMethodPrivate);
    c.Method<&EventSystem::ChangeEventModule>("ChangeEventModule");
    c.Method<&EventSystem::RaycastComparer>("RaycastComparer", kMethodPrivate);
    c.Virtual<&EventSystem::ToString>("ToString");
    // Joined by accessor name, because the two accessors are registered above as methods of their
    // own, the setter as private.
    c.Property("current", "get_current", "set_current");
    c.Property<&EventSystem::get_sendNavigationEvents, &EventSystem::set_sendNavigationEvents>("sendNavigationEvents");
    c.Property<&EventSystem::get_pixelDragThreshold, &EventSystem::set_pixelDragThreshold>("pixelDragThreshold");
    c.Property<&EventSystem::get_currentInputModule>("currentInputModule");
    c.Property<&EventSystem::get_firstSelectedGameObject, &EventSystem::set_firstSelectedGameObject>("firstSelectedGameObject");
    c.Property<&EventSystem::get_currentSelectedGameObject>("currentSelectedGameObject");
    c.Property<&EventSystem::get_lastSelectedGameObject>("lastSelectedGameObject");
    c.Property<&EventSystem::get_alreadySelecting>("alreadySelecting");
    c.Property<&EventSystem::get_baseEventDataCache>("baseEventDataCache", kMethodPrivate);
}

namespace OrvexEngine::EventSystems
{
EventSystem* EventSystem::s_Current = nullptr;
System::Comparison<RaycastResult>* EventSystem::s_RaycastComparer = nullptr;
// Working storage for SortRaycastResults, shared by all event systems and left out of the class
// description above.
System::SZArray<RaycastResult>* EventSystem::s_SortScratch = nullptr;

namespace
{
void ForgetCurrentEventSystem() { EventSystem::s_Current = nullptr; }
void ForgetRaycastSortScratch() { EventSystem::s_SortScratch = nullptr; }

// Negative when lhs orders first: the greater integer first, exactly -1, 0 or +1.
int32_t GreaterFirst(int32_t lhs, int32_t rhs) { return rhs < lhs ? -1 : (rhs > lhs ? 1 : 0); }

// Single.CompareTo: NaN orders below every number, and equals NaN.
int32_t CompareFloats(float a, float b)
{
    if (a < b)
        return -1;
    if (a > b)
        return 1;
    if (a == b)
        return 0;
    // Reached only when at least one operand is NaN, since NaN fails all three tests above. NaN
    // against 2 gives -1, and NaN against NaN gives 0.
    if (std::isnan(a))
        return std::isnan(b) ? 0 : -1;
    // Here only b is NaN, so the number a orders after it.
    return 1;
}
}

void EventSystem::StaticConstructor()
{
    s_RaycastComparer = System::Comparison<RaycastResult>::Create<&EventSystem::RaycastComparer>();
}

// The list has to exist before UpdateModules, TickModules or Update run, because they use it
// without a null check.
void EventSystem::_ctor()
{
    m_SystemInputModules = xelcor::New<ModuleList>();
    m_sendNavigationEvents = true;
    m_DragThreshold = 5;
}

// One data object is built on first use and handed out again afterwards. The one-argument
// SetSelectedGameObject passes it to handlers, so a handler that keeps the pointer shares it with
// later events.
BaseEventData* EventSystem::get_baseEventDataCache()
{
    if (m_DummyData == nullptr)
        m_DummyData = BaseEventData::New(this);
    return m_DummyData;
}

void EventSystem::UpdateModules()
{
    GetComponents<BaseInputModule>(m_SystemInputModules);
    // Walks backwards so that a removal shifts only entries already visited. With A, B, C and B
    // inactive, removing index 1 moves C into it, and the loop goes on to A at index 0.
    for (int32_t i = m_SystemInputModules->get_Count() - 1; i >= 0; --i)
    {
        BaseInputModule* module = m_SystemInputModules->get_Item(i);
        if (OrvexEngine::Object::op_Equality(module, nullptr) || !UIBehaviour::IsActiveVirtual(module))
            m_SystemInputModules->RemoveAt(i);
    }
}

// Swaps the selection and tells both objects. Selecting the object that is already selected sends
// neither event.
void EventSystem::SetSelectedGameObject(GameObject* selected, BaseEventData* pointer)
{
    // Set while a deselect or select handler of an outer call is running. The nested request is
    // logged and dropped, so the outer call finishes with the selection it was given.
    if (m_SelectionGuard)
    {
        const std::string message = "Attempting to select " + TextOf(reinterpret_cast<System::Object*>(selected)) +
                                    " while already selecting an object: a select or deselect handler cannot change the selection.";
        Debug::LogError(reinterpret_cast<System::Object*>(System::String::FromUtf8(message.c_str())));
        return;
    }
    m_SelectionGuard = true;
    if (!OrvexEngine::Object::op_Equality(selected, m_CurrentSelected))
    {
        // The order matters to handlers that read the current selection: during deselect it is
        // still the old object, and by the time select runs it is the new one.
        ExecuteEvents::Execute(m_CurrentSelected, pointer, ExecuteEvents::get_deselectHandler());
        m_CurrentSelected = selected;
        ExecuteEvents::Execute(m_CurrentSelected, pointer, ExecuteEvents::get_selectHandler());
    }
    m_SelectionGuard = false;
}

// A negative result puts lhs in front. Keys are tried from the broadest to the finest, and the
// first that differs decides: camera depth, the raycasters' sort and render priorities, sorting
// layer, sorting order, depth, distance, and last the index.
int32_t EventSystem::RaycastComparer(RaycastResult lhs, RaycastResult rhs)
{
    // Camera and priorities belong to the raycaster, so two hits from the same one go straight to
    // the keys of the hit itself.
    if (OrvexEngine::Object::op_Inequality(lhs.module, rhs.module))
    {
        Camera* lhsCamera = BaseRaycaster::EventCameraOf(lhs.module);
        Camera* rhsCamera = BaseRaycaster::EventCameraOf(rhs.module);
        // Depth counts only if both raycasters have a camera; otherwise the priorities below
        // decide. The greater depth comes first: lhs at 0 against rhs at 1 returns 1, which puts
        // rhs in front.
        if (OrvexEngine::Object::op_Inequality(lhsCamera, nullptr) && OrvexEngine::Object::op_Inequality(rhsCamera, nullptr) &&
            lhsCamera->get_depth() != rhsCamera->get_depth())
            return lhsCamera->get_depth() < rhsCamera->get_depth() ? 1 : -1;
        const int32_t lhsSort = BaseRaycaster::SortOrderPriorityOf(lhs.module);
        const int32_t rhsSort = BaseRaycaster::SortOrderPriorityOf(rhs.module);
        if (lhsSort != rhsSort)
            return GreaterFirst(lhsSort, rhsSort);
        const int32_t lhsRender = BaseRaycaster::RenderOrderPriorityOf(lhs.module);
        const int32_t rhsRender = BaseRaycaster::RenderOrderPriorityOf(rhs.module);
        if (lhsRender != rhsRender)
            return GreaterFirst(lhsRender, rhsRender);
    }
    // The field holds a layer's ID, which says nothing about drawing order, so the IDs are turned
    // into layer values before they are compared.
    if (lhs.sortingLayer != rhs.sortingLayer)
        return GreaterFirst(SortingLayer::GetLayerValueFromID(lhs.sortingLayer), SortingLayer::GetLayerValueFromID(rhs.sortingLayer));
    if (lhs.sortingOrder != rhs.sortingOrder)
        return GreaterFirst(lhs.sortingOrder, rhs.sortingOrder);
    if (lhs.depth != rhs.depth)
        return GreaterFirst(lhs.depth, rhs.depth);
    // From here the smaller value wins, unlike the keys above: distance 2 against 5 returns -1, so
    // the nearer hit comes first.
    if (lhs.distance != rhs.distance)
        return CompareFloats(lhs.distance, rhs.distance);
    return CompareFloats(lhs.index, rhs.index);
}

void EventSystem::RaycastAll(PointerEventData* eventData, ResultList* raycastResults)
{
    // Whatever the caller left in the list is dropped, so one list can serve many raycasts.
    raycastResults->Clear();
    RaycasterManager::RaycasterList* modules = RaycasterManager::GetRaycasters();
    for (int32_t i = 0; i < modules->get_Count(); ++i)
    {
        BaseRaycaster* module = modules->get_Item(i);
        // Null and inactive raycasters stay registered and are merely passed over for this cast.
        if (OrvexEngine::Object::op_Equality(module, nullptr) || !UIBehaviour::IsActiveVirtual(module))
            continue;
        BaseRaycaster::RaycastOf(module, eventData, raycastResults);
    }
    SortRaycastResults(raycastResults);
}

void EventSystem::SortRaycastResults(ResultList* results)
{
    const int32_t count = results->get_Count();
    // Nothing to order with zero or one hit, and leaving here also avoids creating the scratch
    // array.
    if (count < 2)
        return;
    // The array is replaced only by a longer one, so it settles at the largest hit count met since
    // it was last dropped. It may be longer than count, hence the explicit bounds below.
    if (s_SortScratch == nullptr || s_SortScratch->Length() < count)
    {
        s_SortScratch = System::SZArray<RaycastResult>::New(count);
        UI::RegisterUIStaticReset(&ForgetRaycastSortScratch);
    }
    // Bottom-up merge sort between the list's items and the scratch array.
    RaycastResult* from = results->_items->Data();
    RaycastResult* to = s_SortScratch->Data();
    // Each pass merges neighbouring sorted runs of this width into runs twice as long. Five hits
    // take three passes, with widths 1, 2 and 4.
    for (int32_t width = 1; width < count; width *= 2)
    {
        for (int32_t start = 0; start < count; start += 2 * width)
        {
            // Both ends are clipped to count for the last, shorter pair. With five hits, width 2
            // and start 4, middle and end are both 5, so the right run is empty and the single hit
            // is copied across.
            const int32_t middle = std::min(start + width, count);
            const int32_t end = std::min(start + 2 * width, count);
            int32_t left = start, right = middle, out = start;
            // The right item is taken only when it orders strictly first, so equal hits keep the
            // order in which they were added. The run bounds limit the indices, so even
            // contradictory comparisons can only permute the hits.
            while (left < middle && right < end)
                to[out++] = RaycastComparer(from[right], from[left]) < 0 ? from[right++] : from[left++];
            while (left < middle)
                to[out++] = from[left++];
            while (right < end)
                to[out++] = from[right++];
        }
        // The buffer just written becomes the source of the next pass, so after the loop the
        // sorted hits are in from.
        std::swap(from, to);
    }
    // An odd number of passes ends in the scratch array and needs copying back: five hits take
    // three passes. Three or four hits take two and already lie in the list.
    if (from != results->_items->Data())
        std::copy(from, from + count, results->_items->Data());
    // The items were written behind the list's back, so its version is raised by hand to let a
    // running enumerator notice the change.
    ++results->_version;
    // Scratch entries would keep hit objects alive.
    System::Array::Clear(s_SortScratch, 0, count);
}

// Answered by the current input module; without one, no pointer counts as being over an object.
bool EventSystem::IsPointerOverGameObject(int32_t pointerId)
{
    if (OrvexEngine::Object::op_Equality(m_CurrentInputModule, nullptr))
        return false;
    return BaseInputModule::IsPointerOverGameObjectOf(m_CurrentInputModule, pointerId);
}

void EventSystem::OnEnable()
{
    UIBehaviour::OnEnable();
    // A system enabled later does not displace the one already holding the slot.
    if (s_Current == nullptr)
    {
        s_Current = this;
        UI::RegisterUIStaticReset(&ForgetCurrentEventSystem);
    }
}

void EventSystem::OnDisable()
{
    if (m_CurrentInputModule != nullptr)
    {
        // Called before the field is cleared, so the module is still the current one while it
        // shuts down.
        BaseInputModule::DeactivateModuleOf(m_CurrentInputModule);
        m_CurrentInputModule = nullptr;
    }
    // A system that does not hold the slot must leave it alone, or disabling it would stop the one
    // that does.
    if (s_Current == this)
        s_Current = nullptr;
    UIBehaviour::OnDisable();
}

// Refreshes every module in the list, not just the current one, so idle modules can notice input
// that should activate them.
void EventSystem::TickModules()
{
    for (int32_t i = 0; i < m_SystemInputModules->get_Count(); ++i)
        if (BaseInputModule* module = m_SystemInputModules->get_Item(i); OrvexEngine::Object::op_Inequality(module, nullptr))
            BaseInputModule::UpdateModuleOf(module);
}

void EventSystem::Update()
{
    if (s_Current != this)
        return;
    // Has to come before the choice below, so that modules answer ShouldActivateModule from this
    // frame's state.
    TickModules();
    bool changedModule = false;
    for (int32_t i = 0; i < m_SystemInputModules->get_Count(); ++i)
    {
        BaseInputModule* module = m_SystemInputModules->get_Item(i);
        if (OrvexEngine::Object::op_Equality(module, nullptr))
            continue;
        // The first module in list order that is supported and wants to be active wins. The loop
        // stops there even if that module is already current, so later ones are not asked.
        if (BaseInputModule::IsModuleSupportedOf(module) && BaseInputModule::ShouldActivateModuleOf(module))
        {
            if (!OrvexEngine::Object::op_Equality(m_CurrentInputModule, module))
            {
                ChangeEventModule(module);
                changedModule = true;
            }
            break;
        }
    }
    // With no module asking and none current, the first supported one is taken without consulting
    // ShouldActivateModule.
    if (OrvexEngine::Object::op_Equality(m_CurrentInputModule, nullptr))
    {
        for (int32_t i = 0; i < m_SystemInputModules->get_Count(); ++i)
        {
            BaseInputModule* module = m_SystemInputModules->get_Item(i);
            if (OrvexEngine::Object::op_Inequality(module, nullptr) && BaseInputModule::IsModuleSupportedOf(module))
            {
                ChangeEventModule(module);
                changedModule = true;
                break;
            }
        }
    }
    // A frame that switches modules processes no input; the new module gets its first Process call
    // on the next Update.
    if (!changedModule && OrvexEngine::Object::op_Inequality(m_CurrentInputModule, nullptr))
        BaseInputModule::ProcessOf(m_CurrentInputModule);
}

// Ends the old module before starting the new one. The field changes last, so during both calls
// the current module still reads as the old one. A null module leaves the system without one.
void EventSystem::ChangeEventModule(BaseInputModule* module)
{
    if (OrvexEngine::Object::op_Equality(m_CurrentInputModule, module))
        return;
    if (OrvexEngine::Object::op_Inequality(m_CurrentInputModule, nullptr))
        BaseInputModule::DeactivateModuleOf(m_CurrentInputModule);
    if (OrvexEngine::Object::op_Inequality(module, nullptr))
        BaseInputModule::ActivateModuleOf(module);
    m_CurrentInputModule = module;
}

System::String* EventSystem::ToString()
{
    std::string text = "Selected:" + TextOf(reinterpret_cast<System::Object*>(m_CurrentSelected)) + "\n\n\n";
    // With no module the text ends in "No module" after the blank lines that follow the selection.
    text += m_CurrentInputModule != nullptr ? TextOf(reinterpret_cast<System::Object*>(m_CurrentInputModule)) : "No module";
    return System::String::FromUtf8(text.c_str());
}
}
