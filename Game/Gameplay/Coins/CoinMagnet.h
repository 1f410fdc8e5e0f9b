#pragma once

// The ship's coin magnet: a circular trigger whose radius is 5 plus the shop's magnet range;
// every coin that enters it flies to the ship.

#include "Managed/EngineAPI/Component.h"

namespace OrvexEngine
{
struct Collider2D;
}

namespace Game
{
struct CoinMagnet : OrvexEngine::MonoBehaviour
{
    static constexpr int32_t kBaseRadius = 5;

    float radius;

    XELCOR_MANAGED_CLASS();

    void _ctor() { radius = 10.0f; }
    void Start();
    void OnTriggerEnter2D(OrvexEngine::Collider2D* other);
};
}
