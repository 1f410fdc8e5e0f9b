#pragma once

// The level's score: creatures add theirs when they die, cargo its own when delivered. On the
// HUD's score text it shows the score there as it changes.

#include <cstdint>

#include "Managed/EngineAPI/Component.h"

namespace Game
{
struct ScoreCounter : OrvexEngine::MonoBehaviour
{
    int32_t score;

    XELCOR_MANAGED_CLASS();

    void Start();

    // Wraps as the managed addition does.
    void AddScore(int32_t amount);

private:
    void ShowScore();
};
}
