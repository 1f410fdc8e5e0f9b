#pragma once

// Sets its target's height from a wobble plus a value read from a source component (the second
// float field its class declares) and a five-hundredth of `sourceScale`.

#include "Managed/EngineAPI/Component.h"

namespace Game
{
struct FlameWobble : OrvexEngine::MonoBehaviour
{
    float sourceScale;
    float wobbleLength;
    float wobbleSpeed;
    OrvexEngine::Component* source;
    OrvexEngine::Transform* target;

    XELCOR_MANAGED_CLASS();

    void Update();
};
}
