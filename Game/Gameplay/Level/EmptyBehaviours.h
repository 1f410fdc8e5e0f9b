#pragma once

// Two components that scenes attach for their presence alone: each has an empty start-up and an
// empty per-frame message.

#include "Managed/EngineAPI/Component.h"

namespace Game
{
struct EmptyBehaviour : OrvexEngine::MonoBehaviour
{
    XELCOR_MANAGED_CLASS();

    void Start() {}
    void Update() {}
};

struct EmptyBehaviourB : OrvexEngine::MonoBehaviour
{
    XELCOR_MANAGED_CLASS();

    void Start() {}
    void Update() {}
};
}
