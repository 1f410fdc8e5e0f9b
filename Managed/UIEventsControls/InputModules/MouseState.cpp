/*
 * Registers the mouse button types with the managed runtime and implements the per-button table
 * that an input module refills through SetButtonState. MouseState holds a list of ButtonState
 * entries, each tying one button to a MouseButtonEventData with its press state and pointer
 * record. Reads and writes both go through GetButtonState, so an entry comes into being on first
 * use and is then updated in place. The two Any queries scan the same list.
 */
#include "Managed/UIEventsControls/InputModules/MouseState.h"

#include "Managed/UIBase/UIImage.h"
#include "Platform/Xelcor/Allocation.h"
#include "Platform/Xelcor/ClassBuilder.h"

XELCOR_DEFINE_ENUM(OrvexEngine::EventSystems::FramePressState, OrvexEngine::UI::kUIImageName, "OrvexEngine.EventSystems",
                   "FramePressState")
{
    // These numbers must stay equal to those of the C++ enum in the header. They are plain values,
    // not bit flags: Pressed is 0, so states can't be combined or tested with a mask.
    c.EnumValue("Pressed", 0);
    c.EnumValue("Released", 1);
    c.EnumValue("PressedAndReleased", 2);
    c.EnumValue("NotChanged", 3);
}

XELCOR_DEFINE_CLASS(OrvexEngine::EventSystems::MouseButtonEventData, OrvexEngine::UI::kUIImageName, "OrvexEngine.EventSystems",
                    "MouseButtonEventData", System::Object)
{
    using OrvexEngine::EventSystems::MouseButtonEventData;
    c.Field<&MouseButtonEventData::buttonState>("buttonState");
    c.Field<&MouseButtonEventData::buttonData>("buttonData");
    c.Constructor<&MouseButtonEventData::_ctor>();
    c.Method<&MouseButtonEventData::PressedThisFrame>("PressedThisFrame");
    c.Method<&MouseButtonEventData::ReleasedThisFrame>("ReleasedThisFrame");
}

XELCOR_DEFINE_CLASS(OrvexEngine::EventSystems::ButtonState, OrvexEngine::UI::kUIImageName, "OrvexEngine.EventSystems",
                    "ButtonState", System::Object)
{
    using OrvexEngine::EventSystems::ButtonState;
    c.Field<&ButtonState::m_Button>("m_Button", kFieldPrivate);
    c.Field<&ButtonState::m_EventData>("m_EventData", kFieldPrivate);
    c.Constructor<&ButtonState::_ctor>();
    c.Property<&ButtonState::get_button, &ButtonState::set_button>("button");
    c.Property<&ButtonState::get_eventData, &ButtonState::set_eventData>("eventData");
}

XELCOR_DEFINE_CLASS(OrvexEngine::EventSystems::MouseState, OrvexEngine::UI::kUIImageName, "OrvexEngine.EventSystems",
                    "MouseState", System::Object)
{
    using OrvexEngine::EventSystems::MouseState;
    c.Field<&MouseState::m_TrackedButtons>("m_TrackedButtons", kFieldPrivate);
    c.Constructor<&MouseState::_ctor>();
    c.Method<&MouseState::AnyPressesThisFrame>("AnyPressesThisFrame");
    c.Method<&MouseState::AnyReleasesThisFrame>("AnyReleasesThisFrame");
    c.Method<&MouseState::GetButtonState>("GetButtonState");
    c.Method<&MouseState::SetButtonState>("SetButtonState");
}

namespace OrvexEngine::EventSystems
{
// The list starts empty; the other methods use it without a null check, so it has to be made here.
void MouseState::_ctor() { m_TrackedButtons = xelcor::New<System::Collections::Generic::List<ButtonState*>>(); }

bool MouseState::AnyPressesThisFrame()
{
    // A button pressed and released within the same frame counts here and in AnyReleasesThisFrame
    // too, since PressedAndReleased satisfies both tests.
    for (int32_t i = 0; i < m_TrackedButtons->get_Count(); ++i)
        if (m_TrackedButtons->get_Item(i)->get_eventData()->PressedThisFrame())
            return true;
    return false;
}

bool MouseState::AnyReleasesThisFrame()
{
    for (int32_t i = 0; i < m_TrackedButtons->get_Count(); ++i)
        if (m_TrackedButtons->get_Item(i)->get_eventData()->ReleasedThisFrame())
            return true;
    return false;
}

ButtonState* MouseState::GetButtonState(InputButton button)
{
    // A linear search that keeps one entry per button; a match returns the live entry, so changes
    // made by the caller show up in later queries.
    for (int32_t i = 0; i < m_TrackedButtons->get_Count(); ++i)
        if (m_TrackedButtons->get_Item(i)->get_button() == button)
            return m_TrackedButtons->get_Item(i);
    ButtonState* tracked = xelcor::New<ButtonState>();
    tracked->set_button(button);
    // The event data is attached before the entry joins the list, because the Any loops and
    // SetButtonState dereference it unchecked.
    tracked->set_eventData(xelcor::New<MouseButtonEventData>());
    m_TrackedButtons->Add(tracked);
    return tracked;
}

void MouseState::SetButtonState(InputButton button, FramePressState stateForMouseButton, PointerEventData* data)
{
    ButtonState* tracked = GetButtonState(button);
    tracked->get_eventData()->buttonState = stateForMouseButton;
    // Stores the pointer itself, so the entry shows later changes to that record.
    tracked->get_eventData()->buttonData = data;
}
}
