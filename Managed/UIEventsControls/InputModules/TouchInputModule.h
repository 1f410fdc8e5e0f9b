#pragma once

// The touch-only input module, superseded by the standalone module that handles touches too.
// Where touch input is not supported it fakes one touch from the left mouse button.

#include "Managed/UIEventsControls/InputModules/PointerInputModule.h"

namespace OrvexEngine::EventSystems
{
struct TouchInputModule : PointerInputModule
{
    Vector2 m_LastMousePosition;
    Vector2 m_MousePosition;
    bool m_ForceModuleActive;

    XELCOR_MANAGED_CLASS();

    void _ctor() { PointerInputModule::_ctor(); }

    bool get_allowActivationOnStandalone() { return m_ForceModuleActive; }
    void set_allowActivationOnStandalone(bool value) { m_ForceModuleActive = value; }
    bool get_forceModuleActive() { return m_ForceModuleActive; }
    void set_forceModuleActive(bool value) { m_ForceModuleActive = value; }

    void UpdateModule();
    bool IsModuleSupported();
    bool ShouldActivateModule();
    void Process();
    void DeactivateModule();
    System::String* ToString();

    static bool UseFakeInput();
    void FakeTouches();
    void ProcessTouchEvents();
};
}
