#pragma once

// What the mouse's buttons did this frame: for each tracked button its press state and the
// pointer record it belongs to.

#include <cstdint>

#include "Managed/UIEventsControls/EventData/PointerEventData.h"
#include "Platform/Xelcor/ClassLibrary/System/Collections/Generic/List.h"

namespace OrvexEngine::EventSystems
{
enum class FramePressState : int32_t
{
    Pressed = 0,
    Released = 1,
    PressedAndReleased = 2,
    NotChanged = 3,
};

struct MouseButtonEventData : System::Object
{
    FramePressState buttonState;
    PointerEventData* buttonData;

    XELCOR_MANAGED_CLASS();
    void _ctor() {}

    bool PressedThisFrame() { return buttonState == FramePressState::Pressed || buttonState == FramePressState::PressedAndReleased; }
    bool ReleasedThisFrame() { return buttonState == FramePressState::Released || buttonState == FramePressState::PressedAndReleased; }
};

struct ButtonState : System::Object
{
    InputButton m_Button;
    MouseButtonEventData* m_EventData;

    XELCOR_MANAGED_CLASS();
    void _ctor() {}

    InputButton get_button() { return m_Button; }
    void set_button(InputButton value) { m_Button = value; }
    MouseButtonEventData* get_eventData() { return m_EventData; }
    void set_eventData(MouseButtonEventData* value) { m_EventData = value; }
};

struct MouseState : System::Object
{
    System::Collections::Generic::List<ButtonState*>* m_TrackedButtons;

    XELCOR_MANAGED_CLASS();
    void _ctor();

    bool AnyPressesThisFrame();
    bool AnyReleasesThisFrame();
    // The entry of the button, appended with empty data the first time.
    ButtonState* GetButtonState(InputButton button);
    void SetButtonState(InputButton button, FramePressState stateForMouseButton, PointerEventData* data);
};
}
XELCOR_MANAGED_ENUM(OrvexEngine::EventSystems::FramePressState);
