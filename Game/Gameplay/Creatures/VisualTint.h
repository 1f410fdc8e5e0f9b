#pragma once

// The tint of a creature's visual: Refresh gives the sprite its normal colour, Change its
// reduced-reward colour.

#include "Managed/EngineAPI/Component.h"
#include "Managed/EngineAPI/Math/Color.h"

namespace OrvexEngine
{
struct SpriteRenderer;
}

namespace Game
{
struct VisualTint : OrvexEngine::MonoBehaviour
{
    OrvexEngine::SpriteRenderer* sprite;
    OrvexEngine::Color normalColor;
    OrvexEngine::Color changedColor;

    XELCOR_MANAGED_CLASS();

    void Refresh();
    void Change();
};
}
