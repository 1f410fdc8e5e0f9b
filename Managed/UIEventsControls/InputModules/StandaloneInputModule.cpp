/*
 * Polls mouse, touch and navigation input and turns it into UI events. UpdateModule stores the
 * mouse position pair that ShouldActivateModule compares to detect movement, so it has to run
 * between checks. Process sends the selected object an update event first, then navigation events
 * if that one was not used, then handles touches or, when there are none, the mouse. Held
 * navigation repeats through three shared fields: the time, the vector and the run length of the
 * last moves. Presses, hover and drag are done by the PointerInputModule base.
 */
#include "Managed/UIEventsControls/InputModules/StandaloneInputModule.h"

#include "Managed/EngineAPI/GameObject.h"
#include "Managed/EngineAPI/Input.h"
#include "Managed/EngineAPI/Math/Mathf.h"
#include "Managed/EngineAPI/ScriptAttributes.h"
#include "Managed/EngineAPI/Time.h"
#include "Managed/UIBase/UIImage.h"
#include "Managed/UIEventsControls/EventSystem/EventSystem.h"
#include "Managed/UIEventsControls/Execution/ExecuteEvents.h"
#include "Platform/Xelcor/ClassBuilder.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"

XELCOR_DEFINE_CLASS(OrvexEngine::EventSystems::StandaloneInputModule, OrvexEngine::UI::kUIImageName, "OrvexEngine.EventSystems",
                    "StandaloneInputModule", OrvexEngine::EventSystems::PointerInputModule)
{
    using OrvexEngine::EventSystems::StandaloneInputModule;
    using S = StandaloneInputModule;
    using OrvexEngine::SerializeField;
    c.Flags(kTypeAttributePublic);
    c.Field<&S::m_PrevActionTime>("m_PrevActionTime", kFieldPrivate);
    c.Field<&S::m_LastMoveVector>("m_LastMoveVector", kFieldPrivate);
    c.Field<&S::m_ConsecutiveMoveCount>("m_ConsecutiveMoveCount", kFieldPrivate);
    c.Field<&S::m_LastMousePosition>("m_LastMousePosition", kFieldPrivate);
    c.Field<&S::m_MousePosition>("m_MousePosition", kFieldPrivate);
    // From here on the fields are serialized settings; the ones above carry no SerializeField
    // because they are state rebuilt while the module runs.
    c.Field<&S::m_HorizontalAxis>("m_HorizontalAxis", kFieldPrivate).Attribute<SerializeField>();
    c.Field<&S::m_VerticalAxis>("m_VerticalAxis", kFieldPrivate).Attribute<SerializeField>();
    c.Field<&S::m_SubmitButton>("m_SubmitButton", kFieldPrivate).Attribute<SerializeField>();
    c.Field<&S::m_CancelButton>("m_CancelButton", kFieldPrivate).Attribute<SerializeField>();
    c.Field<&S::m_InputActionsPerSecond>("m_InputActionsPerSecond", kFieldPrivate).Attribute<SerializeField>();
    c.Field<&S::m_RepeatDelay>("m_RepeatDelay", kFieldPrivate).Attribute<SerializeField>();
    // Data saved under the name m_AllowActivationOnMobileDevice still loads into this field, so
    // that string must keep its exact spelling.
    c.Field<&S::m_ForceModuleActive>("m_ForceModuleActive", kFieldPrivate)
        .Attribute<SerializeField>()
        .Attribute<OrvexEngine::Serialization::FormerlySerializedAsAttribute>("m_AllowActivationOnMobileDevice");
    c.Constructor<&S::_ctor>();
    c.Virtual<&S::UpdateModule>("UpdateModule");
    c.Virtual<&S::IsModuleSupported>("IsModuleSupported");
    c.Virtual<&S::ShouldActivateModule>("ShouldActivateModule");
    c.Virtual<&S::ActivateModule>("ActivateModule");
    c.Virtual<&S::DeactivateModule>("DeactivateModule");
    c.Virtual<&S::Process>("Process");
    c.Method<&S::SendUpdateEventToSelectedObject>("SendUpdateEventToSelectedObject", kMethodFamily);
    c.Method<&S::SendMoveEventToSelectedObject>("SendMoveEventToSelectedObject", kMethodFamily);
    c.Method<&S::SendSubmitEventToSelectedObject>("SendSubmitEventToSelectedObject", kMethodFamily);
    c.Method<&S::GetRawMoveVector>("GetRawMoveVector", kMethodPrivate);
    c.Method<&S::ProcessTouchEvents>("ProcessTouchEvents", kMethodPrivate);
    c.Method<&S::ProcessTouchPress>("ProcessTouchPress", kMethodPrivate);
    // The casts select one overload each, since the bare name of an overloaded member is ambiguous
    // as a template argument.
    c.Method<static_cast<void (S::*)()>(&S::ProcessMouseEvent)>("ProcessMouseEvent", kMethodFamily);
    c.Method<static_cast<void (S::*)(int32_t)>(&S::ProcessMouseEvent)>("ProcessMouseEvent", kMethodFamily);
    c.Method<&S::ProcessMousePress>("ProcessMousePress", kMethodFamily);
    c.Property<&S::get_inputMode>("inputMode");
    // Shares its backing field with forceModuleActive, so setting either property changes both.
    c.Property<&S::get_allowActivationOnMobileDevice, &S::set_allowActivationOnMobileDevice>("allowActivationOnMobileDevice");
    c.Property<&S::get_forceModuleActive, &S::set_forceModuleActive>("forceModuleActive");
    c.Property<&S::get_inputActionsPerSecond, &S::set_inputActionsPerSecond>("inputActionsPerSecond");
    c.Property<&S::get_repeatDelay, &S::set_repeatDelay>("repeatDelay");
    c.Property<&S::get_horizontalAxis, &S::set_horizontalAxis>("horizontalAxis");
    c.Property<&S::get_verticalAxis, &S::set_verticalAxis>("verticalAxis");
    c.Property<&S::get_submitButton, &S::set_submitButton>("submitButton");
    c.Property<&S::get_cancelButton, &S::set_cancelButton>("cancelButton");
}

