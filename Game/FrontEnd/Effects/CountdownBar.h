#pragma once

// A bar that shrinks by a fixed step each frame and starts the menu's cycle when empty. The
// step is counted in frames: the bar empties in `duration` seconds only at 30 frames a second.

#include "Managed/EngineAPI/Component.h"

namespace OrvexEngine
{
struct RectTransform;
}

namespace Game
{
struct MenuFlowController;
}

namespace Game
{
struct CountdownBar : OrvexEngine::MonoBehaviour
{
    MenuFlowController* menuFlow;
    float duration;
    OrvexEngine::RectTransform* bar;
    bool running;
    float stepPerFrame;

    XELCOR_MANAGED_CLASS();

    static constexpr char kEmptyLog[] = "CountdownBar: empty";

    void Start();
    void Update();
};
}
