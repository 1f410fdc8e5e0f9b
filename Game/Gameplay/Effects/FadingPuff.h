#pragma once

// A pooled puff of smoke: from each hand-out it grows toward its target size while its colour
// fades toward the end colour, and goes back to the smoke pool once nearly transparent.

#include "Managed/EngineAPI/Component.h"
#include "Managed/EngineAPI/Math/Color.h"
#include "Managed/EngineAPI/Math/Vector3.h"

namespace Quillomar
{
struct SpawnPool;
}

namespace Game
{
struct FadingPuff : OrvexEngine::MonoBehaviour
{
    OrvexEngine::Color endColor;
    OrvexEngine::Color startColor;
    // Its x is the base size of the draw at the wake; then the size grown toward.
    OrvexEngine::Vector3 targetScale;
    OrvexEngine::Vector3 startScale;
    float rate;

    XELCOR_MANAGED_CLASS();

    // Start-up is at the wake: the pool tells a new instance of its hand-out before its Start.
    void Awake();
    void OnTakenFromPool(Quillomar::SpawnPool* pool);
    void Update();
};
}
