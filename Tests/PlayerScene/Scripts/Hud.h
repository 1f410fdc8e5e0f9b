#pragma once

// The cube scene's heads-up display, drawn with the GUI's current skin in the top-right corner of the
// screen: a box holding the coin count and a "Pause" button. A click on the button (a press and a
// release both over it, by touch or mouse) stops the game's clock, and the next one starts it
// again. The scene has no coins to collect yet, so the count is the frame counter.

#include <cstdint>

#include "Managed/EngineAPI/Component.h"
#include "Managed/EngineAPI/Math/Rect.h"

namespace PlayerSceneScripts
{
struct Hud : OrvexEngine::MonoBehaviour
{
    XELCOR_MANAGED_CLASS();

    // In GUI points, from the screen's top-right corner.
    static constexpr float kMargin = 10.0f;
    static constexpr float kBoxWidth = 160.0f;
    static constexpr float kBoxHeight = 86.0f;
    static constexpr float kInset = 10.0f;
    static constexpr float kLabelHeight = 26.0f;
    static constexpr float kButtonHeight = 32.0f;

    // A press began over the button and has not been released yet.
    bool m_PausePressed;

    void OnGUI();

    static OrvexEngine::Rect BoxRect(float screenWidth);
    static OrvexEngine::Rect LabelRect(float screenWidth);
    static OrvexEngine::Rect ButtonRect(float screenWidth);

private:
    void Draw(float screenWidth, OrvexEngine::Vector2 pointer);
    void TogglePause();
};
}
