#pragma once

// Four components the level's objects carry for their presence alone: the first two with an
// empty start-up and per-frame message, the others without members.

#include "Managed/EngineAPI/Component.h"

namespace Game
{
struct InertMarkerA : OrvexEngine::MonoBehaviour
{
    XELCOR_MANAGED_CLASS();

    void Start() {}
    void Update() {}
};

struct InertMarkerB : OrvexEngine::MonoBehaviour
{
    XELCOR_MANAGED_CLASS();

    void Start() {}
    void Update() {}
};

struct InertMarkerC : OrvexEngine::MonoBehaviour
{
    XELCOR_MANAGED_CLASS();
};

struct InertMarkerD : OrvexEngine::MonoBehaviour
{
    XELCOR_MANAGED_CLASS();
};
}
