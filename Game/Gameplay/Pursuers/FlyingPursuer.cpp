/*
 * Flies and fires for an engaged creature through coroutines that share this object's fields.
 * RunEngage copies the sensor's slot flags into chaseMode and strafeMode and starts the matching
 * loop beside the wander and fire loops. Each pass of a movement loop finds the target's side,
 * sets heading and gun mount, and eases the turn, while speed, direction and vertical force go to
 * components on the parent body. The fire loop reads targetAhead and the mount's pose, which the
 * movement loops keep up to date.
 */
#include "Game/Gameplay/Pursuers/FlyingPursuer.h"

#include "Game/FrontEnd/DirectionalMover.h"
#include "Game/FrontEnd/NamedRoutines.h"
#include "Game/GameScripts/GameAssembly.h"
#include "Game/Gameplay/CoroutineWaits.h"
#include "Game/Gameplay/GameLog.h"
#include "Game/Gameplay/GameNames.h"
#include "Game/Gameplay/Movers/HeightBandPush.h"
#include "Game/Gameplay/Movers/PatrolSteering.h"
#include "Game/Gameplay/Pursuers/EngagementSensor.h"
#include "Managed/EngineAPI/Components/Rigidbody.h"
#include "Managed/EngineAPI/GameObject.h"
#include "Managed/EngineAPI/Math/Random.h"
#include "Managed/EngineAPI/Time.h"
#include "Managed/EngineAPI/Transform.h"
#include "Platform/Xelcor/ClassBuilder.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"

XELCOR_DEFINE_CLASS(Game::FlyingPursuer, GameScripts::kGameAssemblyName, "", "FlyingPursuer", OrvexEngine::MonoBehaviour)
{
    using Game::FlyingPursuer;
    constexpr uint32_t kState = kFieldPublic | kFieldNotSerialized;
    c.Flags(kTypeAttributePublic);
    c.Field<&FlyingPursuer::body>("body", kState);
    c.Field<&FlyingPursuer::gunMount>("gunMount");
    c.Field<&FlyingPursuer::chaseSpeed>("chaseSpeed");
    c.Field<&FlyingPursuer::cruiseSpeed>("cruiseSpeed");
    c.Field<&FlyingPursuer::climbForce>("climbForce");
    c.Field<&FlyingPursuer::nearSpeed>("nearSpeed");
    c.Field<&FlyingPursuer::turnRate>("turnRate");
    c.Field<&FlyingPursuer::targetEuler>("targetEuler", kState);
    c.Field<&FlyingPursuer::targetOnLeft>("targetOnLeft", kState);
    c.Field<&FlyingPursuer::leftFacingEuler>("leftFacingEuler", kState);
    c.Field<&FlyingPursuer::rightFacingEuler>("rightFacingEuler", kState);
    c.Field<&FlyingPursuer::target>("target", kState);
    c.Field<&FlyingPursuer::wanderEnabled>("wanderEnabled");
    c.Field<&FlyingPursuer::turnBackDistance>("turnBackDistance");
    c.Field<&FlyingPursuer::farDistance>("farDistance");
    c.Field<&FlyingPursuer::nearDistance>("nearDistance");
    c.Field<&FlyingPursuer::chaseMode>("chaseMode", kState);
    c.Field<&FlyingPursuer::strafeMode>("strafeMode", kState);
    c.Field<&FlyingPursuer::currentEuler>("currentEuler", kState);
    c.Field<&FlyingPursuer::wanderAmplitude>("wanderAmplitude");
    c.Field<&FlyingPursuer::wanderOffset>("wanderOffset", kState);
    c.Field<&FlyingPursuer::targetAhead>("targetAhead", kState);
    c.Field<&FlyingPursuer::headingLeft>("headingLeft", kState);
    c.Field<&FlyingPursuer::headingRight>("headingRight", kState);
    c.Field<&FlyingPursuer::fireInterval>("fireInterval");
    c.Field<&FlyingPursuer::shotPrefab>("shotPrefab");
    c.Field<&FlyingPursuer::fireStarted>("fireStarted", kState);
    c.Constructor<&FlyingPursuer::_ctor>();
    c.Method<&FlyingPursuer::Start>("Start", kMethodPrivate);
    c.Method<&FlyingPursuer::Engage>(FlyingPursuer::kEngageRoutine);
    c.Method<&FlyingPursuer::Wander>(FlyingPursuer::kWanderRoutine);
    c.Method<&FlyingPursuer::Fire>(FlyingPursuer::kFireRoutine);
    c.Method<&FlyingPursuer::Chase>(FlyingPursuer::kChaseRoutine);
    c.Method<&FlyingPursuer::Strafe>(FlyingPursuer::kStrafeRoutine);
    c.Method<&FlyingPursuer::ReportName>(FlyingPursuer::kReportNameRoutine);
}

