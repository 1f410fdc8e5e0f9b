#pragma once

// A button's sound: plays its source as it is.

#include "Managed/EngineAPI/Component.h"
#include "Managed/EngineAPI/Components/AudioSource.h"

namespace Game
{
struct AudioPlayButton : OrvexEngine::MonoBehaviour
{
    OrvexEngine::AudioSource* source;

    XELCOR_MANAGED_CLASS();

    void Play();
};
}
