#pragma once

// Eases its rectangle into the corner and shrinks it away.

#include "Managed/EngineAPI/Component.h"

namespace OrvexEngine
{
struct RectTransform;
}

namespace Game
{
struct CornerShrink : OrvexEngine::MonoBehaviour
{
    OrvexEngine::RectTransform* rect;

    XELCOR_MANAGED_CLASS();

    void Start();
    void Update();
};
}