namespace OrvexEngine::EventSystems
{
namespace
{
Vector2 CurrentMousePosition()
{
    const Vector3 mouse = Input::get_mousePosition();
    return Vector2{mouse.x, mouse.y};
}
}

void StandaloneInputModule::_ctor()
{
    PointerInputModule::_ctor();
    m_HorizontalAxis = System::String::FromUtf8("Horizontal");
    m_VerticalAxis = System::String::FromUtf8("Vertical");
    m_SubmitButton = System::String::FromUtf8("Submit");
    m_CancelButton = System::String::FromUtf8("Cancel");
    // The repeat interval is the reciprocal: 10 actions per second means 1 / 10 = 0.1 s between
    // moves.
    m_InputActionsPerSecond = 10.0f;
    m_RepeatDelay = 0.5f;
}

void StandaloneInputModule::UpdateModule()
{
    // The old position must be saved before the new one is read; in the other order the two would
    // be equal and mouse movement would go unnoticed.
    m_LastMousePosition = m_MousePosition;
    m_MousePosition = CurrentMousePosition();
}

bool StandaloneInputModule::IsModuleSupported()
{
    return m_ForceModuleActive || Input::get_mousePresent() || Input::get_touchSupported();
}

bool StandaloneInputModule::ShouldActivateModule()
{
    // The base check comes first and can veto activation even when the module is forced active.
    if (!BaseInputModule::ShouldActivateModule())
        return false;
    // The results are joined with |=, which does not short-circuit, so the later inputs are still
    // queried after one of them has matched.
    bool shouldActivate = m_ForceModuleActive;
    shouldActivate |= Input::GetButtonDown(m_SubmitButton);
    shouldActivate |= Input::GetButtonDown(m_CancelButton);
    shouldActivate |= !Mathf::Approximately(Input::GetAxisRaw(m_HorizontalAxis), 0.0f);
    shouldActivate |= !Mathf::Approximately(Input::GetAxisRaw(m_VerticalAxis), 0.0f);
    // The squared length is enough to tell moved from still and saves a square root; a shift of
    // one pixel gives 1 and counts.
    shouldActivate |= Vector2::op_Subtraction(m_MousePosition, m_LastMousePosition).get_sqrMagnitude() > 0.0f;
    shouldActivate |= Input::GetMouseButtonDown(0);
    shouldActivate |= Input::get_touchCount() > 0;
    return shouldActivate;
}

void StandaloneInputModule::ActivateModule()
{
    BaseInputModule::ActivateModule();
    // Both positions start equal, so movement made before activation is not taken for movement
    // after it.
    m_MousePosition = CurrentMousePosition();
    m_LastMousePosition = m_MousePosition;
    EventSystem* eventSystem = xelcor::NullCheck(get_eventSystem());
    GameObject* toSelect = eventSystem->get_currentSelectedGameObject();
    // An existing selection is kept; the event system's first selected object is a fallback for
    // when nothing is selected.
    if (OrvexEngine::Object::op_Equality(toSelect, nullptr))
        toSelect = eventSystem->get_firstSelectedGameObject();
    eventSystem->SetSelectedGameObject(toSelect, GetBaseEventDataOf(this));
}

void StandaloneInputModule::DeactivateModule()
{
    BaseInputModule::DeactivateModule();
    // Clears the selection after the base has deactivated; ActivateModule then falls back to the
    // first selected object if nothing has been selected meanwhile.
    ClearSelection();
}

void StandaloneInputModule::Process()
{
    // The update event goes out even when navigation events are switched off. If its handler uses
    // it, a text field for example, the same key press does not also move or submit.
    bool usedEvent = SendUpdateEventToSelectedObject();
    if (get_eventSystem()->get_sendNavigationEvents())
    {
        if (!usedEvent)
            usedEvent |= SendMoveEventToSelectedObject();
        // Submit and cancel are tried when neither the update nor the move event was used, so one
        // frame does not both move the selection and submit it.
        if (!usedEvent)
            SendSubmitEventToSelectedObject();
    }
    // ProcessTouchEvents returns true when the frame had touches, and the mouse is then skipped so
    // that one contact is not handled twice.
    if (!ProcessTouchEvents())
        ProcessMouseEvent();
}

bool StandaloneInputModule::SendUpdateEventToSelectedObject()
{
    GameObject* selected = get_eventSystem()->get_currentSelectedGameObject();
    if (OrvexEngine::Object::op_Equality(selected, nullptr))
        return false;
    BaseEventData* data = GetBaseEventDataOf(this);
    // The return value comes from the event data and not from Execute: a handler that ran without
    // marking the event used still leaves navigation open.
    ExecuteEvents::Execute(selected, data, ExecuteEvents::get_updateSelectedHandler());
    return AbstractEventData::UsedVirtual(data);
}

bool StandaloneInputModule::SendSubmitEventToSelectedObject()
{
    if (OrvexEngine::Object::op_Equality(get_eventSystem()->get_currentSelectedGameObject(), nullptr))
        return false;
    // Submit and cancel share one event data, so a use by either handler is reported to the
    // caller.
    BaseEventData* data = GetBaseEventDataOf(this);
    if (Input::GetButtonDown(m_SubmitButton))
        ExecuteEvents::Execute(get_eventSystem()->get_currentSelectedGameObject(), data, ExecuteEvents::get_submitHandler());
    // The selection is read again here because the submit handler may have changed it.
    if (Input::GetButtonDown(m_CancelButton))
        ExecuteEvents::Execute(get_eventSystem()->get_currentSelectedGameObject(), data, ExecuteEvents::get_cancelHandler());
    return AbstractEventData::UsedVirtual(data);
}

Vector2 StandaloneInputModule::GetRawMoveVector()
{
    Vector2 move{Input::GetAxisRaw(m_HorizontalAxis), Input::GetAxisRaw(m_VerticalAxis)};
    // In the frame an axis button goes down the value is snapped to full strength, keeping its
    // sign: a raw 0.3 becomes 1 and -0.2 becomes -1. A zero stays zero, and in later frames the
    // raw value passes through.
    if (Input::GetButtonDown(m_HorizontalAxis))
    {
        if (move.x < 0.0f)
            move.x = -1.0f;
        if (move.x > 0.0f)
            move.x = 1.0f;
    }
    if (Input::GetButtonDown(m_VerticalAxis))
    {
        if (move.y < 0.0f)
            move.y = -1.0f;
        if (move.y > 0.0f)
            move.y = 1.0f;
    }
    return move;
}

bool StandaloneInputModule::SendMoveEventToSelectedObject()
{
    const float time = Time::get_unscaledTime();
    const Vector2 movement = GetRawMoveVector();
    if (Mathf::Approximately(movement.x, 0.0f) && Mathf::Approximately(movement.y, 0.0f))
    {
        // Letting go ends the run, so the next press counts as a first move and gets the long
        // repeat delay again.
        m_ConsecutiveMoveCount = 0;
        return false;
    }
    bool allow = Input::GetButtonDown(m_HorizontalAxis) || Input::GetButtonDown(m_VerticalAxis);
    // A positive dot product means less than 90 degrees from the last move. Right (1,0) to
    // right-up (1,1) gives 1 and is similar; right to up (0,1) gives 0 and is a new direction.
    const bool similarDir = Vector2::Dot(movement, m_LastMoveVector) > 0.0f;
    if (!allow)
    {
        // A count of 1 means just the first move of the run was sent, so the longer delay applies.
        // Later repeats, and a turn to a new direction, wait for the shorter interval.
        if (similarDir && m_ConsecutiveMoveCount == 1)
            allow = time > m_PrevActionTime + m_RepeatDelay;
        else
            allow = time > m_PrevActionTime + 1.0f / m_InputActionsPerSecond;
    }
    if (!allow)
        return false;
    AxisEventData* axisEventData = GetAxisEventDataOf(this, movement.x, movement.y, 0.6f);
    if (axisEventData->get_moveDir() != MoveDirection::None)
    {
        ExecuteEvents::Execute(get_eventSystem()->get_currentSelectedGameObject(), axisEventData, ExecuteEvents::get_moveHandler());
        // A new direction restarts the run, so the increment below leaves the count at 1 and the
        // repeat delay applies to it.
        if (!similarDir)
            m_ConsecutiveMoveCount = 0;
        ++m_ConsecutiveMoveCount;
        // Time and vector are stored only for a move that was sent, so frames that were held back
        // do not push the next repeat further away.
        m_PrevActionTime = time;
        m_LastMoveVector = movement;
    }
    else
        m_ConsecutiveMoveCount = 0;
    return AbstractEventData::UsedVirtual(axisEventData);
}

bool StandaloneInputModule::ProcessTouchEvents() { return ProcessTouchPointers(); }

void StandaloneInputModule::ProcessTouchPress(PointerEventData* pointerEvent, bool pressed, bool released)
{
    // The last argument marks the pointer as a touch; ProcessMousePress passes false to the same
    // shared sequence.
    ProcessPress(pointerEvent, pressed, released, true);
}

void StandaloneInputModule::ProcessMouseEvent(int32_t id)
{
    MouseState* mouseData = GetMousePointerEventDataOf(this, id);
    MouseButtonEventData* leftButtonData = mouseData->GetButtonState(InputButton::Left)->get_eventData();
    // The press is handled before movement and drag, so these two work with the press state of the
    // current frame.
    ProcessMousePress(leftButtonData);
    ProcessMoveOf(this, leftButtonData->buttonData);
    ProcessDragOf(this, leftButtonData->buttonData);
    // The other buttons get press and drag but no move: the three share one cursor, and its hover
    // is already tracked through the left button's record.
    for (InputButton button : {InputButton::Right, InputButton::Middle})
    {
        MouseButtonEventData* buttonData = mouseData->GetButtonState(button)->get_eventData();
        ProcessMousePress(buttonData);
        ProcessDragOf(this, buttonData->buttonData);
    }
    PointerEventData* left = leftButtonData->buttonData;
    if (!Mathf::Approximately(left->get_scrollDelta().get_sqrMagnitude(), 0.0f))
    {
        // The scroll is read from the left button's record, and the handler is looked up from the
        // object under the cursor, so scrolling works without a press or a selection.
        GameObject* scrollHandler = ExecuteEvents::GetEventHandler<IScrollHandler>(left->get_pointerCurrentRaycast().get_gameObject());
        ExecuteEvents::ExecuteHierarchy(scrollHandler, left, ExecuteEvents::get_scrollHandler());
    }
}

void StandaloneInputModule::ProcessMousePress(MouseButtonEventData* data)
{
    ProcessPress(data->buttonData, data->PressedThisFrame(), data->ReleasedThisFrame(), false);
}
}
