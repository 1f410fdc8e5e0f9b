#pragma once

// The shield visual's tint that fades a step per point lost and back per point regained. Here
// are its fields and the three steps the shield calls, which so far change nothing; the tint
// comes with the visual effects.

#include "Managed/EngineAPI/Component.h"
#include "Managed/EngineAPI/Math/Color.h"

namespace OrvexEngine
{
struct SpriteRenderer;
}

namespace Game
{
struct DamageTint : OrvexEngine::MonoBehaviour
{
    OrvexEngine::Color baseColor;
    OrvexEngine::Color initialColor;
    float points;
    float step;
    OrvexEngine::SpriteRenderer* sprite;

    XELCOR_MANAGED_CLASS();

    void Setup() {}
    void FadeStep() {}
    void RestoreStep() {}
};
}
