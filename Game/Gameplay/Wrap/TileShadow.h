#pragma once

// Keeps a copy of a scenery piece one group width away on the side where the strip repeats:
// left of it while the piece is past the middle of the group's width, right of it while it is
// short of it; exactly at the middle the side stays as it was.

#include "Managed/EngineAPI/Component.h"

namespace Game
{
struct TileShadow : OrvexEngine::MonoBehaviour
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
