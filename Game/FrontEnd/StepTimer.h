#pragma once

// Counts the seconds (mode 0, scaled frame time) or frames (mode 1) of a conversation's timed
// wait on a game object of its own, then finishes the wait and destroys that object. In any
// other mode it never counts, so the wait never ends.

#include <cstdint>

#include "Managed/EngineAPI/Component.h"

namespace Game
{
struct WaitNode;

struct StepTimer : OrvexEngine::MonoBehaviour
{
    int32_t mode;
    WaitNode* step;
    bool running;
    float duration;
    float elapsed;

    XELCOR_MANAGED_CLASS();

    void Begin(WaitNode* waitStep, int32_t countMode, float waitDuration);
    void Update();
};
}
