#pragma once

// Moves its object along a direction at a speed, in its own space, every frame. The bosses', the
// companion's and the creatures' scripts steer it through `speed` and `direction`; the keys a, d,
// w and s going down set the direction left, right, up or down, and the last of them going up
// stops it.

#include "Managed/EngineAPI/Component.h"
#include "Managed/EngineAPI/Math/Vector3.h"

namespace Game
{
struct DirectionalMover : OrvexEngine::MonoBehaviour
{
    float speed;
    OrvexEngine::Vector3 direction;
    int32_t lastKey;

    XELCOR_MANAGED_CLASS();

    void Update();

private:
    void SteerByKeys();
};
}
