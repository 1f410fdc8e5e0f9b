/*
 * Aims and fires at the target from one coroutine that runs a step each frame, and starts a second
 * coroutine for each shot. The two share canShoot: the volley clears it, waits and sets it again,
 * so the aim cannot fire in between. The loop runs while engaged is set, and targetInRange only
 * decides whether a frame aims. Apart from this, a threat may move the whole creature to the
 * target in a single call.
 */
#include "Game/Gameplay/Creatures/GunnerMotion.h"

#include "Game/FrontEnd/NamedRoutines.h"
#include "Game/FrontEnd/RequiredGameData.h"
#include "Game/FrontEnd/SoundEffectsPlayer.h"
#include "Game/GameScripts/GameAssembly.h"
#include "Game/Gameplay/CoroutineWaits.h"
#include "Game/Gameplay/Creatures/CreatureDifficulty.h"
#include "Game/Gameplay/Creatures/CreatureVisibleBody.h"
#include "Game/Gameplay/GameNames.h"
#include "Game/Gameplay/GamePools.h"
#include "Game/Gameplay/Targets/TargetLookups.h"
#include "Game/Gameplay/TruncatedInt.h"
#include "Managed/EngineAPI/Components/Collider2D.h"
#include "Managed/EngineAPI/Components/Rigidbody2D.h"
#include "Managed/EngineAPI/GameObject.h"
#include "Managed/EngineAPI/Math/Random.h"
#include "Managed/EngineAPI/Time.h"
#include "Managed/EngineAPI/Transform.h"
#include "Platform/Xelcor/ClassBuilder.h"
#include "Platform/Xelcor/SemanticChecks.h"

XELCOR_DEFINE_CLASS(Game::GunnerMotion, GameScripts::kGameAssemblyName, "", "GunnerMotion", Game::CreatureMotionBase)
{
    using Game::GunnerMotion;
    // Fields with these flags are looked up or worked out at run time, so they are not saved with
    // the prefab.
    constexpr uint32_t kState = kFieldPublic | kFieldNotSerialized;
    c.Flags(kTypeAttributePublic);
    c.Field<&GunnerMotion::turnRate>("turnRate");
    c.Field<&GunnerMotion::muzzle>("muzzle");
    c.Field<&GunnerMotion::shotInterval>("shotInterval");
    c.Field<&GunnerMotion::difficulty>("difficulty", kState);
    c.Field<&GunnerMotion::bodyCollider>("bodyCollider", kState);
    c.Field<&GunnerMotion::bodyRigidbody>("bodyRigidbody", kState);
    c.Field<&GunnerMotion::smokePrefab>("smokePrefab");
    c.Field<&GunnerMotion::visual>("visual", kState);
    c.Field<&GunnerMotion::gameData>("gameData", kState);
    c.Constructor<&GunnerMotion::_ctor>();
    c.Method<&GunnerMotion::Start>("Start", kMethodFamily);
    c.Virtual<&GunnerMotion::Configure>("Configure");
    c.Virtual<&GunnerMotion::ResetState>("ResetState");
    c.Virtual<&GunnerMotion::HandleContact>("HandleContact");
    c.Method<&GunnerMotion::Volley>(Game::Names::kGunnerVolleyRoutine);
    c.Virtual<&GunnerMotion::ReactToThreat>("ReactToThreat");
}

