#pragma once

// While pressed, a target graphic mirrors a source graphic's colour every frame; on release it
// returns to its saved colour.

#include "Managed/EngineAPI/Component.h"
#include "Managed/EngineAPI/Math/Color.h"
#include "Managed/UIGraphicsLayout/Graphics/Graphic.h"

namespace Game
{
struct PressColourMirror : OrvexEngine::MonoBehaviour
{
    OrvexEngine::UI::Graphic* targetGraphic;
    OrvexEngine::UI::Graphic* sourceGraphic;
    OrvexEngine::Color savedColour;
    bool pressed;

    XELCOR_MANAGED_CLASS();

    void Press();
    void Release();
    void Update();
};
}
