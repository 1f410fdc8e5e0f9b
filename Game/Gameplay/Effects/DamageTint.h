#pragma once

// The shield visual's tint: its alpha steps down a share per point lost and back up per point
// regained of its parent's health record (health and armour), and resets to the colour it had.
// A parent without points hides the visual.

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

    void Setup();
    void FadeStep() { StepAlpha(-step); }
    void RestoreStep() { StepAlpha(step); }
    void ResetTint();

private:
    void StepAlpha(float change);
};
}
