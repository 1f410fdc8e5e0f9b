#pragma once

// Destroys its object in the first frame its audio source is not playing.

#include <cstdint>

#include "Managed/EngineAPI/Component.h"

namespace Game
{
struct DestroyWhenSilent : OrvexEngine::MonoBehaviour
{
    XELCOR_MANAGED_CLASS();

    void Update();
};
}
