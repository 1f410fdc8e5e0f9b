#pragma once

// The level's two settings a lamp that follows a target reads: which of its two levels is
// chosen, and whether it blends toward it at all.

#include "Managed/EngineAPI/Component.h"

namespace Game
{
struct LevelSettings : OrvexEngine::MonoBehaviour
{
    bool chosenFlag;
    bool blendEnabled;

    XELCOR_MANAGED_CLASS();
};
}
