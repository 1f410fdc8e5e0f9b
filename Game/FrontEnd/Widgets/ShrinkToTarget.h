#pragma once

// Once given a target, a rectangle flies there (faster along y than x) while shrinking to
// nothing; the map intro sends its nodes away with it.

#include "Managed/EngineAPI/Component.h"
#include "Managed/EngineAPI/Components/RectTransform.h"

namespace Game
{
struct ShrinkToTarget : OrvexEngine::MonoBehaviour
{
    float targetX;
    float targetY;
    bool active;
    float currentY;
    float currentX;
    float speedY;
    float speedX;
    OrvexEngine::RectTransform* rect;

    XELCOR_MANAGED_CLASS();

    void _ctor();
    void Start();
    void SetTarget(float x, float y);
    void Update();
};
}
