#pragma once

// A tuning aid for the reward roll: each press of the space key adds progress and, once the
// progress reaches the threshold, rolls a tier; every tier counted lowers the progress by 10.

#include "Managed/EngineAPI/Component.h"

namespace Game
{
struct RewardRollTest : OrvexEngine::MonoBehaviour
{
    int32_t progress;
    int32_t tierOneCount;
    int32_t tierTwoCount;
    int32_t tierThreeCount;
    int32_t tierFourCount;
    int32_t presses;
    int32_t threshold;
    bool tierOneHit;
    bool tierTwoHit;
    bool tierThreeHit;
    bool tierFourHit;

    XELCOR_MANAGED_CLASS();

    void _ctor();
    static constexpr char kRerollLog[] = "Rerolled tier ";

    void Update();
    void Roll();

private:
    void Recount();
};
}
