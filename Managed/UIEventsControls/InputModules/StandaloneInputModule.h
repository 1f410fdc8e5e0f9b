/*
 * Adds navigation state and settings to the pointer handling inherited from PointerInputModule.
 * The settings name the axes and buttons to poll and set the repeat timing, while the remaining
 * fields carry values from one frame to the next. The public virtual steps drive the helper
 * methods below them, and the properties store their values without further work, so a change
 * takes effect at the next poll.
 */
#pragma once

// The input module of the device: touches (which replace the mouse in a frame that has any),
// the mouse's three buttons, and keyboard or controller navigation with submit and cancel,
// repeating a held direction after a delay. Times are unscaled.

#include <cstdint>

#include "Managed/UIEventsControls/InputModules/PointerInputModule.h"

namespace System
{
struct String;
}

namespace OrvexEngine::EventSystems
{
struct StandaloneInputModule : PointerInputModule
{
    // Unscaled time of the last move sent; the repeat waits are measured from here.
    float m_PrevActionTime;
    // Direction of the last move sent, compared with the current one to tell a repeat from a turn.
    Vector2 m_LastMoveVector;
    // Moves sent in the current run: 0 when idle, 1 while waiting out m_RepeatDelay, higher once
    // repeating at the steady rate.
    int32_t m_ConsecutiveMoveCount;
    // The position before the latest UpdateModule; it differs from m_MousePosition when the mouse
    // moved between two updates.
    Vector2 m_LastMousePosition;
    Vector2 m_MousePosition;
    System::String* m_HorizontalAxis;
    System::String* m_VerticalAxis;
    System::String* m_SubmitButton;
    System::String* m_CancelButton;
    // Used as a divisor: the steady repeat interval is 1 / this value in seconds.
    float m_InputActionsPerSecond;
    // Seconds between the first move of a run and its first repeat.
    float m_RepeatDelay;
    // Makes the module count as supported without a mouse or touch, and asks for activation
    // without any input. Two properties expose it.
    bool m_ForceModuleActive;

    XELCOR_MANAGED_CLASS();

    void _ctor();

    int32_t get_inputMode() { return 0; }  // deprecated: mouse and keys are handled together
    bool get_allowActivationOnMobileDevice() { return m_ForceModuleActive; }
    void set_allowActivationOnMobileDevice(bool value) { m_ForceModuleActive = value; }
    bool get_forceModuleActive() { return m_ForceModuleActive; }
    void set_forceModuleActive(bool value) { m_ForceModuleActive = value; }
    float get_inputActionsPerSecond() { return m_InputActionsPerSecond; }
    void set_inputActionsPerSecond(float value) { m_InputActionsPerSecond = value; }
    float get_repeatDelay() { return m_RepeatDelay; }
    void set_repeatDelay(float value) { m_RepeatDelay = value; }
    System::String* get_horizontalAxis() { return m_HorizontalAxis; }
    void set_horizontalAxis(System::String* value) { m_HorizontalAxis = value; }
    System::String* get_verticalAxis() { return m_VerticalAxis; }
    void set_verticalAxis(System::String* value) { m_VerticalAxis = value; }
    System::String* get_submitButton() { return m_SubmitButton; }
    void set_submitButton(System::String* value) { m_SubmitButton = value; }
    System::String* get_cancelButton() { return m_CancelButton; }
    void set_cancelButton(System::String* value) { m_CancelButton = value; }

    void UpdateModule();
    bool IsModuleSupported();
    bool ShouldActivateModule();
    void ActivateModule();
    void DeactivateModule();
    void Process();

    bool SendUpdateEventToSelectedObject();
    bool SendMoveEventToSelectedObject();
    bool SendSubmitEventToSelectedObject();
    Vector2 GetRawMoveVector();
    bool ProcessTouchEvents();
    void ProcessTouchPress(PointerEventData* pointerEvent, bool pressed, bool released);
    void ProcessMouseEvent() { ProcessMouseEvent(0); }
    void ProcessMouseEvent(int32_t id);
    void ProcessMousePress(MouseButtonEventData* data);
};
}
