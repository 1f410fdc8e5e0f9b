#pragma once

// A part of a structure that takes a number of hits, multiplied by the structure's strength (the
// count holder on its parent); when they are used up it tells the parent and goes.

#include "Managed/EngineAPI/Component.h"

namespace Game
{
struct CountHolder;

struct HitCounterPart : OrvexEngine::MonoBehaviour
{
    float hits;
    OrvexEngine::GameObject* parentObject;
    CountHolder* parentStrength;

    XELCOR_MANAGED_CLASS();

    void Start();
    void OnPartHit();
};
}
