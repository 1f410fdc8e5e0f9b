#pragma once

// Keeps one graphic in another's colour at its own alpha, or in a fixed colour, every frame.

#include "Managed/EngineAPI/Component.h"
#include "Managed/EngineAPI/Math/Color.h"
#include "Managed/UIGraphicsLayout/Graphics/Graphic.h"

namespace Game
{
struct ColourFollower : OrvexEngine::MonoBehaviour
{
    OrvexEngine::UI::Graphic* sourceGraphic;
    OrvexEngine::UI::Graphic* targetGraphic;
    bool useFixedColour;
    OrvexEngine::Color fixedColour;
    float alpha;

    XELCOR_MANAGED_CLASS();

    void _ctor();
    void Update();
};
}
