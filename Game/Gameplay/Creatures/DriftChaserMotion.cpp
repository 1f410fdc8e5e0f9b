/*
 * Runs a chase that starts on contact and then works frame by frame on state shared with the
 * patrol shooter base. Configure takes the shot interval and the muzzle from the launcher,
 * HandleContact picks the tuning for the current distance and starts Chase by name, and Chase
 * aims, turns, starts volleys and pushes the body up or down. Volley reuses the inherited volley
 * routine with this creature's pauses. Configure has to run before the first shot, because
 * FireVolleyShot needs the muzzle it stores.
 */
#include "Game/Gameplay/Creatures/DriftChaserMotion.h"

#include "Game/FrontEnd/DirectionalMover.h"
#include "Game/FrontEnd/NamedRoutines.h"
#include "Game/FrontEnd/SoundEffectsPlayer.h"
#include "Game/GameScripts/GameAssembly.h"
#include "Game/Gameplay/Creatures/TurningAnimation.h"
#include "Game/Gameplay/GameLog.h"
#include "Game/Gameplay/GameNames.h"
#include "Game/Gameplay/Ship/ShotLauncher.h"
#include "Managed/EngineAPI/Components/Rigidbody.h"
#include "Managed/EngineAPI/Math/Mathf.h"
#include "Managed/EngineAPI/Time.h"
#include "Managed/EngineAPI/Transform.h"
#include "Platform/Xelcor/ClassBuilder.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"
#include "Platform/Xelcor/SemanticChecks.h"

XELCOR_DEFINE_CLASS(Game::DriftChaserMotion, GameScripts::kGameAssemblyName, "", "DriftChaserMotion", Game::PatrolShooterMotion)
{
    using Game::DriftChaserMotion;
    c.Flags(kTypeAttributePublic);
    c.Field<&DriftChaserMotion::turnSpeed>("turnSpeed");
    c.Constructor<&DriftChaserMotion::_ctor>();
    c.Method<&DriftChaserMotion::Start>("Start", kMethodFamily);
    c.Virtual<&DriftChaserMotion::Configure>("Configure");
    c.Virtual<&DriftChaserMotion::HandleContact>("HandleContact");
    c.Method<&DriftChaserMotion::Chase>("Chase");
    c.Method<&DriftChaserMotion::Volley>("Volley");
}

