/*
 * Answers contact with the ship by a repeating barrage, and a close shot by splitting into pieces.
 * HandleContact stops the other routines and starts Barrage, which ends each round by starting
 * itself again. The inherited targetInFront gates both the firing and the split. Split depends on
 * the spawner and death relay that Start looks up.
 */
#include "Game/Gameplay/Creatures/SplitterMotion.h"

#include "Game/FrontEnd/DirectionalMover.h"
#include "Game/FrontEnd/NamedRoutines.h"
#include "Game/FrontEnd/SoundEffectsPlayer.h"
#include "Game/GameScripts/GameAssembly.h"
#include "Game/Gameplay/Creatures/CreatureDeathRelay.h"
#include "Game/Gameplay/Creatures/CreatureSpawner.h"
#include "Game/Gameplay/GameNames.h"
#include "Game/Gameplay/GamePools.h"
#include "Managed/EngineAPI/Components/Rigidbody2D.h"
#include "Managed/EngineAPI/Math/Vector2.h"
#include "Managed/EngineAPI/Transform.h"
#include "Platform/Xelcor/ClassBuilder.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"
#include "Platform/Xelcor/SemanticChecks.h"

XELCOR_DEFINE_CLASS(Game::SplitterMotion, GameScripts::kGameAssemblyName, "", "SplitterMotion", Game::PatrolShooterMotion)
{
    using Game::SplitterMotion;
    c.Flags(kTypeAttributePublic);
    c.Field<&SplitterMotion::childPrefab>("childPrefab");
    c.Field<&SplitterMotion::smokePrefab>("smokePrefab");
    c.Field<&SplitterMotion::spawner>("spawner");
    c.Field<&SplitterMotion::deathRelay>("deathRelay");
    c.Method<&SplitterMotion::Start>("Start", kMethodFamily);
    c.Virtual<&SplitterMotion::HandleContact>("HandleContact");
    c.Method<&SplitterMotion::Barrage>("Barrage");
    c.Virtual<&SplitterMotion::ReactToThreat>("ReactToThreat");
}

namespace Game
{
namespace
{
using OrvexEngine::GameObject;
using OrvexEngine::Transform;
using OrvexEngine::Vector3;
using xelcor::NullCheck;

constexpr int32_t kPieces = 4;
constexpr int32_t kShotsPerBarrage = 4;
// Also waited after the last shot, so a firing round lasts about 4 x 0.125 + 0.5 = 1 second, and a
// round without a target in front half a second.
constexpr float kBarrageShotGap = 0.125f;
constexpr float kBarragePause = 0.5f;
constexpr int32_t kSplitDrawBase = 30;
// The shot must pass less than this far below the splitter.
constexpr float kSplitReach = 5.0f;
constexpr float kPieceImpulse = 1000.0f;
}

void SplitterMotion::Start()
{
    // The engine calls only the most derived Start, so the base one has to be run from here.
    PatrolShooterMotion::Start();
    GameObject* controller = GameObject::FindGameObjectWithTag(System::String::FromUtf8(Names::kGameControllerTag));
    spawner = NullCheck(controller)->GetComponent<CreatureSpawner>();
    deathRelay = GetComponent<CreatureDeathRelay>();
}

System::Collections::IEnumerator* SplitterMotion::HandleContact()
{
    return Routine(RunHandleContact(this));
}

XELCOR_ITERATOR xelcor::Iterator SplitterMotion::RunHandleContact(SplitterMotion* self)
{
    // The barrage is stopped too: a contact that returns starts a new one, never a second.
    for (const char* routine : {Names::kVolleyRoutine, Names::kPauseRoutine, Names::kRoamRoutine, Names::kBarrageRoutine})
        StopRoutineByName(self, routine);
    // Aiming comes before the start, since the barrage runs up to its first yield inside that
    // call.
    self->AimAtTarget();
    self->UpdateAim();
    StartRoutineByName(self, Names::kBarrageRoutine);
    // All the work is done in the first step; the yield makes this function an iterator.
    co_yield nullptr;
}

System::Collections::IEnumerator* SplitterMotion::Barrage()
{
    return Routine(RunBarrage(this));
}

XELCOR_ITERATOR xelcor::Iterator SplitterMotion::RunBarrage(SplitterMotion* self)
{
    // Speed and canShoot are set again each round and not restored here, so the creature stays put
    // until other code changes them.
    NullCheck(self->mover)->speed = 0.0f;
    self->canShoot = false;
    self->UpdateAim();
    self->ApplyFacing();
    // Tested once a round: a burst that has begun fires all its shots even if the target moves
    // behind.
    if (self->targetInFront)
    {
        for (int32_t shot = 0; shot < kShotsPerBarrage; ++shot)
        {
            self->FireVolleyShot();
            co_yield Waits::Seconds(kBarrageShotGap);
        }
    }
    co_yield Waits::Seconds(kBarragePause);
    // The next round runs under the same name, so stopping that name at any yield ends the whole
    // chain.
    StartRoutineByName(self, Names::kBarrageRoutine);
}

void SplitterMotion::ReactToThreat(Vector3 point)
{
    // The draw must come out at 0 or less, and is made only with a target in front. With the root
    // at height 8 a shot at 4 passes (4 is below 5) and one at 3 does not; a shot above gives a
    // negative difference and passes.
    if (!targetInFront || ThreatDraw(kSplitDrawBase) > 0 || RootPosition().y - point.y >= kSplitReach)
        return;
    Split();
}

void SplitterMotion::Split()
{
    Transform* here = get_transform();
    for (int32_t piece = 0; piece < kPieces; ++piece)
    {
        Transform* child = PoolNamed(Names::kCreaturePool)->Spawn(childPrefab, here->get_position(), here->get_rotation());
        NullCheck(NullCheck(spawner)->liveCreatures)->Add(child);
        // An impulse is divided by the body's mass: a piece of mass 50 would gain 20 units a
        // second upward.
        NullCheck(NullCheck(child)->GetComponent<OrvexEngine::Rigidbody2D>())
            ->AddForce(OrvexEngine::Vector2{0.0f, kPieceImpulse}, OrvexEngine::ForceMode2D::Impulse);
        PoolNamed(Names::kSmokePool)->Spawn(smokePrefab, here->get_position(), here->get_rotation());
    }
    NullCheck(soundEffects)->PlayEffect11();
    // Dies last, because each spawn above reads this creature's transform.
    NullCheck(deathRelay)->DieVirtual();
}
}
