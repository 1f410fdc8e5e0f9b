#pragma once

// Gives a UI graphic a colour cycler's current colour each frame, optionally with a fixed alpha.

#include "Managed/EngineAPI/Component.h"

namespace OrvexEngine::UI
{
struct Graphic;
}

namespace Game
{
struct ColourCycler;
}

namespace Game
{
struct CyclerColourFollower : OrvexEngine::MonoBehaviour
{
    OrvexEngine::UI::Graphic* graphic;
    ColourCycler* source;
    bool useFixedAlpha;
    float fixedAlpha;

    XELCOR_MANAGED_CLASS();

    void Start();
    void Update();
};
}
