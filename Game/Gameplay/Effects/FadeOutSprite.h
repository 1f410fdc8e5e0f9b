#pragma once

// A pooled sprite effect: each hand-out waits 1.5 s, then fades its sprite toward `fadeColor`
// until nearly transparent and goes back to the effects pool, where it takes `restColor` again.
// A fade colour that stays visible never returns it.

#include "Managed/EngineAPI/Component.h"
#include "Managed/EngineAPI/Math/Color.h"
#include "Platform/Xelcor/ClassLibrary/System/Collections/IteratorEnumerator.h"

namespace Quillomar
{
struct SpawnPool;
}

namespace Game
{
struct FadeOutSprite : OrvexEngine::MonoBehaviour
{
    OrvexEngine::Color restColor;
    OrvexEngine::Color fadeColor;

    XELCOR_MANAGED_CLASS();

    void Start() { RestoreColor(); }
    void OnTakenFromPool(Quillomar::SpawnPool* pool);
    void OnReturnedToPool(Quillomar::SpawnPool* pool) { RestoreColor(); }
    System::Collections::IEnumerator* FadeOut();

private:
    void RestoreColor();
};
}
