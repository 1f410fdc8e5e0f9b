#pragma once

// Fades its renderer's material out at `fadeRate` alpha per second and then destroys its object.

#include "Managed/EngineAPI/Component.h"
#include "Managed/EngineAPI/Math/Color.h"
#include "Platform/Xelcor/ClassLibrary/System/Collections/IteratorEnumerator.h"

namespace Game
{
struct FadeAndDestroy : OrvexEngine::MonoBehaviour
{
    float fadeRate;
    OrvexEngine::Color color;

    XELCOR_MANAGED_CLASS();

    void _ctor() { fadeRate = 10.0f; }
    void Start();
    System::Collections::IEnumerator* Fade();

private:
    XELCOR_ITERATOR static xelcor::Iterator RunFade(FadeAndDestroy* self);
};
}
