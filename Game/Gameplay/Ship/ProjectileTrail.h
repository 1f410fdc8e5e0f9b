#pragma once

// The trail of a player shot: a pooled trail effect from the smoke pool that follows the shot
// while it flies and goes back to the pool with it; a detached trail stays where it is and fades.

#include "Managed/EngineAPI/Component.h"
#include "Managed/EngineAPI/Math/Color.h"

namespace Game
{
struct ProjectileTrail : OrvexEngine::MonoBehaviour
{
    OrvexEngine::GameObject* trailPrefab;
    OrvexEngine::Transform* attached;
    OrvexEngine::Transform* detached;
    OrvexEngine::Color trailColor;
    float width;
    float time;

    XELCOR_MANAGED_CLASS();

    void Attach();
    void Detach();
    // Returns the attached and the detached trail to the smoke pool while they are out, and
    // forgets them, so that a trail reused by another shot is never taken back from it.
    void Release();
    void OnDisable() { Release(); }
};
}
