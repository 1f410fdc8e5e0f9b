#pragma once

// A button that clicks and slides a panel in.

#include "Managed/EngineAPI/Component.h"

namespace Game
{
struct SlideInPanel;
struct UiSoundPlayer;

struct SlideInButton : OrvexEngine::MonoBehaviour
{
    SlideInPanel* slide;
    UiSoundPlayer* clickSounds;

    XELCOR_MANAGED_CLASS();

    void Press();
};
}
