/*
 * Holds a skin's text-editing defaults and chooses between a stored cursor flash speed and the
 * platform's.
 */
#include "Managed/EngineAPI/IMGUI/GUISettings.h"

#include "Managed/EngineAPI/EngineImage.h"
#include "Managed/EngineAPI/IMGUI/IMGUIInternalCallWrappers.h"
#include "Platform/Xelcor/ClassBuilder.h"

XELCOR_DEFINE_CLASS(OrvexEngine::GUISettings, OrvexEngine::kEngineImageName, "OrvexEngine", "GUISettings", System::Object)
{
    using OrvexEngine::GUISettings;
    c.Flags(kTypeAttributePublic | kTypeAttributeSealed | kTypeAttributeSerializable);
    c.Field<&GUISettings::m_DoubleClickSelectsWord>("m_DoubleClickSelectsWord", kFieldPrivate);
    c.Field<&GUISettings::m_TripleClickSelectsLine>("m_TripleClickSelectsLine", kFieldPrivate);
    c.Field<&GUISettings::m_CursorColor>("m_CursorColor", kFieldPrivate);
    c.Field<&GUISettings::m_CursorFlashSpeed>("m_CursorFlashSpeed", kFieldPrivate);
    c.Field<&GUISettings::m_SelectionColor>("m_SelectionColor", kFieldPrivate);
    c.Constructor<&GUISettings::_ctor>();
    c.Property<&GUISettings::get_cursorColor>("cursorColor");
    c.Property<&GUISettings::get_cursorFlashSpeed>("cursorFlashSpeed");
    c.Property<&GUISettings::get_selectionColor>("selectionColor");
}

namespace OrvexEngine
{
using namespace InternalCalls;

void GUISettings::_ctor()
{
    m_DoubleClickSelectsWord = true;
    m_TripleClickSelectsLine = true;
    m_CursorColor = Color{1.0f, 1.0f, 1.0f, 1.0f};
    // Negative, so a new object follows the platform's flash speed until another value is stored.
    m_CursorFlashSpeed = -1.0f;
    m_SelectionColor = Color{0.5f, 0.5f, 1.0f, 1.0f};
}

// Zero counts as a stored speed and is returned as it is, while -1 leads to the native call. The
// platform's value is not kept in the field, so each such read asks again and a later change of
// the platform's setting is picked up.
float GUISettings::get_cursorFlashSpeed()
{
    // Written so that not-a-number also falls through to the platform's speed.
    if (m_CursorFlashSpeed >= 0.0f)
        return m_CursorFlashSpeed;
    return GUISettings_Internal_GetCursorFlashSpeed::Invoke();
}
}
