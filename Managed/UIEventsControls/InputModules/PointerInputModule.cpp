/*
 * Turns mouse and touch input into pointer events for game objects. One PointerEventData per
 * pointer id lives in m_PointerData and carries position, hover, press and drag state from frame
 * to frame. The GetTouchPointerEventData and GetMousePointerEventData methods refresh a record and
 * raycast under it; ProcessPress, ProcessMove and ProcessDrag then compare it with its earlier
 * state and send events through ExecuteEvents. ProcessTouchPointers runs that sequence for
 * touches, with press handling ahead of move and drag, and drops a record once its touch is
 * released. Handlers are called synchronously, so they see the record exactly as it stands at that
 * step.
 */
#include "Managed/UIEventsControls/InputModules/PointerInputModule.h"

#include <string>

#include "Managed/EngineAPI/GameObject.h"
#include "Managed/EngineAPI/Input.h"
#include "Managed/EngineAPI/Time.h"
#include "Managed/UIBase/UIImage.h"
#include "Managed/UIEventsControls/EventData/EventDataText.h"
#include "Managed/UIEventsControls/EventSystem/EventSystem.h"
#include "Managed/UIEventsControls/Execution/ExecuteEvents.h"
#include "Platform/Xelcor/Allocation.h"
#include "Platform/Xelcor/ClassBuilder.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"

XELCOR_DEFINE_CLASS(OrvexEngine::EventSystems::PointerInputModule, OrvexEngine::UI::kUIImageName, "OrvexEngine.EventSystems",
                    "PointerInputModule", OrvexEngine::EventSystems::BaseInputModule)
{
    using OrvexEngine::EventSystems::MouseState;
    using OrvexEngine::EventSystems::PointerInputModule;
    c.Flags(kTypeAttributePublic | kTypeAttributeAbstract);
    c.Field<&PointerInputModule::m_PointerData>("m_PointerData", kFieldFamily);
    c.Field<&PointerInputModule::m_MouseState>("m_MouseState", kFieldPrivate | kFieldInitOnly);
    c.Constructor<&PointerInputModule::_ctor>();
    c.Method<&PointerInputModule::GetPointerData>("GetPointerData", kMethodFamily);
    c.Method<&PointerInputModule::RemovePointerData>("RemovePointerData", kMethodFamily);
    c.Method<&PointerInputModule::GetLastPointerEventData>("GetLastPointerEventData", kMethodFamily);
    c.Method<&PointerInputModule::GetTouchPointerEventData>("GetTouchPointerEventData", kMethodFamily);
    // The cast picks one of two overloads that share a name; without it the member pointer would
    // be ambiguous.
    c.Virtual<static_cast<MouseState* (PointerInputModule::*)()>(&PointerInputModule::GetMousePointerEventData)>(
        "GetMousePointerEventData", kMethodFamily);
    c.Virtual<static_cast<MouseState* (PointerInputModule::*)(int32_t)>(&PointerInputModule::GetMousePointerEventData)>(
        "GetMousePointerEventData", kMethodFamily);
    c.Virtual<&PointerInputModule::ProcessMove>("ProcessMove", kMethodFamily);
    c.Virtual<&PointerInputModule::ProcessDrag>("ProcessDrag", kMethodFamily);
    c.Virtual<&PointerInputModule::IsPointerOverGameObject>("IsPointerOverGameObject");
    c.Virtual<&PointerInputModule::ToString>("ToString");
    c.Method<&PointerInputModule::CopyFromTo>("CopyFromTo", kMethodFamily);
    c.Method<&PointerInputModule::StateForMouseButton>("StateForMouseButton", kMethodFamily);
    c.Method<&PointerInputModule::ShouldStartDrag>("ShouldStartDrag", kMethodPrivate);
    c.Method<&PointerInputModule::ClearSelection>("ClearSelection", kMethodFamily);
    c.Method<&PointerInputModule::DeselectIfSelectionChanged>("DeselectIfSelectionChanged", kMethodFamily);
}

