#pragma once

// Ghost mode, wired to a HUD button: Activate makes the ship translucent and untouchable and
// switches three behaviours off; the Ghost coroutine, started beside it, counts `durationFrames`
// rendered frames (not seconds) and then puts everything back.

#include "Managed/EngineAPI/Component.h"
#include "Managed/EngineAPI/Math/Color.h"
#include "Platform/Xelcor/ClassLibrary/System/Collections/IteratorEnumerator.h"

namespace OrvexEngine
{
struct SpriteRenderer;
}

namespace Game
{
struct ShipHitBoxHolder;

struct GhostPowerUp : OrvexEngine::MonoBehaviour
{
    OrvexEngine::SpriteRenderer* shipSprite;
    OrvexEngine::Color ghostColor;
    OrvexEngine::Color shipColor;
    float framesLeft;
    float durationFrames;
    ShipHitBoxHolder* hitBoxHolder;
    bool active;
    OrvexEngine::Behaviour* suspendedA;
    OrvexEngine::Behaviour* suspendedB;
    OrvexEngine::Behaviour* suspendedC;

    XELCOR_MANAGED_CLASS();

    static constexpr char kGhostRoutine[] = "Ghost";

    void _ctor();
    void Start();
    void Activate();
    System::Collections::IEnumerator* Ghost();

private:
    XELCOR_ITERATOR static xelcor::Iterator RunGhost(GhostPowerUp* self);
};
}
