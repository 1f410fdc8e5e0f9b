#pragma once

// A 3D piece that fades its own material in `steps` steps, `stepDelay` seconds apart, and then
// removes its parent object. No steps remove the parent at once, the colour unchanged.

#include "Managed/EngineAPI/Component.h"
#include "Platform/Xelcor/ClassLibrary/System/Collections/IteratorEnumerator.h"

namespace Game
{
struct MaterialFadeOut : OrvexEngine::MonoBehaviour
{
    float steps;
    float stepDelay;
    float alphaStep;
    float alpha;

    XELCOR_MANAGED_CLASS();

    void Start();
    System::Collections::IEnumerator* StepFade();
};
}