namespace Game
{
namespace
{
using OrvexEngine::Random;
using OrvexEngine::Vector3;
using xelcor::NullCheck;

constexpr float kGunMountOffset = 1.7f;
constexpr float kGunMountYaw = 90.0f;
constexpr float kSlowestChaseShare = 0.75f;
constexpr float kShortestShotPauseShare = 0.5f;
constexpr float kShortestWanderPause = 0.5f;
constexpr float kLongestWanderPause = 2.0f;
// The strafe's vertical push is this share of its speed.
constexpr float kStrafePushShare = 0.25f;

Vector3 PositionOf(OrvexEngine::GameObject* gameObject) { return NullCheck(gameObject)->get_transform()->get_position(); }
}

void FlyingPursuer::_ctor()
{
    climbForce = kDefaultClimbForce;
    wanderEnabled = true;
}

void FlyingPursuer::Start()
{
    // The pilot must have a parent: the mover, the rigidbody and the sensor are all looked up on
    // it.
    body = NullCheck(get_transform()->get_parent())->get_gameObject();
    PatrolSteering* patrol = NullCheck(GetComponent<PatrolSteering>());
    // The facing angles are copied once, so a later change to the patrol's angles does not reach
    // the pursuer.
    leftFacingEuler = patrol->leftAngle;
    rightFacingEuler = patrol->rightAngle;
    chaseMode = strafeMode = targetAhead = false;
    // About half the creatures back away when close, the others push in.
    if (Random::Range(1, 3) == 1)
        nearSpeed = -nearSpeed;
    // The drawn speed replaces the configured one for good: 20 becomes a value from 15 to 20.
    // Chase and strafe both use it, so creatures of one kind do not fly in step.
    chaseSpeed = Random::Range(kSlowestChaseShare * chaseSpeed, chaseSpeed);
    target = OrvexEngine::GameObject::FindGameObjectWithTag(System::String::FromUtf8(Names::kShipTag));
}

DirectionalMover* FlyingPursuer::Mover() { return NullCheck(NullCheck(body)->GetComponent<DirectionalMover>()); }

float FlyingPursuer::TargetDistance() { return Vector3::Distance(PositionOf(target), get_transform()->get_position()); }

// Expects the heading flags from the last FaceTarget. With the target at x 10 and the pilot and
// body at 14, the target is on the left, and ahead only if headingLeft is set. An equal x counts
// as left but never as ahead, and before any heading is chosen nothing is ahead.
void FlyingPursuer::UpdateFacing()
{
    const Vector3 targetAt = PositionOf(target);
    targetOnLeft = targetAt.x <= get_transform()->get_position().x;
    // The body's place decides what is ahead, the pilot's which side the target is on.
    const float bodyX = PositionOf(body).x;
    targetAhead = (headingLeft && bodyX > targetAt.x) || (headingRight && bodyX < targetAt.x);
}

// With nearDistance 10 and farDistance 30, a target 35 away gives chaseSpeed, 20 gives cruiseSpeed
// and 5 gives nearSpeed, which Start may have made negative. Exactly 10 or 30 still counts as
// cruising.
void FlyingPursuer::UpdateSpeed()
{
    const float distance = TargetDistance();
    float speed = cruiseSpeed;
    if (distance > farDistance)
        speed = chaseSpeed;
    else if (distance < nearDistance)
        speed = nearSpeed;
    Mover()->speed = speed;
}

// Works from targetOnLeft as it stands, so that must be set first. Afterwards exactly one heading
// flag is true.
void FlyingPursuer::FaceTarget()
{
    targetEuler = targetOnLeft ? leftFacingEuler : rightFacingEuler;
    headingLeft = targetOnLeft;
    headingRight = !targetOnLeft;
}

// Turns facing and flight together, unlike Steer, which may turn the facing alone.
void FlyingPursuer::ChooseHeading()
{
    FaceTarget();
    Mover()->direction = targetOnLeft ? Vector3::get_left() : Vector3::get_right();
}

// The force acts on the body's rigidbody, so the height compared is the body's and not the
// pilot's.
void FlyingPursuer::PushToTargetHeight(float force)
{
    PushTowardHeight(NullCheck(body)->GetComponent<OrvexEngine::Rigidbody>(), PositionOf(body).y, PositionOf(target).y, force);
}

// Moves a share of the remaining angle: with turnRate 5 and a frame of 0.02 the share is 10%, so
// 90 heading for 270 becomes 108. Each Euler component is blended as a plain number, so the turn
// runs between the two values and does not look for the shorter way round.
void FlyingPursuer::EaseTurn()
{
    currentEuler = Vector3::Lerp(currentEuler, targetEuler, OrvexEngine::Time::get_deltaTime() * turnRate);
    get_transform()->set_eulerAngles(currentEuler);
}

void FlyingPursuer::Steer()
{
    UpdateFacing();
    if (chaseMode)
    {
        // The facing follows the target at once; the flight turns only beyond the far distance.
        if (TargetDistance() > farDistance)
            Mover()->direction = targetOnLeft ? Vector3::get_left() : Vector3::get_right();
        // In a chase the heading flags therefore tell the facing, not the flight: a creature that
        // has just passed its target inside farDistance already faces back while its mover's
        // direction is unchanged. FaceTarget also has to come before EaseTurn, which turns toward
        // the angle it sets.
        FaceTarget();
        PushToTargetHeight(climbForce);
    }
    EaseTurn();
}

// Heading left gives a local x of -1.7 and a yaw of -90, otherwise 1.7 and 90. The position is
// local but the angle is set in world space, so the gun points straight to its side even while the
// pilot is still easing round. RunFire spawns shots with this pose.
void FlyingPursuer::PlaceGunMount()
{
    OrvexEngine::Transform* mount = NullCheck(gunMount)->get_transform();
    const float side = headingLeft ? -1.0f : 1.0f;
    mount->set_localPosition(Vector3{side * kGunMountOffset, 0.0f, 0.0f});
    mount->set_eulerAngles(Vector3{0.0f, side * kGunMountYaw, 0.0f});
}

System::Collections::IEnumerator* FlyingPursuer::Engage() { return Routine(RunEngage(this)); }
System::Collections::IEnumerator* FlyingPursuer::Wander() { return Routine(RunWander(this)); }
System::Collections::IEnumerator* FlyingPursuer::Fire() { return Routine(RunFire(this)); }
System::Collections::IEnumerator* FlyingPursuer::Chase() { return Routine(RunChase(this)); }
System::Collections::IEnumerator* FlyingPursuer::Strafe() { return Routine(RunStrafe(this)); }
System::Collections::IEnumerator* FlyingPursuer::ReportName() { return Routine(RunReportName(this)); }

XELCOR_ITERATOR xelcor::Iterator FlyingPursuer::RunEngage(FlyingPursuer* self)
{
    StartRoutineByName(self, kWanderRoutine);
    // One firing loop at most, however often the target comes back.
    if (self->fireStarted)
        StopRoutineByName(self, kFireRoutine);
    StartRoutineByName(self, kFireRoutine);
    // Seeds the side from the patrol's direction of travel, which RunStrafe uses for its first
    // heading.
    self->targetOnLeft = NullCheck(self->GetComponent<PatrolSteering>())->movingLeft;
    EngagementSensor* sensor = NullCheck(NullCheck(self->body)->GetComponent<EngagementSensor>());
    self->chaseMode = sensor->chaseSlot;
    self->strafeMode = sensor->strafeSlot;
    // Without a slot the creature gets no movement loop here, only a log entry, though wander and
    // fire have been started. ClaimSlot sets at most one flag, so the three branches cover what it
    // can grant.
    if (!self->chaseMode && !self->strafeMode)
        StartRoutineByName(self, kReportNameRoutine);
    else if (self->chaseMode && !self->strafeMode)
        StartRoutineByName(self, kChaseRoutine);
    else if (self->strafeMode && !self->chaseMode)
        StartRoutineByName(self, kStrafeRoutine);
    co_yield nullptr;
}

XELCOR_ITERATOR xelcor::Iterator FlyingPursuer::RunWander(FlyingPursuer* self)
{
    // The flag is tested only between pauses, so after it is cleared the current pause, up to 2
    // seconds, still runs out.
    while (self->wanderEnabled)
    {
        const float pause = Random::Range(kShortestWanderPause, kLongestWanderPause);
        self->wanderOffset = Random::Range(-self->wanderAmplitude, self->wanderAmplitude);
        co_yield Waits::Seconds(pause);
    }
}

XELCOR_ITERATOR xelcor::Iterator FlyingPursuer::RunFire(FlyingPursuer* self)
{
    self->fireStarted = true;
    // Drawn once per start of the loop, so the shots keep an even rhythm: a fireInterval of 2
    // gives one fixed pause between 1 and 2 seconds. targetAhead is tested again only after each
    // pause.
    const float pause = Random::Range(kShortestShotPauseShare * self->fireInterval, self->fireInterval);
    while (self->targetAhead)
    {
        OrvexEngine::Transform* mount = NullCheck(self->gunMount)->get_transform();
        OrvexEngine::Object::Instantiate(self->shotPrefab, mount->get_position(), mount->get_rotation());
        co_yield Waits::Seconds(pause);
    }
}

XELCOR_ITERATOR xelcor::Iterator FlyingPursuer::RunChase(FlyingPursuer* self)
{
    self->Mover()->speed = self->cruiseSpeed;
    while (self->chaseMode)
    {
        // EaseTurn blends from currentEuler, so the real angle is read back first, and a turn made
        // by the patrol in the meantime is picked up without a jump.
        self->currentEuler = self->get_transform()->get_eulerAngles();
        self->UpdateFacing();
        self->UpdateSpeed();
        self->Steer();
        // Comes after Steer, which settles the heading that the mount's side depends on.
        self->PlaceGunMount();
        co_yield nullptr;
    }
}

XELCOR_ITERATOR xelcor::Iterator FlyingPursuer::RunStrafe(FlyingPursuer* self)
{
    self->Mover()->speed = self->chaseSpeed;
    // UpdateFacing has not yet run in this routine, so the creature starts along the side seeded
    // by RunEngage.
    self->ChooseHeading();
    while (self->strafeMode)
    {
        self->UpdateFacing();
        self->PlaceGunMount();
        self->currentEuler = self->get_transform()->get_eulerAngles();
        // It keeps its heading while close: it flies past and turns back once far enough.
        if (self->TargetDistance() >= self->turnBackDistance)
            self->ChooseHeading();
        // Once the target is behind, the vertical push stops and the creature flies on at its
        // height until it turns back. A chaseSpeed of 16 gives a push of 4.
        if (self->targetAhead)
            self->PushToTargetHeight(self->chaseSpeed * kStrafePushShare);
        self->EaseTurn();
        co_yield nullptr;
    }
}

XELCOR_ITERATOR xelcor::Iterator FlyingPursuer::RunReportName(FlyingPursuer* self)
{
    LogInfo(System::String::ToUtf8(self->get_gameObject()->get_name()) + kNoSlotLog);
    co_yield nullptr;
}
}
