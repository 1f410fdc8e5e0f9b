#pragma once

// A developer's aid: the keys a, d, w and s move the object left, right, up and down while the
// last of them pressed is held.

#include <cstdint>

#include "Managed/EngineAPI/Component.h"
#include "Managed/EngineAPI/Math/Vector3.h"

namespace Game
{
struct DebugKeyMover : OrvexEngine::MonoBehaviour
{
    float speed;
    OrvexEngine::Vector3 direction;
    int32_t lastKey;

    XELCOR_MANAGED_CLASS();

    void Update();
};
}
