/*
 * Splits ghost mode in two: Activate switches everything on at once, and the Ghost coroutine
 * counts the frames and undoes it. Start has to run before either, because it caches the hit box
 * holder and both colours. The active flag is shared state, and clearing it during the countdown
 * ends ghost mode early with the full clean-up.
 */
#include "Game/Gameplay/Ship/GhostPowerUp.h"

#include "Game/GameScripts/GameAssembly.h"
#include "Game/Gameplay/CoroutineWaits.h"
#include "Game/Gameplay/GameNames.h"
#include "Game/Gameplay/Level/LevelController.h"
#include "Game/Gameplay/Ship/BoostSteps.h"
#include "Game/Gameplay/Ship/ShipHitBoxHolder.h"
#include "Managed/EngineAPI/Components/Renderer.h"
#include "Managed/EngineAPI/GameObject.h"
#include "Platform/Xelcor/ClassBuilder.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"

XELCOR_DEFINE_CLASS(Game::GhostPowerUp, GameScripts::kGameAssemblyName, "", "GhostPowerUp", OrvexEngine::MonoBehaviour)
{
    using Game::GhostPowerUp;
    // Marks the fields that are worked out at run time; the duration, the sprite and the three
    // behaviours stay serialized.
    constexpr uint32_t kState = kFieldPublic | kFieldNotSerialized;
    c.Flags(kTypeAttributePublic);
    c.Field<&GhostPowerUp::shipSprite>("shipSprite");
    c.Field<&GhostPowerUp::ghostColor>("ghostColor", kState);
    c.Field<&GhostPowerUp::shipColor>("shipColor", kState);
    c.Field<&GhostPowerUp::framesLeft>("framesLeft", kState);
    c.Field<&GhostPowerUp::durationFrames>("durationFrames");
    c.Field<&GhostPowerUp::hitBoxHolder>("hitBoxHolder", kState);
    c.Field<&GhostPowerUp::active>("active", kState);
    c.Field<&GhostPowerUp::suspendedA>("suspendedA");
    c.Field<&GhostPowerUp::suspendedB>("suspendedB");
    c.Field<&GhostPowerUp::suspendedC>("suspendedC");
    c.Constructor<&GhostPowerUp::_ctor>();
    c.Method<&GhostPowerUp::Start>("Start");
    c.Method<&GhostPowerUp::Activate>("Activate");
    // Registered under the class's own constant, so code that starts the routine by name can use
    // the same one.
    c.Method<&GhostPowerUp::Ghost>(GhostPowerUp::kGhostRoutine);
}

namespace Game
{
namespace
{
using xelcor::NullCheck;

constexpr float kDefaultGhostFrames = 5.0f;
constexpr float kGhostAlpha = 0.25f;

// Enables all three behaviours, whatever state each was in before Activate. They all have to be
// assigned.
void ResumeSuspended(GhostPowerUp* ghost)
{
    for (OrvexEngine::Behaviour* behaviour : {ghost->suspendedA, ghost->suspendedB, ghost->suspendedC})
        NullCheck(behaviour)->set_enabled(true);
}
}

void GhostPowerUp::_ctor()
{
    framesLeft = kDefaultGhostFrames;
    durationFrames = kDefaultGhostFrames;
}

void GhostPowerUp::Start()
{
    hitBoxHolder = GetComponent<ShipHitBoxHolder>();
    OrvexEngine::GameObject* controller =
        OrvexEngine::GameObject::FindGameObjectWithTag(System::String::FromUtf8(Names::kGameControllerTag));
    // The normal colour comes from the level's tint and not from the sprite, so the end of ghost
    // mode puts the tint on the ship.
    shipColor = NullCheck(NullCheck(controller)->GetComponent<LevelController>())->levelTint;
    // Only the alpha differs from the normal colour.
    ghostColor = OrvexEngine::Color{shipColor.r, shipColor.g, shipColor.b, kGhostAlpha};
}

void GhostPowerUp::Activate()
{
    active = true;
    NullCheck(shipSprite)->set_color(ghostColor);
    NullCheck(suspendedA)->set_enabled(false);
    // Needs the holder Start cached, because the hit box is moved to the untouchable layer along
    // with the ship.
    BoostSteps::MakeUntouchable(get_gameObject(), hitBoxHolder);
    NullCheck(suspendedB)->set_enabled(false);
    NullCheck(suspendedC)->set_enabled(false);
}

System::Collections::IEnumerator* GhostPowerUp::Ghost() { return Routine(RunGhost(this)); }

// A static function that takes the component as a parameter, so the coroutine's own frame holds
// the pointer between steps.
XELCOR_ITERATOR xelcor::Iterator GhostPowerUp::RunGhost(GhostPowerUp* self)
{
    self->active = true;
    // Reloaded on every run, so each one counts the full duration whatever the last left behind.
    self->framesLeft = self->durationFrames;
    // A duration of 5 yields five times and cleans up on the step after the fifth; 2.5 yields
    // three times, and 0 goes straight to the clean-up.
    while (self->active && self->framesLeft > 0.0f)
    {
        self->framesLeft -= 1.0f;
        co_yield nullptr;
    }
    // Reached both when the count runs out and when active was cleared, so the colour, the layers
    // and the behaviours come back either way.
    NullCheck(self->shipSprite)->set_color(self->shipColor);
    BoostSteps::MakeTouchable(self->get_gameObject(), self->hitBoxHolder);
    self->active = false;
    ResumeSuspended(self);
    // Everything is already restored by this point; the routine just takes one more step to
    // finish.
    co_yield nullptr;
}
}
