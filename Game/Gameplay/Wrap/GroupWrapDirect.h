#pragma once

// Moves its own transform across the scenery group's half width once it is beyond it, onto the
// plane z = 0.

#include "Managed/EngineAPI/Component.h"

namespace Game
{
struct GroupWrapDirect : OrvexEngine::MonoBehaviour
{
    OrvexEngine::GameObject* group;
    float halfWidth;
    float lastX;
    OrvexEngine::Transform* own;

    XELCOR_MANAGED_CLASS();

    void Start();
    void Update();
};
}
