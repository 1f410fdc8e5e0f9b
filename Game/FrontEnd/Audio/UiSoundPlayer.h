#pragma once

// The panels' two clicks: the plain one and one at a varied pitch.

#include "Managed/EngineAPI/Component.h"
#include "Managed/EngineAPI/Components/AudioSource.h"

namespace Game
{
struct UiSoundPlayer : OrvexEngine::MonoBehaviour
{
    OrvexEngine::AudioSource* clickSource;
    OrvexEngine::AudioSource* variedClickSource;

    XELCOR_MANAGED_CLASS();

    void PlayClick();
    void PlayVariedClick();
};
}
