#pragma once

// A 3D target on a child of the object it guards: pieces that strike it take their damage off
// its hit points; when none are left it explodes, arms its parent's collider and removes itself.
// At start-up its sphere grows by half its parent's x scale.

#include "Managed/EngineAPI/Component.h"

namespace OrvexEngine
{
struct Collision;
}

namespace Game
{
struct BreakableTarget : OrvexEngine::MonoBehaviour
{
    OrvexEngine::GameObject* parentObject;
    OrvexEngine::GameObject* explosionPrefab;
    float hitPoints;

    XELCOR_MANAGED_CLASS();

    void Start();
    void OnCollisionEnter(OrvexEngine::Collision* collision);
};
}
