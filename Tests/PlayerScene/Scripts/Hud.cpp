/*
 * Draws a small panel with a counter and a pause button, and turns a click on that button into a
 * change of the engine's time scale. OnGUI handles one event per call: a repaint goes to Draw,
 * while a press and its release arrive in separate calls linked by m_PausePressed. Drawing and hit
 * testing take the button's place from the same ButtonRect, so what is shown and what reacts stay
 * together. The paused state is not stored here but read back from the time scale.
 */
#include "Tests/PlayerScene/Scripts/Hud.h"

#include <cstdio>
#include <string>

#include "Managed/EngineAPI/Diagnostics/Debug.h"
#include "Managed/EngineAPI/IMGUI/Event.h"
#include "Managed/EngineAPI/IMGUI/GUI.h"
#include "Managed/EngineAPI/IMGUI/GUIContent.h"
#include "Managed/EngineAPI/IMGUI/GUISkin.h"
#include "Managed/EngineAPI/IMGUI/GUIStyle.h"
#include "Managed/EngineAPI/Screen.h"
#include "Managed/EngineAPI/Time.h"
#include "Tests/PlayerScene/Scripts/PlayerSceneAssembly.h"
#include "Platform/Xelcor/ClassBuilder.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"

XELCOR_DEFINE_CLASS(PlayerSceneScripts::Hud, PlayerSceneScripts::kAssemblyName, "PlayerSceneScripts", "Hud", OrvexEngine::MonoBehaviour)
{
    using PlayerSceneScripts::Hud;
    c.Flags(kTypeAttributePublic);
    c.Field<&Hud::m_PausePressed>("m_PausePressed", kFieldPrivate);
    c.Method<&Hud::OnGUI>("OnGUI");
}

namespace PlayerSceneScripts
{
namespace
{
OrvexEngine::Rect MakeHudRect(float x, float y, float width, float height)
{
    OrvexEngine::Rect rect;
    rect._ctor(x, y, width, height);
    return rect;
}

bool IsGamePaused()
{
    // Exact comparison is enough, because TogglePause stores exactly 0 to pause.
    return OrvexEngine::Time::get_timeScale() == 0.0f;
}
}  // namespace

OrvexEngine::Rect Hud::BoxRect(float screenWidth)
{
    // Anchored to the right edge: at a screen width of 640 the box starts at 640 - 10 - 160 = 470
    // and ends 10 points short of the edge.
    return MakeHudRect(screenWidth - kMargin - kBoxWidth, kMargin, kBoxWidth, kBoxHeight);
}

OrvexEngine::Rect Hud::LabelRect(float screenWidth)
{
    const OrvexEngine::Rect box = BoxRect(screenWidth);
    return MakeHudRect(box.m_XMin + kInset, box.m_YMin + kInset, kBoxWidth - 2 * kInset, kLabelHeight);
}

OrvexEngine::Rect Hud::ButtonRect(float screenWidth)
{
    const OrvexEngine::Rect box = BoxRect(screenWidth);
    // Measured up from the box's bottom edge: the top lies at 10 + 86 - 10 - 32 = 54, so a taller
    // box moves the button down with it.
    return MakeHudRect(box.m_XMin + kInset, box.m_YMin + kBoxHeight - kInset - kButtonHeight, kBoxWidth - 2 * kInset,
                       kButtonHeight);
}

void Hud::OnGUI()
{
    OrvexEngine::Event* event = OrvexEngine::Event::get_current();
    if (event == nullptr)
        return;
    const float screenWidth = float(OrvexEngine::Screen::get_width());
    const OrvexEngine::Vector2 pointer = event->get_mousePosition();
    const bool overButton = ButtonRect(screenWidth).Contains(pointer);
    switch (event->get_type())
    {
        case OrvexEngine::EventType::Repaint: Draw(screenWidth, pointer); break;
        // A press elsewhere stores false, so dragging onto the button and releasing there does not
        // toggle.
        case OrvexEngine::EventType::MouseDown: m_PausePressed = overButton; break;
        case OrvexEngine::EventType::MouseUp:
            // A press that slid off the button before its release is no click.
            if (m_PausePressed && overButton)
                TogglePause();
            // Cleared on a release anywhere, so that one press can lead to one toggle at most.
            m_PausePressed = false;
            break;
        default: break;
    }
}

void Hud::Draw(float screenWidth, OrvexEngine::Vector2 pointer)
{
    OrvexEngine::GUISkin* skin = OrvexEngine::GUI::get_skin();
    if (skin == nullptr)
        return;
    skin->get_box()->Draw(BoxRect(screenWidth), false, false, false, false);
    const std::string coins = "Coins: " + std::to_string(OrvexEngine::Time::get_frameCount());
    skin->get_label()->Draw(LabelRect(screenWidth), OrvexEngine::GUIContent::Temp(System::String::FromUtf8(coins)), false,
                            false, false, false);
    OrvexEngine::Rect button = ButtonRect(screenWidth);
    const bool hover = button.Contains(pointer);
    // The pressed look needs the pointer still over the button, the same condition a release must
    // meet to count. The paused state goes in as the button's on state, which the window test
    // looks for after its click.
    skin->get_button()->Draw(button, OrvexEngine::GUIContent::Temp(System::String::FromUtf8("Pause")), hover,
                             hover && m_PausePressed, IsGamePaused(), false);
}

void Hud::TogglePause()
{
    // Resuming sets 1 whatever the scale was before the pause: a game running at 0.5 goes to 0 and
    // then to 1.
    OrvexEngine::Time::set_timeScale(IsGamePaused() ? 1.0f : 0.0f);
    char scale[32];
    // "%g" prints a zero scale as "0", which the window test's pattern matches at the end of the
    // line; a fixed-point format would print "0.000000".
    std::snprintf(scale, sizeof scale, "%g", double(OrvexEngine::Time::get_timeScale()));
    const std::string name = System::String::ToUtf8(get_name());
    OrvexEngine::Debug::Log(System::String::FromUtf8("Hud '" + name + "': " + (IsGamePaused() ? "paused" : "resumed") +
                                                     ", time scale " + scale));
}
}
