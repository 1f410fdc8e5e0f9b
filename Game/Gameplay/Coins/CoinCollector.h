#pragma once

// The ship's collecting trigger: a coin that touches it adds its value to the total, plays the
// pickup sound, goes back to the coin pool and leaves a pickup effect from the effects pool.

#include <cstdint>

#include "Managed/EngineAPI/Component.h"

namespace OrvexEngine
{
struct Collider2D;
}

namespace Game
{
struct SoundEffectsPlayer;

struct CoinCollector : OrvexEngine::MonoBehaviour
{
    int32_t coinsCollected;
    SoundEffectsPlayer* soundEffects;
    OrvexEngine::Transform* pickupEffectPrefab;

    XELCOR_MANAGED_CLASS();

    void OnTriggerEnter2D(OrvexEngine::Collider2D* other);
};
}
