#pragma once

// Pooled rubble's fade: each time the pool hands it out its sprite takes the start colour, and
// 1.5 s later blends toward the target colour until nearly transparent, then goes back to the
// rubble pool. A target colour that stays visible never returns it.

#include "Managed/EngineAPI/Component.h"
#include "Managed/EngineAPI/Math/Color.h"
#include "Platform/Xelcor/ClassLibrary/System/Collections/IteratorEnumerator.h"

namespace Quillomar
{
struct SpawnPool;
}

namespace Game
{
struct SpriteFadeOut : OrvexEngine::MonoBehaviour
{
    OrvexEngine::Color targetColor;
    OrvexEngine::Color startColor;

    XELCOR_MANAGED_CLASS();

    void OnTakenFromPool(Quillomar::SpawnPool* pool);
    System::Collections::IEnumerator* FadeAway();
};
}