namespace Game
{
namespace
{
using OrvexEngine::Transform;
using OrvexEngine::Vector3;
using xelcor::NullCheck;

// The muzzle fires once it points this close to the ship.
constexpr float kGunnerAimTolerance = 20.0f;
// A shot this far below the gunner never makes it teleport.
constexpr float kGunnerTeleportReach = 10.0f;
}

void GunnerMotion::_ctor()
{
    CreatureMotionBase::_ctor();
    turnRate = 10.0f;
    shotInterval = 2.0f;
}

// The order matters at the end: the difficulty must be read before Configure, which derives the
// turn rate and the shot interval from it.
void GunnerMotion::Start()
{
    gameData = RequiredGameData();
    soundEffects = TaggedSoundPlayer();
    Transform* rootTransform = NullCheck(get_transform()->get_parent());
    root = rootTransform->get_gameObject();
    bodyRigidbody = rootTransform->GetComponent<OrvexEngine::Rigidbody2D>();
    bodyCollider = rootTransform->GetComponent<OrvexEngine::Collider2D>();
    visual = VisibleBodyOf(this);
    xelcor::CallVirtual<&CreatureMotionBase::ResetState>(static_cast<CreatureMotionBase*>(this));
    difficulty = ShooterDifficultyOf(gameData);
    xelcor::CallVirtual<&CreatureMotionBase::Configure>(static_cast<CreatureMotionBase*>(this));
}

void GunnerMotion::Configure()
{
    shotInterval = 1.0f - difficulty / 15.0f;
    turnRate = 9.0f + difficulty / 1.5f;
}

void GunnerMotion::ResetState()
{
    canShoot = engaged = false;
    // This also ends a volley that is still waiting, so canShoot stays false until
    // RunHandleContact sets it.
    StopAllCoroutines();
}

System::Collections::IEnumerator* GunnerMotion::HandleContact() { return Routine(RunHandleContact(this)); }

XELCOR_ITERATOR xelcor::Iterator GunnerMotion::RunHandleContact(GunnerMotion* self)
{
    // Engaged from the contact on, and loaded: the reset leaves the gun unable to fire until then.
    self->engaged = true;
    self->canShoot = true;
    // The ship leaving the trigger only pauses the aim; the loop ends when the target is inactive
    // or a reset clears engaged.
    while (self->engaged)
    {
        if (self->targetInRange)
            self->AimStep();
        if (!NullCheck(self->target)->get_activeInHierarchy())
            self->engaged = false;
        co_yield nullptr;
    }
}

void GunnerMotion::AimStep()
{
    Transform* gun = NullCheck(muzzle);
    const Vector3 toTarget = Vector3::op_Subtraction(NullCheck(target)->get_transform()->get_position(), gun->get_position());
    // The turn covers a share of the remaining angle, so it slows down as it closes in. At turn
    // rate 10 and a frame of 0.02 seconds the share is 0.2: 50 degrees off becomes about 40.
    gun->set_forward(Vector3::Slerp(gun->get_forward(), toTarget, turnRate * OrvexEngine::Time::get_deltaTime()));
    if (Vector3::Angle(gun->get_forward(), toTarget) < kGunnerAimTolerance && canShoot)
        StartRoutineByName(this, Names::kGunnerVolleyRoutine);
}

System::Collections::IEnumerator* GunnerMotion::Volley() { return Routine(RunVolley(this)); }

XELCOR_ITERATOR xelcor::Iterator GunnerMotion::RunVolley(GunnerMotion* self)
{
    // Cleared before the first wait, or the aim step of the next frame would start another volley.
    self->canShoot = false;
    Transform* gun = NullCheck(self->muzzle);
    PoolNamed(Names::kShotPool)->Spawn(self->projectilePrefab, gun->get_position(), gun->get_rotation());
    NullCheck(self->soundEffects)->TryPlayEffect09();
    co_yield Waits::Seconds(self->shotInterval);
    self->canShoot = true;
}

void GunnerMotion::PuffSmoke()
{
    Transform* own = get_transform();
    PoolNamed(Names::kSmokePool)->Spawn(smokePrefab, own->get_position(), own->get_rotation());
    NullCheck(soundEffects)->PlayEffect11();
}

// The integer range leaves out its upper bound, and only a draw of 0 goes on. Difficulty 6 gives
// 20 - 4 = 16, so one threat in 16 passes; difficulty 0 gives one in 20. A shot above the gunner
// makes the height difference negative and so passes that test at any distance.
void GunnerMotion::ReactToThreat(Vector3 point)
{
    const int32_t r = OrvexEngine::Random::Range(0, 20 - TruncateToInt32(difficulty / 1.5f));
    if (r > 0 || NullCheck(root)->get_transform()->get_position().y - point.y >= kGunnerTeleportReach ||
        !OrvexEngine::Object::op_Implicit(target))
        return;
    // Collider and visible body are off while the root moves, and come back only once it has
    // arrived.
    NullCheck(bodyCollider)->set_enabled(false);
    NullCheck(visual)->SetActive(false);
    // Smoke appears at this object's own position, so the call before the move marks the old place
    // and the one after it the new.
    PuffSmoke();
    NullCheck(bodyRigidbody)->get_transform()->set_position(target->get_transform()->get_position());
    PuffSmoke();
    bodyCollider->set_enabled(true);
    visual->SetActive(true);
}
}
