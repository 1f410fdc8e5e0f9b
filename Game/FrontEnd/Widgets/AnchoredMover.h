#pragma once

// Slides a rectangle's anchored position to a target, starting fast and slowing by 1 % a frame
// on top of the easing; a new target is refused until the slide has come within 1 unit.

#include "Managed/EngineAPI/Component.h"
#include "Managed/EngineAPI/Components/RectTransform.h"
#include "Managed/EngineAPI/Math/Vector2.h"

namespace Game
{
struct AnchoredMover : OrvexEngine::MonoBehaviour
{
    OrvexEngine::RectTransform* rect;
    OrvexEngine::Vector2 target;
    float speed;
    float baseSpeed;
    bool moving;
    // Cleared by every step of a slide.
    bool settled;

    XELCOR_MANAGED_CLASS();

    void Start();
    void MoveTo(float x, float y);
    void Update();
};
}
