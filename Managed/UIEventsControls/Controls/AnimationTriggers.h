/*
 * Holds four managed string references, one for each control state, with accessors that read and
 * write them directly.
 */
#pragma once

// The animator trigger names an animated control sets for each of its four states.

#include "Platform/Xelcor/ClassLibrary/System/Object.h"

namespace System
{
// A declaration is enough here, since the record only stores and passes pointers to strings.
struct String;
}

namespace OrvexEngine::UI
{
struct AnimationTriggers : System::Object
{
    // The constructor sets these four to "Normal", "Highlighted", "Pressed" and "Disabled".
    System::String* m_NormalTrigger;
    System::String* m_HighlightedTrigger;
    System::String* m_PressedTrigger;
    System::String* m_DisabledTrigger;

    XELCOR_MANAGED_CLASS();

    static AnimationTriggers* New();
    void _ctor();

    System::String* get_normalTrigger() { return m_NormalTrigger; }
    // Like the other setters, stores the reference as given, null included, so a reader of the
    // name has to allow for null.
    void set_normalTrigger(System::String* value) { m_NormalTrigger = value; }
    System::String* get_highlightedTrigger() { return m_HighlightedTrigger; }
    void set_highlightedTrigger(System::String* value) { m_HighlightedTrigger = value; }
    System::String* get_pressedTrigger() { return m_PressedTrigger; }
    void set_pressedTrigger(System::String* value) { m_PressedTrigger = value; }
    System::String* get_disabledTrigger() { return m_DisabledTrigger; }
    void set_disabledTrigger(System::String* value) { m_DisabledTrigger = value; }
};
}
