/*
 * Scales three speeds of the ship's mover by its distance from the leech, once a frame while the
 * ship is in range. Start finds the mover, and Configure then copies its speeds as the base for
 * every later scaling. The contact coroutine works out a factor and writes base times factor into
 * the mover, ending with factor 1.
 */
#include "Game/Gameplay/Creatures/LeechMotion.h"

#include "Game/FrontEnd/RequiredGameData.h"
#include "Game/FrontEnd/SoundEffectsPlayer.h"
#include "Game/GameScripts/GameAssembly.h"
#include "Game/Gameplay/CoroutineWaits.h"
#include "Game/Gameplay/GameNames.h"
#include "Game/Gameplay/GamePools.h"
#include "Game/Gameplay/Ship/ShipMover.h"
#include "Game/Gameplay/Targets/TargetLookups.h"
#include "Managed/EngineAPI/GameObject.h"
#include "Managed/EngineAPI/Math/Mathf.h"
#include "Managed/EngineAPI/Transform.h"
#include "Platform/Xelcor/ClassBuilder.h"
#include "Platform/Xelcor/SemanticChecks.h"

XELCOR_DEFINE_CLASS(Game::LeechMotion, GameScripts::kGameAssemblyName, "", "LeechMotion", Game::CreatureMotionBase)
{
    using Game::LeechMotion;
    constexpr uint32_t kState = kFieldPublic | kFieldNotSerialized;
    c.Flags(kTypeAttributePublic);
    c.Field<&LeechMotion::minFactor>("minFactor");
    c.Field<&LeechMotion::baseThrust>("baseThrust", kState);
    c.Field<&LeechMotion::baseSpeed>("baseSpeed", kState);
    c.Field<&LeechMotion::baseExtra>("baseExtra", kState);
    c.Field<&LeechMotion::dropPrefab>("dropPrefab");
    c.Field<&LeechMotion::shipMover>("shipMover", kState);
    c.Field<&LeechMotion::gameData>("gameData", kState);
    c.Method<&LeechMotion::Start>("Start", kMethodFamily);
    c.Virtual<&LeechMotion::Configure>("Configure");
    c.Virtual<&LeechMotion::HandleContact>("HandleContact");
}

namespace Game
{
namespace
{
// At this distance or farther the ship flies at its own speeds.
constexpr float kLeechFullSpeedDistance = 20.0f;
}

void LeechMotion::Start()
{
    root = xelcor::NullCheck(get_transform()->get_parent())->get_gameObject();
    soundEffects = TaggedSoundPlayer();
    gameData = RequiredGameData();
    // The mover must be found before Configure, which reads the ship's speeds from it.
    shipMover = TaggedComponent<ShipMover>(Names::kShipTag);
    xelcor::CallVirtual<&CreatureMotionBase::Configure>(static_cast<CreatureMotionBase*>(this));
}

// Call this only while the ship flies at its own speeds: slowed values would become the base, and
// factor 1 would no longer bring back the full speeds.
void LeechMotion::Configure()
{
    ShipMover* mover = xelcor::NullCheck(shipMover);
    baseThrust = mover->thrust;
    baseSpeed = mover->climbSpeed;
    baseExtra = mover->maxSpeed;
}

float LeechMotion::SlowFactorAt(float distance) const
{
    // With a minFactor of 0.25, distance 10 gives 0.5, distance 2 gives 0.1 and is raised to 0.25,
    // and distance 30 is cut to 1.
    return OrvexEngine::Mathf::Clamp(distance / kLeechFullSpeedDistance, minFactor, 1.0f);
}

// Multiplies the stored base and not the mover's present values, so calls in successive frames do
// not add up.
void LeechMotion::SlowShip(float factor)
{
    ShipMover* mover = xelcor::NullCheck(shipMover);
    mover->thrust = factor * baseThrust;
    mover->climbSpeed = factor * baseSpeed;
    mover->maxSpeed = factor * baseExtra;
}

void LeechMotion::DropSticker()
{
    OrvexEngine::Transform* own = get_transform();
    PoolNamed(Names::kStickerPool)->Spawn(dropPrefab, own->get_position(), own->get_rotation());
    xelcor::NullCheck(soundEffects)->PlayEffect10();
}

System::Collections::IEnumerator* LeechMotion::HandleContact() { return Routine(RunHandleContact(this)); }

XELCOR_ITERATOR xelcor::Iterator LeechMotion::RunHandleContact(LeechMotion* self)
{
    // Before the loop, so one contact drops one blob however long the ship stays.
    self->DropSticker();
    while (self->targetInRange)
    {
        const OrvexEngine::Vector3 rootAt = xelcor::NullCheck(self->root)->get_transform()->get_position();
        const OrvexEngine::Vector3 targetAt = xelcor::NullCheck(self->target)->get_transform()->get_position();
        self->SlowShip(self->SlowFactorAt(OrvexEngine::Vector3::Distance(rootAt, targetAt)));
        co_yield nullptr;
    }
    // Reached only when the ship goes out of range. A leech that dies first never gets here, which
    // is why LeechDeathRelay restores the speeds itself.
    self->SlowShip(1.0f);
}
}
