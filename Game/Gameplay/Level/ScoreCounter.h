#pragma once

// The level's score: creatures add theirs when they die, cargo its own when delivered.

#include <cstdint>

#include "Managed/EngineAPI/Component.h"

namespace Game
{
struct ScoreCounter : OrvexEngine::MonoBehaviour
{
    int32_t score;

    XELCOR_MANAGED_CLASS();

    void Start() {}

    // Wraps as the managed addition does.
    void AddScore(int32_t amount) { score = int32_t(uint32_t(score) + uint32_t(amount)); }
};
}
