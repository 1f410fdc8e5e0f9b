#pragma once

// Keeps a copy of a scenery piece one group width away on the other side of the origin: left
// of it while the piece is right of 0, right of it otherwise.

#include "Managed/EngineAPI/Component.h"

namespace Game
{
struct TileShadowBySide : OrvexEngine::MonoBehaviour
{
    OrvexEngine::Transform* tracked;
    OrvexEngine::Transform* copy;
    OrvexEngine::GameObject* group;
    float width;
    float offset;

    XELCOR_MANAGED_CLASS();

    void Start();
    void Update();
};
}
