#pragma once

// A dropped coin: its value, and its flight to the ship once a magnet attracts it. The flight
// ends when the coin goes back to its pool (its object is deactivated).

#include <cstdint>

#include "Managed/EngineAPI/Component.h"
#include "Platform/Xelcor/ClassLibrary/System/Collections/IteratorEnumerator.h"

namespace Game
{
struct Coin : OrvexEngine::MonoBehaviour
{
    // Units per second toward the ship.
    static constexpr float kFlightSpeed = 25.0f;

    int32_t value;

    XELCOR_MANAGED_CLASS();

    void _ctor() { value = 1; }
    void Attract();
    System::Collections::IEnumerator* FlyToShip();
};
}
