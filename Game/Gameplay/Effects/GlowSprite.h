#pragma once

// A glow that keeps growing, blends each frame toward a colour the cycle picks from its palette
// (never the palette's last entry) at its own alpha, and after `fadeDelay` seconds lowers that
// alpha toward 0 while `fadeOut` is set. Cleared flags stop the cycle and the fade.

#include "Managed/EngineAPI/Component.h"
#include "Managed/EngineAPI/Math/Color.h"
#include "Platform/Xelcor/ClassLibrary/System/Array.h"
#include "Platform/Xelcor/ClassLibrary/System/Collections/IteratorEnumerator.h"

namespace OrvexEngine
{
struct SpriteRenderer;
}

namespace Game
{
struct GlowSprite : OrvexEngine::MonoBehaviour
{
    using Color = OrvexEngine::Color;

    OrvexEngine::SpriteRenderer* sprite;
    Color blendTarget;
    bool fadeOut;
    float alpha;
    bool cycleColors;
    Color startColor;
    Color cycleColor;
    System::SZArray<Color>* colors;
    float fadeDelay;
    float fadeFactor;
    float cycleInterval;
    float blendFactor;

    XELCOR_MANAGED_CLASS();

    void Awake();
    void Start();
    void Update();
    System::Collections::IEnumerator* FadeOut();
    System::Collections::IEnumerator* CycleColors();

    // A palette entry other than the last (the only one of a one-colour palette).
    Color DrawColor();
};
}
