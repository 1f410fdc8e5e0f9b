/*
 * Implements the common base of the input modules: it supplies reusable event objects, picks the
 * first usable raycast hit, turns a stick vector into a direction and sends pointer exit and enter
 * events. Enabling or disabling a module makes the event system on the same object refresh its
 * module list. The event system found in OnEnable is passed to the cached events when they are
 * first needed, so a module has to be enabled before it hands them out. The static helpers at the
 * end call the virtual members through managed dispatch.
 */
#include "Managed/UIEventsControls/EventSystem/BaseInputModule.h"

#include <cmath>

#include "Managed/EngineAPI/GameObject.h"
#include "Managed/EngineAPI/Transform.h"
#include "Managed/UIBase/UIImage.h"
#include "Managed/UIEventsControls/EventData/PointerEventData.h"
#include "Managed/UIEventsControls/EventSystem/EventSystem.h"
#include "Managed/UIEventsControls/Execution/ExecuteEvents.h"
#include "Platform/Xelcor/Allocation.h"
#include "Platform/Xelcor/ClassBuilder.h"

XELCOR_DEFINE_CLASS(OrvexEngine::EventSystems::BaseInputModule, OrvexEngine::UI::kUIImageName, "OrvexEngine.EventSystems",
                    "BaseInputModule", OrvexEngine::EventSystems::UIBehaviour)
{
    using OrvexEngine::EventSystems::BaseInputModule;
    using OrvexEngine::EventSystems::MoveDirection;
    c.Flags(kTypeAttributePublic | kTypeAttributeAbstract);
    c.Field<&BaseInputModule::m_RaycastResultCache>("m_RaycastResultCache", kFieldFamily);
    c.Field<&BaseInputModule::m_AxisEventData>("m_AxisEventData", kFieldPrivate);
    c.Field<&BaseInputModule::m_EventSystem>("m_EventSystem", kFieldPrivate);
    c.Field<&BaseInputModule::m_BaseEventData>("m_BaseEventData", kFieldPrivate);
    c.Constructor<&BaseInputModule::_ctor>();
    c.Abstract<&BaseInputModule::Process>("Process");
    c.Virtual<&BaseInputModule::GetAxisEventData>("GetAxisEventData", kMethodFamily);
    c.Virtual<&BaseInputModule::GetBaseEventData>("GetBaseEventData", kMethodFamily);
    c.Virtual<&BaseInputModule::IsPointerOverGameObject>("IsPointerOverGameObject");
    c.Virtual<&BaseInputModule::ShouldActivateModule>("ShouldActivateModule");
    c.Virtual<&BaseInputModule::DeactivateModule>("DeactivateModule");
    c.Virtual<&BaseInputModule::ActivateModule>("ActivateModule");
    c.Virtual<&BaseInputModule::UpdateModule>("UpdateModule");
    c.Virtual<&BaseInputModule::IsModuleSupported>("IsModuleSupported");
    c.Virtual<&BaseInputModule::OnEnable>("OnEnable", kMethodFamily);
    c.Virtual<&BaseInputModule::OnDisable>("OnDisable", kMethodFamily);
    c.Method<&BaseInputModule::FindFirstRaycast>("FindFirstRaycast", kMethodFamily);
    // The cast picks one of two overloads; without it the method's address would be ambiguous.
    c.Method<static_cast<MoveDirection (*)(float, float)>(&BaseInputModule::DetermineMoveDirection)>("DetermineMoveDirection", kMethodFamily);
    c.Method<static_cast<MoveDirection (*)(float, float, float)>(&BaseInputModule::DetermineMoveDirection)>("DetermineMoveDirection",
                                                                                                          kMethodFamily);
    c.Method<&BaseInputModule::FindCommonRoot>("FindCommonRoot", kMethodFamily);
    c.Method<&BaseInputModule::HandlePointerExitAndEnter>("HandlePointerExitAndEnter", kMethodFamily);
    c.Property<&BaseInputModule::get_eventSystem>("eventSystem", kMethodFamily);
}

