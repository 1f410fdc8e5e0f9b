#pragma once

// A marker sprite that is lit or dimmed on request: each request fades the sprite toward its
// colour a little each frame and snaps to it at the end. Only the red component decides when a
// fade has arrived, so two colours of equal red snap at once. A request beside a fade still
// running starts a second fade; the later target wins once the older one ends.

#include "Managed/EngineAPI/Component.h"
#include "Managed/EngineAPI/Math/Color.h"
#include "Platform/Xelcor/ClassLibrary/System/Collections/IteratorEnumerator.h"

namespace OrvexEngine
{
struct SpriteRenderer;
}

namespace Game
{
struct SpriteTintFader : OrvexEngine::MonoBehaviour
{
    OrvexEngine::SpriteRenderer* sprite;
    OrvexEngine::Color litColor;
    OrvexEngine::Color dimColor;
    OrvexEngine::Color targetColor;
    float fadeSpeed;

    XELCOR_MANAGED_CLASS();

    void _ctor() { litColor = OrvexEngine::Color::get_white(); }
    void Light();
    void Dim();
    System::Collections::IEnumerator* FadeUp();
    System::Collections::IEnumerator* FadeDown();
};
}
