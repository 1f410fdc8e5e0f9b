#pragma once

// Chooses the reward the in-level menu gives: kind 2 once a world is reached, else the first of
// five fresh offers (the first offer slot's, which keeps its value when the pool has none left).

#include <cstdint>

#include "Managed/EngineAPI/Component.h"

namespace Game
{
struct RandomOfferPicker;

struct RewardChooser : OrvexEngine::MonoBehaviour
{
    static constexpr int32_t kWorldReward = 2;

    int32_t rewardKind;
    RandomOfferPicker* offerPicker;

    XELCOR_MANAGED_CLASS();

    void ChooseReward();
};
}