namespace OrvexEngine::EventSystems
{
void BaseInputModule::_ctor() { m_RaycastResultCache = xelcor::New<ResultList>(); }

// Stands in for the abstract method, so a call that reaches this body raises an exception instead
// of doing nothing.
void BaseInputModule::Process() { xelcor::RaiseCorlibException("System", "MissingMethodException", "BaseInputModule.Process is abstract."); }

AxisEventData* BaseInputModule::GetAxisEventData(float x, float y, float moveDeadZone)
{
    // The event is created once and then reused, which avoids an allocation per move. A caller
    // that keeps the pointer will see it overwritten by the next call.
    if (m_AxisEventData == nullptr)
        m_AxisEventData = AxisEventData::New(m_EventSystem);
    // Clears the used flag left by the previous move; otherwise the reused event would arrive
    // already consumed.
    AbstractEventData::ResetVirtual(m_AxisEventData);
    m_AxisEventData->set_moveVector(Vector2{x, y});
    // The raw vector is stored even when the direction is None. With (0.5, 0.1) and a dead zone of
    // 0.6, the squared length 0.26 is below 0.36, so the direction is None while moveVector stays
    // (0.5, 0.1).
    m_AxisEventData->set_moveDir(DetermineMoveDirection(x, y, moveDeadZone));
    return m_AxisEventData;
}

// Shares one event among all callers and resets it for each, as GetAxisEventData does with its
// own.
BaseEventData* BaseInputModule::GetBaseEventData()
{
    if (m_BaseEventData == nullptr)
        m_BaseEventData = BaseEventData::New(m_EventSystem);
    AbstractEventData::ResetVirtual(m_BaseEventData);
    return m_BaseEventData;
}

// An enabled module still says no when its object or a parent is inactive.
bool BaseInputModule::ShouldActivateModule() { return get_enabled() && get_gameObject()->get_activeInHierarchy(); }

void BaseInputModule::OnEnable()
{
    UIBehaviour::OnEnable();
    // The event system must sit on the same object as the module. It has to be stored before the
    // next line uses it, and OnDisable relies on it too.
    m_EventSystem = GetComponent<EventSystem>();
    xelcor::NullCheck(m_EventSystem)->UpdateModules();
}

void BaseInputModule::OnDisable()
{
    xelcor::NullCheck(m_EventSystem)->UpdateModules();
    UIBehaviour::OnDisable();
}

// Returns the first hit in list order whose object is still alive, so the order of the candidates
// decides the result. When none qualifies, the caller gets an empty hit with a null object and has
// to test for that.
RaycastResult BaseInputModule::FindFirstRaycast(ResultList* candidates)
{
    for (int32_t i = 0; i < candidates->get_Count(); ++i)
    {
        RaycastResult candidate = candidates->get_Item(i);
        if (OrvexEngine::Object::op_Inequality(candidate.m_GameObject, nullptr))
            return candidate;
    }
    return RaycastResult{};
}

MoveDirection BaseInputModule::DetermineMoveDirection(float x, float y, float deadZone)
{
    // Comparing squares avoids a square root. A vector exactly on the edge of the dead zone passes
    // and gets a direction.
    if (Vector2{x, y}.get_sqrMagnitude() < deadZone * deadZone)
        return MoveDirection::None;
    // The longer axis wins: (-0.7, 0.2) gives Left. Equal lengths fall through to the vertical
    // case, so (0.5, 0.5) gives Up.
    if (std::fabs(x) > std::fabs(y))
        return x > 0.0f ? MoveDirection::Right : MoveDirection::Left;
    return y > 0.0f ? MoveDirection::Up : MoveDirection::Down;
}

GameObject* BaseInputModule::FindCommonRoot(GameObject* g1, GameObject* g2)
{
    if (OrvexEngine::Object::op_Equality(g1, nullptr) || OrvexEngine::Object::op_Equality(g2, nullptr))
        return nullptr;
    // Walks up from g1 and compares each step with the whole chain above g2, so the first match is
    // the nearest common ancestor. Both chains start at the objects themselves: if g2 is a child
    // of g1, the result is g1. Objects in separate trees give null.
    for (Transform* t1 = g1->get_transform(); OrvexEngine::Object::op_Inequality(t1, nullptr); t1 = t1->get_parent())
        for (Transform* t2 = g2->get_transform(); OrvexEngine::Object::op_Inequality(t2, nullptr); t2 = t2->get_parent())
            if (OrvexEngine::Object::op_Equality(t1, t2))
                return t1->get_gameObject();
    return nullptr;
}

// Moves the pointer from its entered object to newEnterTarget, telling just the objects whose
// state changes. Take root R with child P and its children A and B: going from A to B sends an
// exit to A and an enter to B, while P and R hear nothing. The hovered list goes from A, P, R to
// P, R, B.
void BaseInputModule::HandlePointerExitAndEnter(PointerEventData* currentPointerData, GameObject* newEnterTarget)
{
    auto* hovered = currentPointerData->hovered;
    // A destroyed entered object compares equal to null and its parents can't be walked any more,
    // so the exits go by the hovered list instead.
    if (OrvexEngine::Object::op_Equality(newEnterTarget, nullptr) || OrvexEngine::Object::op_Equality(currentPointerData->get_pointerEnter(), nullptr))
    {
        for (int32_t i = 0; i < hovered->get_Count(); ++i)
            ExecuteEvents::Execute(hovered->get_Item(i), currentPointerData, ExecuteEvents::get_pointerExitHandler());
        hovered->Clear();
        // With a new target the code goes on: the old list is empty now, and the target's whole
        // chain is entered below.
        if (OrvexEngine::Object::op_Equality(newEnterTarget, nullptr))
        {
            currentPointerData->set_pointerEnter(nullptr);
            return;
        }
    }
    // Still over the same object, so no events are sent and the list stays as it is.
    if (OrvexEngine::Object::op_Equality(currentPointerData->get_pointerEnter(), newEnterTarget) && OrvexEngine::Object::op_Implicit(newEnterTarget))
        return;

    GameObject* commonRoot = FindCommonRoot(currentPointerData->get_pointerEnter(), newEnterTarget);
    if (OrvexEngine::Object::op_Inequality(currentPointerData->get_pointerEnter(), nullptr))
    {
        for (Transform* t = currentPointerData->get_pointerEnter()->get_transform(); OrvexEngine::Object::op_Inequality(t, nullptr);
             t = t->get_parent())
        {
            // The common ancestor and everything above it remain hovered, so the exits stop here.
            // Without a common ancestor they run up to the root.
            if (OrvexEngine::Object::op_Inequality(commonRoot, nullptr) && OrvexEngine::Object::op_Equality(commonRoot->get_transform(), t))
                break;
            ExecuteEvents::Execute(t->get_gameObject(), currentPointerData, ExecuteEvents::get_pointerExitHandler());
            // Keeps the list equal to the objects that have had an enter but no exit.
            hovered->Remove(t->get_gameObject());
        }
    }
    // Set between the two loops: exit handlers still see the old target in the event, enter
    // handlers already see the new one.
    currentPointerData->set_pointerEnter(newEnterTarget);
    for (Transform* t = newEnterTarget->get_transform(); OrvexEngine::Object::op_Inequality(t, nullptr); t = t->get_parent())
    {
        // Stops below the ancestor that was already hovered. Moving from a child to its own parent
        // ends the loop at once, and the parent gets no second enter.
        if (OrvexEngine::Object::op_Equality(t->get_gameObject(), commonRoot))
            break;
        ExecuteEvents::Execute(t->get_gameObject(), currentPointerData, ExecuteEvents::get_pointerEnterHandler());
        hovered->Add(t->get_gameObject());
    }
}

// A direct call on the base pointer would run the body in this class, which for Process raises an
// exception. These wrappers reach the override of the actual module.
void BaseInputModule::ProcessOf(BaseInputModule* self) { xelcor::CallVirtual<&BaseInputModule::Process>(self); }
bool BaseInputModule::IsPointerOverGameObjectOf(BaseInputModule* self, int32_t pointerId)
{
    return xelcor::CallVirtual<&BaseInputModule::IsPointerOverGameObject>(self, pointerId);
}
bool BaseInputModule::ShouldActivateModuleOf(BaseInputModule* self) { return xelcor::CallVirtual<&BaseInputModule::ShouldActivateModule>(self); }
void BaseInputModule::DeactivateModuleOf(BaseInputModule* self) { xelcor::CallVirtual<&BaseInputModule::DeactivateModule>(self); }
void BaseInputModule::ActivateModuleOf(BaseInputModule* self) { xelcor::CallVirtual<&BaseInputModule::ActivateModule>(self); }
void BaseInputModule::UpdateModuleOf(BaseInputModule* self) { xelcor::CallVirtual<&BaseInputModule::UpdateModule>(self); }
bool BaseInputModule::IsModuleSupportedOf(BaseInputModule* self) { return xelcor::CallVirtual<&BaseInputModule::IsModuleSupported>(self); }
AxisEventData* BaseInputModule::GetAxisEventDataOf(BaseInputModule* self, float x, float y, float moveDeadZone)
{
    return xelcor::CallVirtual<&BaseInputModule::GetAxisEventData>(self, x, y, moveDeadZone);
}
BaseEventData* BaseInputModule::GetBaseEventDataOf(BaseInputModule* self) { return xelcor::CallVirtual<&BaseInputModule::GetBaseEventData>(self); }
}
