#pragma once

// Finds the game controller object by name at start-up and keeps it.

#include "Managed/EngineAPI/Component.h"

namespace Game
{
struct ObjectFinder : OrvexEngine::MonoBehaviour
{
    OrvexEngine::GameObject* found;

    XELCOR_MANAGED_CLASS();

    void Start();
};
}
