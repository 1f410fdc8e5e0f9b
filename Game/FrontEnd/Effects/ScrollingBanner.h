#pragma once

// A banner scrolling left while running: at its end it jumps back a quarter of its width, or,
// slowing down, eases to a stop and hides once far off.

#include "Managed/EngineAPI/Component.h"

namespace OrvexEngine
{
struct RectTransform;
}

namespace Game
{
struct ScrollingBanner : OrvexEngine::MonoBehaviour
{
    float speedFactor;
    float speedScale;
    float endX;
    float quarterWidth;
    float startX;
    bool running;
    bool slowDown;
    OrvexEngine::RectTransform* rect;
    float speed;

    XELCOR_MANAGED_CLASS();

    void Start();
    void Update();

private:
    void Scroll();
};
}
