#pragma once

// OrvexEngine.GUISettings: a skin's text-editing settings. A negative (or not-a-number) flash
// speed asks for the platform's cursor flash speed.

#include "Managed/EngineAPI/Math/Color.h"
#include "Platform/Xelcor/ClassLibrary/System/Object.h"

namespace OrvexEngine
{
struct GUISettings : System::Object
{
    bool m_DoubleClickSelectsWord;
    bool m_TripleClickSelectsLine;
    Color m_CursorColor;
    float m_CursorFlashSpeed;
    Color m_SelectionColor;

    XELCOR_MANAGED_CLASS();

    void _ctor();

    Color get_cursorColor() { return m_CursorColor; }
    float get_cursorFlashSpeed();
    Color get_selectionColor() { return m_SelectionColor; }
};
}
