#pragma once

// The blob a leech drops: handed out at full size in its fade colour, it eases towards its
// target scale while its colour fades out, then goes back into its pool.

#include "Managed/EngineAPI/Component.h"
#include "Managed/EngineAPI/Math/Color.h"
#include "Platform/Xelcor/ClassLibrary/System/Collections/IteratorEnumerator.h"

namespace OrvexEngine
{
struct SpriteRenderer;
}

namespace Game
{
struct FadingBlob : OrvexEngine::MonoBehaviour
{
    OrvexEngine::SpriteRenderer* spriteRenderer;
    OrvexEngine::Color fadeColor;
    float fadeSpeed;
    float targetScale;

    XELCOR_MANAGED_CLASS();

    void Start();
    void OnTakenFromPool();
    System::Collections::IEnumerator* Fade();

private:
    XELCOR_ITERATOR static xelcor::Iterator RunFade(FadingBlob* self);
    OrvexEngine::SpriteRenderer* Renderer();
};
}
