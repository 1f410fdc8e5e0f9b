/*
 * Drives the UI from touches, or from the left mouse button posing as one touch where touch is not
 * supported. UseFakeInput makes that choice, and activation, processing and the debug text follow
 * it. UpdateModule keeps the last two mouse positions, whose difference lets the faked mode
 * activate on movement. Both paths end in the press, move and drag steps of PointerInputModule.
 */
#include "Managed/UIEventsControls/InputModules/TouchInputModule.h"

#include <string>

#include "Managed/EngineAPI/GameObject.h"
#include "Managed/EngineAPI/Input.h"
#include "Managed/EngineAPI/ScriptAttributes.h"
#include "Managed/UIBase/UIImage.h"
#include "Managed/UIEventsControls/EventData/EventDataText.h"
#include "Platform/Xelcor/ClassBuilder.h"
#include "Platform/Xelcor/ClassLibrary/System/ObsoleteAttribute.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"

XELCOR_DEFINE_CLASS(OrvexEngine::EventSystems::TouchInputModule, OrvexEngine::UI::kUIImageName, "OrvexEngine.EventSystems",
                    "TouchInputModule", OrvexEngine::EventSystems::PointerInputModule)
{
    using OrvexEngine::EventSystems::TouchInputModule;
    using T = TouchInputModule;
    c.Flags(kTypeAttributePublic);
    c.Attribute<System::ObsoleteAttribute>(
        "TouchInputModule is no longer required as Touch input is now handled in StandaloneInputModule.");
    c.Field<&T::m_LastMousePosition>("m_LastMousePosition", kFieldPrivate);
    c.Field<&T::m_MousePosition>("m_MousePosition", kFieldPrivate);
    // Data saved under the name m_AllowActivationOnStandalone still loads into this field, so the
    // string must not change.
    c.Field<&T::m_ForceModuleActive>("m_ForceModuleActive", kFieldPrivate)
        .Attribute<OrvexEngine::SerializeField>()
        .Attribute<OrvexEngine::Serialization::FormerlySerializedAsAttribute>("m_AllowActivationOnStandalone");
    c.Constructor<&T::_ctor>();
    c.Virtual<&T::UpdateModule>("UpdateModule");
    c.Virtual<&T::IsModuleSupported>("IsModuleSupported");
    c.Virtual<&T::ShouldActivateModule>("ShouldActivateModule");
    c.Virtual<&T::Process>("Process");
    c.Virtual<&T::DeactivateModule>("DeactivateModule");
    c.Virtual<&T::ToString>("ToString");
    c.Method<&T::UseFakeInput>("UseFakeInput", kMethodPrivate);
    c.Method<&T::FakeTouches>("FakeTouches", kMethodPrivate);
    c.Method<&T::ProcessTouchEvents>("ProcessTouchEvents", kMethodPrivate);
    c.Property<&T::get_allowActivationOnStandalone, &T::set_allowActivationOnStandalone>("allowActivationOnStandalone");
    c.Property<&T::get_forceModuleActive, &T::set_forceModuleActive>("forceModuleActive");
}

namespace OrvexEngine::EventSystems
{
void TouchInputModule::UpdateModule()
{
    // Saved before the new position is read, so that the pair spans one update.
    m_LastMousePosition = m_MousePosition;
    const Vector3 mouse = Input::get_mousePosition();
    m_MousePosition = Vector2{mouse.x, mouse.y};
}

// Without touch support the module has to be forced, and it then runs on the faked touch.
bool TouchInputModule::IsModuleSupported() { return m_ForceModuleActive || Input::get_touchSupported(); }

bool TouchInputModule::UseFakeInput() { return !Input::get_touchSupported(); }

bool TouchInputModule::ShouldActivateModule()
{
    // Being forced does not override the base check; it replaces the need for input below.
    if (!BaseInputModule::ShouldActivateModule())
        return false;
    if (m_ForceModuleActive)
        return true;
    // In faked mode a left press or a mouse movement stands for the touch that would wake the
    // module.
    if (UseFakeInput())
        return Input::GetMouseButtonDown(0) || Vector2::op_Subtraction(m_MousePosition, m_LastMousePosition).get_sqrMagnitude() > 0.0f;
    return Input::get_touchCount() > 0;
}

void TouchInputModule::Process()
{
    if (UseFakeInput())
        FakeTouches();
    else
        ProcessTouchEvents();
}

void TouchInputModule::FakeTouches()
{
    // The mouse is read through the same records as in the standalone module, but here just the
    // left button is used.
    MouseButtonEventData* leftData = GetMousePointerEventDataOf(this, 0)->GetButtonState(InputButton::Left)->get_eventData();
    // A new touch has no earlier position to have moved from, so the distance the mouse covered
    // before the press is dropped.
    if (leftData->PressedThisFrame())
        leftData->buttonData->set_delta(Vector2::get_zero());
    // Runs on frames without a press as well, since the release arrives after the button is up;
    // the final true treats the pointer as a touch.
    ProcessPress(leftData->buttonData, leftData->PressedThisFrame(), leftData->ReleasedThisFrame(), true);
    // A finger exists only while it is down, so hover and drag stop with the button, unlike a real
    // mouse that hovers between presses.
    if (Input::GetMouseButton(0))
    {
        ProcessMoveOf(this, leftData->buttonData);
        ProcessDragOf(this, leftData->buttonData);
    }
}

void TouchInputModule::ProcessTouchEvents() { ProcessTouchPointers(); }

void TouchInputModule::DeactivateModule()
{
    BaseInputModule::DeactivateModule();
    ClearSelection();
}

System::String* TouchInputModule::ToString()
{
    std::string text = UseFakeInput() ? "Input: faked from the mouse\n" : "Input: touches\n";
    if (UseFakeInput())
    {
        // The faked touch lives in the left mouse button's record, which may not exist yet; the
        // lookup then gives null and a placeholder is printed.
        if (PointerEventData* pointerData = GetLastPointerEventData(kMouseLeftId))
            text += TextOf(reinterpret_cast<System::Object*>(pointerData));
        else
            text += "No touch data";
    }
    else
        m_PointerData->ForEachEntry([&text](auto& entry) {
            // One line per pointer record, such as "0: ..." for finger 0, with the id as the key.
            text += std::to_string(entry.key) + ": " + TextOf(reinterpret_cast<System::Object*>(entry.value)) + "\n";
        });
    return System::String::FromUtf8(text.c_str());
}
}
