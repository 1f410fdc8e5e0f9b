#pragma once

// Deactivates its object in the first frame its audio source is not playing.

#include <cstdint>

#include "Managed/EngineAPI/Component.h"

namespace OrvexEngine
{
struct AudioSource;
}

namespace Game
{
struct DeactivateWhenSilent : OrvexEngine::MonoBehaviour
{
    OrvexEngine::AudioSource* source;

    XELCOR_MANAGED_CLASS();

    void Start();
    void Update();
};
}
