#pragma once

// Components that scenes attach for their presence alone: the first two have an empty start-up
// and an empty per-frame message, C two empty engine messages, D and E none.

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

struct EmptyBehaviourC : OrvexEngine::MonoBehaviour
{
    XELCOR_MANAGED_CLASS();

    void Start() {}
    void Update() {}
};

struct EmptyBehaviourD : OrvexEngine::MonoBehaviour
{
    XELCOR_MANAGED_CLASS();
};

struct EmptyBehaviourE : OrvexEngine::MonoBehaviour
{
    XELCOR_MANAGED_CLASS();
};
}
