#pragma once

// Starts its object's audio source 122 s into the track.

#include "Managed/EngineAPI/Component.h"

namespace Game
{
struct MusicSeek : OrvexEngine::MonoBehaviour
{
    XELCOR_MANAGED_CLASS();

    void Start();
};
}
