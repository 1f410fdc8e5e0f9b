#pragma once

// Tints its sprite with random colours, over and over: all channels from one lower bound
// (`TintUniform`, blue capped by `maxValue`) or each channel from its own (`TintPerChannel`).
// `customInterval` alone repeats the uniform tint every `interval` seconds; neither flag repeats
// it every 0.125 s between 0.5 and 1; `perChannel` alone repeats the per-channel tint every
// 0.125 s; both flags leave the sprite alone.

#include "Managed/EngineAPI/Component.h"

namespace OrvexEngine
{
struct SpriteRenderer;
}

namespace Game
{
struct RandomTint : OrvexEngine::MonoBehaviour
{
    OrvexEngine::SpriteRenderer* spriteRenderer;
    bool customInterval;
    bool perChannel;
    float interval;
    float minValue;
    float maxValue;
    float minRed;
    float minGreen;
    float minBlue;

    XELCOR_MANAGED_CLASS();

    void Start();
    void TintUniform();
    void TintPerChannel();
};
}
