#pragma once

// Placeholders kept so that the scenes and prefabs that carry them load: no fields, and every
// method they have is empty.

#include "Managed/EngineAPI/Component.h"

namespace Game
{
struct EmptyMarkerA : OrvexEngine::MonoBehaviour
{
    XELCOR_MANAGED_CLASS();

    void Awake() {}
    void Start() {}
    void Update() {}
};

struct EmptyMarkerB : OrvexEngine::MonoBehaviour
{
    XELCOR_MANAGED_CLASS();

    void Start() {}
};

struct EmptyMarkerC : OrvexEngine::MonoBehaviour
{
    XELCOR_MANAGED_CLASS();

    void Update() {}
};

struct EmptyMarkerD : OrvexEngine::MonoBehaviour
{
    XELCOR_MANAGED_CLASS();

    void Start() {}
    void Update() {}
};

struct EmptyMarkerE : OrvexEngine::MonoBehaviour
{
    XELCOR_MANAGED_CLASS();
};

struct EmptyMarkerF : OrvexEngine::MonoBehaviour
{
    XELCOR_MANAGED_CLASS();

    void Start() {}
    void Update() {}
};

struct EmptyMarkerG : OrvexEngine::MonoBehaviour
{
    XELCOR_MANAGED_CLASS();
};

struct EmptyMarkerH : OrvexEngine::MonoBehaviour
{
    XELCOR_MANAGED_CLASS();
};
}
