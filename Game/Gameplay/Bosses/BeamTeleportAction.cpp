/*
 * Moves the boss beside the ship in a coroutine: Vanish hides it and zeroes its speed, a random
 * wait follows, the body is moved, and Reappear shows it again. ShowBody switches the collider,
 * the renderer and the hidden part together, so that what can be hit matches what is seen.
 */
#include "Game/Gameplay/Bosses/BeamTeleportAction.h"

#include "Game/FrontEnd/DirectionalMover.h"
#include "Game/FrontEnd/SoundEffectsPlayer.h"
#include "Game/GameScripts/GameAssembly.h"
#include "Game/Gameplay/CoroutineWaits.h"
#include "Game/Gameplay/GamePools.h"
#include "Game/Gameplay/GameNames.h"
#include "Managed/EngineAPI/Components/Renderer.h"
#include "Managed/EngineAPI/GameObject.h"
#include "Managed/EngineAPI/Math/Random.h"
#include "Managed/EngineAPI/Transform.h"
#include "Platform/Xelcor/ClassBuilder.h"

XELCOR_DEFINE_CLASS(Game::BeamTeleportAction, GameScripts::kGameAssemblyName, "", "BeamTeleportAction", Game::BeamBossAction)
{
    using Game::BeamTeleportAction;
    c.Flags(kTypeAttributePublic);
    c.Field<&BeamTeleportAction::effectPrefab>("effectPrefab");
    c.Field<&BeamTeleportAction::hiddenPart>("hiddenPart");
    c.Field<&BeamTeleportAction::hitCollider>("hitCollider");
    c.Field<&BeamTeleportAction::body>("body");
    c.Field<&BeamTeleportAction::bodyRenderer>("bodyRenderer");
    c.Virtual<&BeamTeleportAction::Perform>("Perform");
    c.Method<&BeamTeleportAction::Vanish>("Vanish");
    c.Method<&BeamTeleportAction::Reappear>("Reappear");
}

namespace Game
{
namespace
{
using OrvexEngine::Random;
using OrvexEngine::Vector3;

constexpr float kShortestAbsence = 0.5f;
constexpr float kLongestAbsence = 1.0f;
// Applied to either side of the ship: with the ship at x = 4, the landing lies between -6 and 14.
constexpr float kLandingSpread = 10.0f;
constexpr float kLaterTeleportDelay = 0.5f;
}

System::Collections::IEnumerator* BeamTeleportAction::Perform()
{
    return Routine(RunPerform(this));
}

XELCOR_ITERATOR xelcor::Iterator BeamTeleportAction::RunPerform(BeamTeleportAction* self)
{
    self->running = true;
    self->Vanish();
    co_yield Waits::Seconds(Random::Range(kShortestAbsence, kLongestAbsence));
    // Read after the absence, so the landing is drawn around where the ship is now, not where it
    // was when the boss vanished.
    const Vector3 shipPlace = xelcor::NullCheck(self->ship)->get_position();
    const Vector3 landing = Vector3::op_Addition(shipPlace, Vector3{Random::Range(-kLandingSpread, kLandingSpread), 0.0f, 0.0f});
    // The move comes before Reappear, so the body is not shown at its old place.
    xelcor::NullCheck(self->body)->get_transform()->set_position(landing);
    self->Reappear();
    co_yield Waits::Seconds(self->delay);
    self->Finish();
    // Set after this run's own wait, so the first teleport uses the delay it was given.
    self->delay = kLaterTeleportDelay;
}

// The smoke takes the action's own place and rotation, not those of `body`.
void BeamTeleportAction::SpawnEffect()
{
    OrvexEngine::Transform* own = get_transform();
    PoolNamed(Names::kSmokePool)->Spawn(xelcor::NullCheck(effectPrefab), own->get_position(), own->get_rotation());
}

// The same sound plays for hiding and for showing.
void BeamTeleportAction::ShowBody(bool shown)
{
    xelcor::NullCheck(hitCollider)->set_enabled(shown);
    xelcor::NullCheck(bodyRenderer)->set_enabled(shown);
    xelcor::NullCheck(hiddenPart)->get_gameObject()->SetActive(shown);
    xelcor::NullCheck(soundPlayer)->PlayEffect11();
}

void BeamTeleportAction::Vanish()
{
    SpawnEffect();
    ShowBody(false);
    // Reappear does not restore this speed.
    xelcor::NullCheck(mover)->speed = 0.0f;
}

void BeamTeleportAction::Reappear()
{
    SpawnEffect();
    ShowBody(true);
}
}