namespace Game
{
namespace
{
using OrvexEngine::Random;
using OrvexEngine::Vector3;
using xelcor::NullCheck;

constexpr float kChaserFastestCadence = 0.25f;
constexpr float kChaserSlowestCadence = 1.0f;
constexpr float kChaserLongPauseMin = 1.0f;
constexpr float kChaserLongPauseMax = 3.0f;
// Half the height of the band around the aim point in which no vertical push is given.
constexpr float kChaserHeightTolerance = 2.0f;

std::string ChaserRootName(DriftChaserMotion* self)
{
    return System::String::ToUtf8(NullCheck(self->root)->get_name());
}
}

void DriftChaserMotion::_ctor()
{
    PatrolShooterMotion::_ctor();
    turnSpeed = 10.0f;
}

void DriftChaserMotion::Start()
{
    PatrolShooterMotion::Start();
    // The random amounts are added to the values that stand after the base start, so chasers with
    // equal settings still differ in speed and lift.
    verticalForce += Random::Range(0.0f, 50.0f);
    backOffSpeed += Random::Range(-50.0f, 50.0f);
    cruiseSpeed += Random::Range(-50.0f, 150.0f);
    leftFacingEuler = Vector3{0.0f, 270.0f, 0.0f};
    rightFacingEuler = Vector3{0.0f, 90.0f, 0.0f};
}

void DriftChaserMotion::Configure()
{
    PatrolShooterMotion::Configure();
    ShotLauncher* launcher = NullCheck(GetComponent<ShotLauncher>());
    // One second shared among the launcher's shots, held between 0.25 and 1: 2 shots give 0.5 s,
    // and 8 shots give 0.125, raised to 0.25. A count of 0 divides to infinity and ends at 1.
    shotInterval = OrvexEngine::Mathf::Clamp(1.0f / float(launcher->shotCount), kChaserFastestCadence, kChaserSlowestCadence);
    muzzle = NullCheck(launcher->muzzle)->get_transform();
}

void DriftChaserMotion::PickTuning()
{
    // Only the horizontal gap counts, so a ship straight above or below is near at any height.
    const float distance = OrvexEngine::Mathf::Abs(NullCheck(target)->get_transform()->get_position().x - RootPosition().x);
    const bool near = distance < farDistance;
    currentSpeed = near ? altSpeed : cruiseSpeed;
    currentRoamHeight = near ? roamRange : roamHeightMax;
    // Written in the far case alone; after a near contact backOffDistance keeps the value it had.
    if (!near)
        backOffDistance = farDistance;
}

System::Collections::IEnumerator* DriftChaserMotion::HandleContact()
{
    return Routine(RunHandleContact(this));
}

XELCOR_ITERATOR xelcor::Iterator DriftChaserMotion::RunHandleContact(DriftChaserMotion* self)
{
    // Both routines are stopped before the chase starts again, so a repeated contact does not
    // leave two chases turning and pushing the same body.
    StopRoutineByName(self, Names::kChaseRoutine);
    StopRoutineByName(self, Names::kVolleyRoutine);
    LogInfo(ChaserRootName(self) + ": contact");
    self->facingLeft = NullCheck(self->animationLink)->facingLeft;
    self->engaged = true;
    // A volley stopped halfway can no longer do this itself, so shooting is allowed again here.
    self->canShoot = true;
    // Sets currentSpeed, which the mover takes on the next line.
    self->PickTuning();
    NullCheck(self->mover)->speed = self->currentSpeed;
    LogInfo(ChaserRootName(self) + ": chasing at " + std::to_string(self->currentSpeed));
    StartRoutineByName(self, Names::kChaseRoutine);
    co_yield nullptr;
}

System::Collections::IEnumerator* DriftChaserMotion::Chase()
{
    return Routine(RunChase(this));
}

XELCOR_ITERATOR xelcor::Iterator DriftChaserMotion::RunChase(DriftChaserMotion* self)
{
    // The loop has no end of its own: the chase runs until it is stopped by name, as the next
    // contact does, or its object stops its coroutines.
    for (;;)
    {
        // Stored afresh each frame, before the aiming and the push that work from it.
        self->aimPoint = NullCheck(self->target)->get_transform()->get_position();
        self->UpdateAim();
        self->SelectFacing();
        // Covers a share of the remaining turn per frame, about a sixth at 60 frames a second with
        // turnSpeed 10, and all of it once a frame lasts 0.1 s. The raw angles are blended, so a
        // turn from 270 to 90 passes through 180.
        self->currentEuler = Vector3::Lerp(self->currentEuler, self->facingEuler, OrvexEngine::Time::get_deltaTime() * self->turnSpeed);
        self->get_transform()->set_eulerAngles(self->currentEuler);
        // Tested every frame, so canShoot has to be false while a volley runs, or the next frame
        // starts another.
        if (self->canShoot)
            StartRoutineByName(self, Names::kVolleyRoutine);
        self->SetSpeedByDistance();
        if (self->targetInFront)
            self->PushTowardsAim();
        co_yield nullptr;
    }
}

void DriftChaserMotion::PushTowardsAim()
{
    const float rootY = RootPosition().y;
    float push = verticalForce * OrvexEngine::Time::get_deltaTime();
    // With the aim point at height 10, a root above 12 is pushed down, one below 8 is pushed up,
    // and between 8 and 12 the method returns without a force.
    if (rootY > aimPoint.y + kChaserHeightTolerance)
        push = -push;
    else if (rootY >= aimPoint.y - kChaserHeightTolerance)
        return;
    NullCheck(NullCheck(root)->GetComponent<OrvexEngine::Rigidbody>())->AddForce(Vector3{0.0f, push, 0.0f});
}

System::Collections::IEnumerator* DriftChaserMotion::Volley()
{
    return Routine(RunVolley(this, kChaserLongPauseMin, kChaserLongPauseMax));
}

void DriftChaserMotion::FireVolleyShot()
{
    OrvexEngine::Transform* from = NullCheck(muzzle);
    // Each shot is a newly made object, not one taken from a pool, and copies the muzzle's
    // position and rotation at this moment.
    OrvexEngine::Object::Instantiate(NullCheck(projectilePrefab), from->get_position(), from->get_rotation());
    NullCheck(soundEffects)->PlayEffect09();
    LogInfo(ChaserRootName(this) + ": shot");
}
}
