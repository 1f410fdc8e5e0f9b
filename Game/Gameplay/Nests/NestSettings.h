#pragma once

// What a nest hands on, beside it on the nest's object: the colour it starts from, the direction
// and speed its creature leaves in (copied into the creature's mover) and, for a sprite nest, the
// weight table it chooses the creature from.

#include "Managed/EngineAPI/Component.h"
#include "Managed/EngineAPI/Math/Color.h"
#include "Managed/EngineAPI/Math/Vector3.h"

namespace Game
{
struct SpawnWeightTable;

struct NestSettings : OrvexEngine::MonoBehaviour
{
    OrvexEngine::Color color;
    OrvexEngine::Vector3 launchDirection;
    float launchSpeed;
    SpawnWeightTable* weightTable;

    XELCOR_MANAGED_CLASS();

    // The creature's mover leaves along the launch direction at the launch speed.
    void Launch(OrvexEngine::Transform* creature);
};
}