namespace OrvexEngine::EventSystems
{
void PointerInputModule::_ctor()
{
    BaseInputModule::_ctor();
    m_PointerData = xelcor::New<PointerDictionary>();
    // One MouseState serves the module for its whole life, so every mouse refresh overwrites the
    // result of the previous one.
    m_MouseState = xelcor::New<MouseState>();
}

// Returns true only when a record was created by this call, which callers use to spot a pointer's
// first frame. An existing record yields false with data filled in; a missing one with create off
// yields false and null.
bool PointerInputModule::GetPointerData(int32_t id, PointerEventData** data, bool create)
{
    if (m_PointerData->TryGetValue(id, data))
        return false;
    *data = nullptr;
    if (!create)
        return false;
    *data = PointerEventData::New(get_eventSystem());
    (*data)->set_pointerId(id);
    // Stored under the same id that was just written to the record, because RemovePointerData
    // later finds the entry through get_pointerId.
    m_PointerData->Add(id, *data);
    return true;
}

void PointerInputModule::RemovePointerData(PointerEventData* data) { m_PointerData->Remove(data->get_pointerId()); }

// A lookup without creation: the result is null for an id that has no record, so callers must
// check it.
PointerEventData* PointerInputModule::GetLastPointerEventData(int32_t id)
{
    PointerEventData* data = nullptr;
    GetPointerData(id, &data, false);
    return data;
}

// Finds what lies under the pointer's current position, so the position must be set before this
// call. The shared result list is emptied afterwards, once the first hit has been picked from it.
void PointerInputModule::RaycastInto(PointerEventData* pointerEvent)
{
    xelcor::NullCheck(get_eventSystem())->RaycastAll(pointerEvent, m_RaycastResultCache);
    pointerEvent->set_pointerCurrentRaycast(FindFirstRaycast(m_RaycastResultCache));
    m_RaycastResultCache->Clear();
}

// Refreshes the record of one finger and reports press and release for this frame. A touch first
// seen after its Began phase still counts as pressed, since its record is new, and Canceled counts
// as a release just like Ended. Both flags can be true at once, for example when a new record
// starts in phase Ended.
PointerEventData* PointerInputModule::GetTouchPointerEventData(Touch input, bool* pressed, bool* released)
{
    PointerEventData* pointerData = nullptr;
    const bool created = GetPointerData(input.get_fingerId(), &pointerData, true);
    AbstractEventData::ResetVirtual(pointerData);
    *pressed = created || input.get_phase() == TouchPhase::Began;
    *released = input.get_phase() == TouchPhase::Canceled || input.get_phase() == TouchPhase::Ended;
    if (created)
        pointerData->set_position(input.get_position());
    // The delta needs the old position, so it is computed before the new one is stored: from (100,
    // 200) to (104, 197) it is (4, -3). A press has delta zero, whatever position the record held.
    pointerData->set_delta(*pressed ? Vector2::get_zero() : Vector2::op_Subtraction(input.get_position(), pointerData->get_position()));
    pointerData->set_position(input.get_position());
    pointerData->set_button(InputButton::Left);
    RaycastInto(pointerData);
    return pointerData;
}

// Refreshes the left, right and middle records from one mouse reading and one raycast. The id
// argument is ignored here; it is there for overrides.
MouseState* PointerInputModule::GetMousePointerEventData(int32_t)
{
    PointerEventData* leftData = nullptr;
    const bool created = GetPointerData(kMouseLeftId, &leftData, true);
    AbstractEventData::ResetVirtual(leftData);
    const Vector3 mouse = Input::get_mousePosition();
    const Vector2 position{mouse.x, mouse.y};
    // A new record takes the present position first, so its first delta is zero rather than a jump
    // from its initial position.
    if (created)
        leftData->set_position(position);
    leftData->set_delta(Vector2::op_Subtraction(position, leftData->get_position()));
    leftData->set_position(position);
    leftData->set_scrollDelta(Input::get_mouseScrollDelta());
    leftData->set_button(InputButton::Left);
    RaycastInto(leftData);

    PointerEventData* rightData = nullptr;
    GetPointerData(kMouseRightId, &rightData, true);
    // Copied after the raycast on the left record, so the right and middle records share its hit
    // without casting again. The button is set afterwards for each.
    CopyFromTo(leftData, rightData);
    rightData->set_button(InputButton::Right);
    PointerEventData* middleData = nullptr;
    GetPointerData(kMouseMiddleId, &middleData, true);
    CopyFromTo(leftData, middleData);
    middleData->set_button(InputButton::Middle);

    m_MouseState->SetButtonState(InputButton::Left, StateForMouseButton(0), leftData);
    m_MouseState->SetButtonState(InputButton::Right, StateForMouseButton(1), rightData);
    m_MouseState->SetButtonState(InputButton::Middle, StateForMouseButton(2), middleData);
    return m_MouseState;
}

// Copies where the pointer is and what it is over, but no press, click or drag fields. Each mouse
// button therefore keeps its own press target and drag in progress.
void PointerInputModule::CopyFromTo(PointerEventData* from, PointerEventData* to)
{
    to->set_position(from->get_position());
    to->set_delta(from->get_delta());
    to->set_scrollDelta(from->get_scrollDelta());
    to->set_pointerCurrentRaycast(from->get_pointerCurrentRaycast());
    to->set_pointerEnter(from->get_pointerEnter());
}

FramePressState PointerInputModule::StateForMouseButton(int32_t buttonId)
{
    const bool pressed = Input::GetMouseButtonDown(buttonId);
    const bool released = Input::GetMouseButtonUp(buttonId);
    // The combined case has to be tested first; otherwise a click that starts and ends within one
    // frame would be reported as Pressed and its release lost.
    if (pressed && released)
        return FramePressState::PressedAndReleased;
    if (pressed)
        return FramePressState::Pressed;
    if (released)
        return FramePressState::Released;
    return FramePressState::NotChanged;
}

bool PointerInputModule::ShouldStartDrag(Vector2 pressPos, Vector2 currentPos, float threshold, bool useDragThreshold)
{
    if (!useDragThreshold)
        return true;
    // Compares squares to avoid a square root. With threshold 10, a move from (100, 100) to (106,
    // 108) gives 36 + 64 = 100, which reaches 10 * 10, so the drag starts exactly at the
    // threshold.
    return Vector2::op_Subtraction(pressPos, currentPos).get_sqrMagnitude() >= threshold * threshold;
}

void PointerInputModule::ProcessMove(PointerEventData* pointerEvent)
{
    HandlePointerExitAndEnter(pointerEvent, pointerEvent->get_pointerCurrentRaycast().get_gameObject());
}

// Starts a drag once the pointer has gone far enough, then sends a drag event on each call in
// which the pointer moves. A pointer at rest sends nothing, even in mid-drag.
void PointerInputModule::ProcessDrag(PointerEventData* pointerEvent)
{
    if (!pointerEvent->IsPointerMoving())
        return;
    GameObject* dragObject = pointerEvent->get_pointerDrag();
    if (OrvexEngine::Object::op_Inequality(dragObject, nullptr) && !pointerEvent->get_dragging() &&
        ShouldStartDrag(pointerEvent->get_pressPosition(), pointerEvent->get_position(),
                        static_cast<float>(get_eventSystem()->get_pixelDragThreshold()), pointerEvent->get_useDragThreshold()))
    {
        // The begin handler runs while dragging is still false; the flag is set afterwards, which
        // keeps this block from running twice for one drag.
        ExecuteEvents::Execute(dragObject, pointerEvent, ExecuteEvents::get_beginDragHandler());
        pointerEvent->set_dragging(true);
    }
    if (!pointerEvent->get_dragging() || OrvexEngine::Object::op_Equality(dragObject, nullptr))
        return;
    // When the pressed object is not the dragged one, the press ends early: it gets pointer up and
    // loses its click. On later moves pointerPress is null, so this branch is entered again, but
    // Execute finds no handlers on a null target and the resets change nothing.
    if (OrvexEngine::Object::op_Inequality(pointerEvent->get_pointerPress(), dragObject))
    {
        ExecuteEvents::Execute(pointerEvent->get_pointerPress(), pointerEvent, ExecuteEvents::get_pointerUpHandler());
        pointerEvent->set_eligibleForClick(false);
        pointerEvent->set_pointerPress(nullptr);
        pointerEvent->set_rawPointerPress(nullptr);
    }
    ExecuteEvents::Execute(dragObject, pointerEvent, ExecuteEvents::get_dragHandler());
}

// Relies on the hover target left by earlier processing and casts no ray itself. An id without a
// record, such as a finger already lifted, gives false.
bool PointerInputModule::IsPointerOverGameObject(int32_t pointerId)
{
    PointerEventData* lastPointer = GetLastPointerEventData(pointerId);
    return lastPointer != nullptr && OrvexEngine::Object::op_Inequality(lastPointer->get_pointerEnter(), nullptr);
}

void PointerInputModule::ClearSelection()
{
    BaseEventData* baseEventData = GetBaseEventDataOf(this);
    // Hover has to be ended for every pointer before the dictionary is cleared, since the records
    // hold the objects that were entered.
    m_PointerData->ForEachEntry([this](auto& entry) { HandlePointerExitAndEnter(entry.value, nullptr); });
    m_PointerData->Clear();
    get_eventSystem()->SetSelectedGameObject(nullptr, baseEventData);
}

// Clears the selection unless the nearest select handler at or above the object under the pointer
// is the selected object. Pressing a child of the selected object keeps the selection; pressing
// empty space drops it.
void PointerInputModule::DeselectIfSelectionChanged(GameObject* currentOverGo, BaseEventData* pointerEvent)
{
    GameObject* selectHandler = ExecuteEvents::GetEventHandler<ISelectHandler>(currentOverGo);
    if (OrvexEngine::Object::op_Inequality(selectHandler, get_eventSystem()->get_currentSelectedGameObject()))
        get_eventSystem()->SetSelectedGameObject(nullptr, pointerEvent);
}

// Handles press and release of one pointer. Both parts run in order when both flags are set, so a
// tap within one frame still gets pointer down, pointer up and possibly a click; with neither flag
// set nothing happens.
void PointerInputModule::ProcessPress(PointerEventData* pointerEvent, bool pressed, bool released, bool isTouch)
{
    GameObject* currentOverGo = pointerEvent->get_pointerCurrentRaycast().get_gameObject();
    if (pressed)
    {
        pointerEvent->set_eligibleForClick(true);
        pointerEvent->set_delta(Vector2::get_zero());
        pointerEvent->set_dragging(false);
        // Turned on before the initializePotentialDrag handlers run further down, so a handler
        // that switches it off for this press is not overridden.
        pointerEvent->set_useDragThreshold(true);
        pointerEvent->set_pressPosition(pointerEvent->get_position());
        pointerEvent->set_pointerPressRaycast(pointerEvent->get_pointerCurrentRaycast());
        DeselectIfSelectionChanged(currentOverGo, pointerEvent);
        // A touch may land without any hover before it, so the enter step is done here, ahead of
        // pointer down.
        if (isTouch && OrvexEngine::Object::op_Inequality(pointerEvent->get_pointerEnter(), currentOverGo))
        {
            HandlePointerExitAndEnter(pointerEvent, currentOverGo);
            pointerEvent->set_pointerEnter(currentOverGo);
        }
        GameObject* newPressed = ExecuteEvents::ExecuteHierarchy(currentOverGo, pointerEvent, ExecuteEvents::get_pointerDownHandler());
        // If nothing handles pointer down, the nearest click handler becomes the pressed object.
        // An object that handles only clicks can then still match on release.
        if (OrvexEngine::Object::op_Equality(newPressed, nullptr))
            newPressed = ExecuteEvents::GetEventHandler<IPointerClickHandler>(currentOverGo);
        const float time = Time::get_unscaledTime();
        // Repeated presses on one object add up while each follows the last within 0.3 seconds.
        // Presses at 10.0, 10.2 and 10.6 give counts 1, 2 and 1, because the last gap is 0.4.
        if (OrvexEngine::Object::op_Equality(newPressed, pointerEvent->get_lastPress()))
        {
            const float diffTime = time - pointerEvent->get_clickTime();
            pointerEvent->set_clickCount(diffTime < 0.3f ? pointerEvent->get_clickCount() + 1 : 1);
        }
        else
            pointerEvent->set_clickCount(1);
        pointerEvent->set_pointerPress(newPressed);
        pointerEvent->set_rawPointerPress(currentOverGo);
        pointerEvent->set_clickTime(time);
        // The drag target is looked up separately from the press target, so a press on an item
        // inside a draggable parent can press the item and drag the parent.
        pointerEvent->set_pointerDrag(ExecuteEvents::GetEventHandler<IDragHandler>(currentOverGo));
        if (OrvexEngine::Object::op_Inequality(pointerEvent->get_pointerDrag(), nullptr))
            ExecuteEvents::Execute(pointerEvent->get_pointerDrag(), pointerEvent, ExecuteEvents::get_initializePotentialDrag());
    }
    if (!released)
        return;
    ExecuteEvents::Execute(pointerEvent->get_pointerPress(), pointerEvent, ExecuteEvents::get_pointerUpHandler());
    GameObject* pointerUpHandler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(currentOverGo);
    // A click needs the release to be over the same click handler that was pressed, with
    // eligibility intact. A drop is tried only if that fails; ProcessDrag withdraws eligibility
    // when it drags a different object, which is what lets the release become a drop.
    if (OrvexEngine::Object::op_Equality(pointerEvent->get_pointerPress(), pointerUpHandler) && pointerEvent->get_eligibleForClick())
        ExecuteEvents::Execute(pointerEvent->get_pointerPress(), pointerEvent, ExecuteEvents::get_pointerClickHandler());
    else if (OrvexEngine::Object::op_Inequality(pointerEvent->get_pointerDrag(), nullptr) && pointerEvent->get_dragging())
        ExecuteEvents::ExecuteHierarchy(currentOverGo, pointerEvent, ExecuteEvents::get_dropHandler());
    pointerEvent->set_eligibleForClick(false);
    pointerEvent->set_pointerPress(nullptr);
    pointerEvent->set_rawPointerPress(nullptr);
    // The end-drag handler runs after the drop and before dragging and pointerDrag are reset, so
    // it still sees both. The resets then ready the record for the next press.
    if (OrvexEngine::Object::op_Inequality(pointerEvent->get_pointerDrag(), nullptr) && pointerEvent->get_dragging())
        ExecuteEvents::Execute(pointerEvent->get_pointerDrag(), pointerEvent, ExecuteEvents::get_endDragHandler());
    pointerEvent->set_dragging(false);
    pointerEvent->set_pointerDrag(nullptr);
    if (isTouch)
    {
        // A lifted finger hovers over nothing, so exit goes to the first handler at or above the
        // entered object and the hover target is cleared. A mouse stays on screen and has its
        // hover rebuilt below instead.
        ExecuteEvents::ExecuteHierarchy(pointerEvent->get_pointerEnter(), pointerEvent, ExecuteEvents::get_pointerExitHandler());
        pointerEvent->set_pointerEnter(nullptr);
    }
    else if (OrvexEngine::Object::op_Inequality(currentOverGo, pointerEvent->get_pointerEnter()))
    {
        HandlePointerExitAndEnter(pointerEvent, nullptr);
        HandlePointerExitAndEnter(pointerEvent, currentOverGo);
    }
}

// Runs each touch through refresh, press, move and drag. The result tells whether there were any
// touches, including those skipped by type.
bool PointerInputModule::ProcessTouchPointers()
{
    const int32_t touchCount = Input::get_touchCount();
    for (int32_t i = 0; i < touchCount; ++i)
    {
        Touch touch = Input::GetTouch(i);
        if (touch.get_type() == 1)
            continue;
        bool pressed = false;
        bool released = false;
        PointerEventData* pointer = GetTouchPointerEventData(touch, &pressed, &released);
        ProcessPress(pointer, pressed, released, true);
        if (!released)
        {
            ProcessMoveOf(this, pointer);
            ProcessDragOf(this, pointer);
        }
        else
            RemovePointerData(pointer);
    }
    return touchCount > 0;
}

System::String* PointerInputModule::ToString()
{
    // Uses the name of the object's runtime class, so a derived module reports its own type.
    std::string text = std::string("Pointer input module of type ") + klass->name + "\n\n";
    m_PointerData->ForEachEntry([&text](auto& entry) {
        if (entry.value == nullptr)
            return;
        text += "Pointer: " + std::to_string(entry.key) + "\n" + TextOf(reinterpret_cast<System::Object*>(entry.value)) + "\n";
    });
    return System::String::FromUtf8(text.c_str());
}

MouseState* PointerInputModule::GetMousePointerEventDataOf(PointerInputModule* self, int32_t id)
{
    // Goes through virtual dispatch, so an override in a derived class runs; a direct member call
    // would stay with the version in this class. The two helpers below do the same for move and
    // drag.
    return xelcor::CallVirtual<static_cast<MouseState* (PointerInputModule::*)(int32_t)>(&PointerInputModule::GetMousePointerEventData)>(self, id);
}

void PointerInputModule::ProcessMoveOf(PointerInputModule* self, PointerEventData* pointerEvent)
{
    xelcor::CallVirtual<&PointerInputModule::ProcessMove>(self, pointerEvent);
}

void PointerInputModule::ProcessDragOf(PointerInputModule* self, PointerEventData* pointerEvent)
{
    xelcor::CallVirtual<&PointerInputModule::ProcessDrag>(self, pointerEvent);
}
}
