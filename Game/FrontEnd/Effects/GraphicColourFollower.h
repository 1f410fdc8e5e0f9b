#pragma once

// Gives one UI graphic another's colour each frame, or a fixed colour, or the other's colour
// opaque (rgbOnly).

#include "Managed/EngineAPI/Component.h"
#include "Managed/EngineAPI/Math/Color.h"

namespace OrvexEngine::UI
{
struct Graphic;
}

namespace Game
{
struct GraphicColourFollower : OrvexEngine::MonoBehaviour
{
    OrvexEngine::UI::Graphic* source;
    OrvexEngine::UI::Graphic* target;
    bool useFixed;
    bool rgbOnly;
    OrvexEngine::Color fixedColour;

    XELCOR_MANAGED_CLASS();

    void Update();
};
}
