#pragma once

// Turns another object about z by a fixed step every frame.

#include "Managed/EngineAPI/Component.h"

namespace Game
{
struct Spinner : OrvexEngine::MonoBehaviour
{
    float stepDegrees;
    OrvexEngine::Component* spun;

    XELCOR_MANAGED_CLASS();

    void Update();
};
}
