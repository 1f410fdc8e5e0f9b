/*
 * Drives the creature as a cycle of coroutines that start each other by name. HandleContact aims
 * at the target and starts Pause; Pause waits, draws a number of legs and starts Roam; each Roam
 * flies one leg, then starts the next or goes back to HandleContact. Volleys run beside this
 * whenever canShoot allows. The steps share aimPoint, from which UpdateAim derives the facing and
 * the horizontal distance, so it must be set first. A threat can break into the pause with a dodge
 * and a new leg.
 */
#include "Game/Gameplay/Creatures/PatrolShooterMotion.h"

#include "Game/FrontEnd/DirectionalMover.h"
#include "Game/FrontEnd/GameDataManager.h"
#include "Game/FrontEnd/NamedRoutines.h"
#include "Game/FrontEnd/SoundEffectsPlayer.h"
#include "Game/GameScripts/GameAssembly.h"
#include "Game/Gameplay/Creatures/CreatureDifficulty.h"
#include "Game/Gameplay/Creatures/TurningAnimation.h"
#include "Game/Gameplay/GameNames.h"
#include "Game/Gameplay/GamePools.h"
#include "Game/Gameplay/Lifetime/FloatSetting.h"
#include "Game/Gameplay/TruncatedInt.h"
#include "Managed/EngineAPI/Components/Rigidbody2D.h"
#include "Managed/EngineAPI/Math/Mathf.h"
#include "Managed/EngineAPI/Math/Vector2.h"
#include "Managed/EngineAPI/Transform.h"
#include "Platform/Xelcor/ClassBuilder.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"
#include "Platform/Xelcor/SemanticChecks.h"

XELCOR_DEFINE_CLASS(Game::PatrolShooterMotion, GameScripts::kGameAssemblyName, "", "PatrolShooterMotion", Game::CreatureMotionBase)
{
    using Game::PatrolShooterMotion;
    c.Flags(kTypeAttributePublic);
    c.Field<&PatrolShooterMotion::cruiseSpeed>("cruiseSpeed");
    c.Field<&PatrolShooterMotion::altSpeed>("altSpeed");
    c.Field<&PatrolShooterMotion::nearSpeed>("nearSpeed");
    c.Field<&PatrolShooterMotion::verticalForce>("verticalForce");
    c.Field<&PatrolShooterMotion::backOffSpeed>("backOffSpeed");
    c.Field<&PatrolShooterMotion::currentSpeed>("currentSpeed");
    c.Field<&PatrolShooterMotion::shotInterval>("shotInterval");
    c.Field<&PatrolShooterMotion::linkedValue>("linkedValue");
    c.Field<&PatrolShooterMotion::roamHeightMax>("roamHeightMax");
    c.Field<&PatrolShooterMotion::roamRange>("roamRange");
    c.Field<&PatrolShooterMotion::currentRoamHeight>("currentRoamHeight");
    c.Field<&PatrolShooterMotion::farDistance>("farDistance");
    c.Field<&PatrolShooterMotion::backOffDistance>("backOffDistance");
    c.Field<&PatrolShooterMotion::aiming>("aiming");
    c.Field<&PatrolShooterMotion::wayPointDistance>("wayPointDistance");
    c.Field<&PatrolShooterMotion::roaming>("roaming");
    c.Field<&PatrolShooterMotion::wayPoint>("wayPoint");
    c.Field<&PatrolShooterMotion::aimPoint>("aimPoint");
    c.Field<&PatrolShooterMotion::legsLeft>("legsLeft");
    c.Field<&PatrolShooterMotion::shotCount>("shotCount");
    c.Field<&PatrolShooterMotion::dodgeImpulse>("dodgeImpulse");
    c.Field<&PatrolShooterMotion::linked>("linked");
    c.Field<&PatrolShooterMotion::animationLink>("animationLink");
    c.Field<&PatrolShooterMotion::mover>("mover");
    c.Field<&PatrolShooterMotion::body>("body");
    c.Field<&PatrolShooterMotion::muzzle>("muzzle");
    c.Field<&PatrolShooterMotion::difficulty>("difficulty");
    c.Field<&PatrolShooterMotion::gameData>("gameData");
    c.Constructor<&PatrolShooterMotion::_ctor>();
    c.Method<&PatrolShooterMotion::Start>("Start", kMethodFamily);
    c.Virtual<&PatrolShooterMotion::Configure>("Configure");
    c.Virtual<&PatrolShooterMotion::ResetState>("ResetState");
    c.Virtual<&PatrolShooterMotion::HandleContact>("HandleContact");
    c.Method<&PatrolShooterMotion::Pause>("Pause");
    c.Method<&PatrolShooterMotion::Roam>("Roam");
    c.Method<&PatrolShooterMotion::Volley>("Volley");
    c.Method<&PatrolShooterMotion::SampleTurn>("SampleTurn");
    c.Method<&PatrolShooterMotion::ApplyFacing>("ApplyFacing");
    c.Method<&PatrolShooterMotion::UpdateAim>("UpdateAim");
    c.Method<&PatrolShooterMotion::CheckTargetInFront>("CheckTargetInFront");
    c.Virtual<&PatrolShooterMotion::ReactToThreat>("ReactToThreat");
}

namespace Game
{
namespace
{
using OrvexEngine::GameObject;
using OrvexEngine::Random;
using OrvexEngine::Vector3;
using System::String;
using xelcor::NullCheck;

constexpr float kTurnMargin = 5.0f;
// In degrees of yaw: 178 or more counts as turned left, 2 or less as turned right.
constexpr float kFacingMargin = 2.0f;
// Replaces the constructor's or the prefab's shot interval at each ResetState.
constexpr float kResetShotInterval = 0.75f;
constexpr float kShortestPause = 0.5f;
// Both bounds are in seconds; each pause draws its length between them.
constexpr float kLongestPause = 4.0f;
// Legs before a re-aim: one to three; frames of facing before a leg: two to five.
constexpr int32_t kFewestLegs = 1;
// The integer Random::Range leaves out its upper bound, so each such "past" value is one above the
// largest draw: 4 gives 1, 2 or 3.
constexpr int32_t kPastMostLegs = 4;
constexpr int32_t kFewestFacingFrames = 2;
constexpr int32_t kPastMostFacingFrames = 6;
// The way point's height, a whole number from 5 to 29, and its reach to either side.
constexpr int32_t kLowestWayPoint = 5;
constexpr int32_t kPastHighestWayPoint = 30;
// Measured from where the root is when the leg begins, unlike the height, which is a world
// coordinate.
constexpr float kWayPointReach = 60.0f;
// Compared with the horizontal distance only.
constexpr float kArrivalDistance = 1.0f;
// Half the width of the band around the way point's height in which no vertical force is applied.
constexpr float kHeightTolerance = 2.0f;
constexpr float kLongPauseMin = 1.5f;
constexpr float kLongPauseMax = 3.0f;
constexpr int32_t kDodgeDrawBase = 7;
constexpr float kDodgeImpulse = 1000.0f;
constexpr float kDodgeReach = 10.0f;
// Each full 1.5 of difficulty takes one value out of the threat draw.
constexpr float kDifficultyPerDrawStep = 1.5f;
}

// These are only starting values: the fields are saved with the prefab, and what is saved there
// replaces them. nearSpeed has no value here, so it is 0 unless the prefab gives one.
void PatrolShooterMotion::_ctor()
{
    CreatureMotionBase::_ctor();
    cruiseSpeed = 200.0f;
    altSpeed = 100.0f;
    verticalForce = 100.0f;
    backOffSpeed = 200.0f;
    shotInterval = 1.0f;
    roamHeightMax = 30.0f;
    roamRange = 10.0f;
    farDistance = 20.0f;
    backOffDistance = 5.0f;
}

void PatrolShooterMotion::Start()
{
    gameData = FindGameData();
    root = NullCheck(get_transform()->get_parent())->get_gameObject();
    GameObject* soundObject = GameObject::FindGameObjectWithTag(String::FromUtf8(Names::kSoundObject));
    soundEffects = NullCheck(soundObject)->GetComponent<SoundEffectsPlayer>();
    xelcor::CallVirtual<&CreatureMotionBase::Configure>(static_cast<CreatureMotionBase*>(this));
    currentSpeed = nearSpeed;
    currentRoamHeight = roamRange;
    // A side is a turn about the vertical axis: yaw 180 for left, yaw 0 for right.
    leftFacingEuler = Vector3{0.0f, 180.0f, 0.0f};
    rightFacingEuler = Vector3{};
    // The creature kinds read the difficulty the other way round from the spawner.
    difficulty = ShooterDifficultyOf(gameData);
}

// The random offsets make creatures of one prefab differ: a cruise speed of 200 becomes 195 to
// 210. They are added to the present values, so a second call would shift the result again.
void PatrolShooterMotion::Configure()
{
    verticalForce += Random::Range(-5.0f, 10.0f);
    cruiseSpeed += Random::Range(-5.0f, 10.0f);
    roaming = false;
    engaged = false;
    // Makes the next AimAtTarget take its side from the animation once.
    facingFromAnimation = true;
    targetInFront = false;
    aiming = false;
}

void PatrolShooterMotion::ResetState()
{
    linkedValue = NullCheck(linked)->value;
    shotInterval = kResetShotInterval;
}

Vector3 PatrolShooterMotion::RootPosition()
{
    return NullCheck(root)->get_transform()->get_position();
}

void PatrolShooterMotion::SampleTurn()
{
    // Kept for SelectFacing, which compares this stored yaw and does not ask the transform again.
    currentEuler = get_transform()->get_eulerAngles();
    if (currentEuler.y >= facingEuler.y - kTurnMargin)
    {
        turnedLeft = true;
        turnedRight = false;
    }
    if (currentEuler.y <= facingEuler.y + kTurnMargin)
    {
        turnedLeft = false;
        turnedRight = true;
    }
}

// Sets the mover's direction and the wanted angles from facingLeft. The turned flags change only
// if the stored yaw is already within the margin of that side; otherwise they keep their earlier
// values.
void PatrolShooterMotion::SelectFacing()
{
    NullCheck(mover)->direction = facingLeft ? Vector3::get_left() : Vector3::get_right();
    if (facingLeft)
    {
        facingEuler = leftFacingEuler;
        if (currentEuler.y >= leftFacingEuler.y - kFacingMargin)
        {
            turnedLeft = true;
            turnedRight = false;
        }
    }
    else
    {
        facingEuler = rightFacingEuler;
        if (currentEuler.y <= rightFacingEuler.y + kFacingMargin)
        {
            turnedLeft = false;
            turnedRight = true;
        }
    }
}

void PatrolShooterMotion::ApplyFacing()
{
    // Must come first, as it chooses the facingEuler applied next. The sprite takes the new side
    // in one step, without a gradual turn.
    SelectFacing();
    get_transform()->set_eulerAngles(facingEuler);
}

void PatrolShooterMotion::CheckTargetInFront()
{
    const float rootX = RootPosition().x;
    const float targetX = NullCheck(target)->get_transform()->get_position().x;
    // Turned left with the root at x 10, a target at x 4 is in front and one at x 15 is not. With
    // equal x it is never in front.
    targetInFront = (turnedLeft && rootX > targetX) || (turnedRight && rootX < targetX);
}

// With the root at x 12 and the aim point at x 5, the creature faces left at distance 7. Equal x
// also gives left. Height plays no part in the distance.
void PatrolShooterMotion::UpdateAim()
{
    const float rootX = RootPosition().x;
    facingLeft = !(aimPoint.x > rootX);
    CheckTargetInFront();
    wayPointDistance = OrvexEngine::Mathf::Abs(aimPoint.x - rootX);
}

void PatrolShooterMotion::AimAtTarget()
{
    aimPoint = NullCheck(target)->get_transform()->get_position();
    SampleTurn();
    engaged = true;
    // Only the first aim after Configure goes in here; later ones keep the facing that UpdateAim
    // last chose.
    if (facingFromAnimation)
    {
        facingLeft = NullCheck(animationLink)->facingLeft;
        facingFromAnimation = false;
    }
    currentSpeed = cruiseSpeed;
    NullCheck(mover)->speed = cruiseSpeed;
}

void PatrolShooterMotion::SetSpeedByDistance()
{
    float speed = nearSpeed;
    if (wayPointDistance > kArrivalDistance)
        speed = cruiseSpeed;
    else if (wayPointDistance < backOffDistance)
        speed = -backOffSpeed;
    NullCheck(mover)->speed = speed;
}

// Callers act on a draw of 0. With base 7, difficulty 5 gives 5 / 1.5 = 3.33, cut to 3, so the
// draw is 0 to 3 and one in four is 0.
int32_t PatrolShooterMotion::ThreatDraw(int32_t base)
{
    return Random::Range(0, base - TruncateToInt32(difficulty / kDifficultyPerDrawStep));
}

void PatrolShooterMotion::FireVolleyShot()
{
    OrvexEngine::Transform* from = NullCheck(muzzle);
    PoolNamed(Names::kShotPool)->Spawn(projectilePrefab, from->get_position(), from->get_rotation());
    NullCheck(soundEffects)->PlayEffect09();
}

System::Collections::IEnumerator* PatrolShooterMotion::HandleContact()
{
    return Routine(RunHandleContact(this));
}

XELCOR_ITERATOR xelcor::Iterator PatrolShooterMotion::RunHandleContact(PatrolShooterMotion* self)
{
    // Runs on a contact and again after the last leg, so whatever is left of the earlier round is
    // stopped first; otherwise two rounds would steer the same body.
    for (const char* routine : {Names::kVolleyRoutine, Names::kPauseRoutine, Names::kRoamRoutine})
        StopRoutineByName(self, routine);
    // Roam starts volleys only while this is set.
    self->canShoot = true;
    // Sets aimPoint to the target's position, which UpdateAim below needs for the facing and the
    // distance.
    self->AimAtTarget();
    self->currentRoamHeight = self->roamHeightMax;
    self->UpdateAim();
    self->aiming = true;
    // Pause goes on as a coroutine of its own, so this one can end after a frame.
    StartRoutineByName(self, Names::kPauseRoutine);
    co_yield nullptr;
}

System::Collections::IEnumerator* PatrolShooterMotion::Pause()
{
    return Routine(RunPause(this));
}

XELCOR_ITERATOR xelcor::Iterator PatrolShooterMotion::RunPause(PatrolShooterMotion* self)
{
    co_yield Waits::Seconds(Random::Range(kShortestPause, kLongestPause));
    self->aiming = false;
    // Drawn once per round; each Roam then uses up one leg.
    self->legsLeft = Random::Range(kFewestLegs, kPastMostLegs);
    // Stopping itself by name does not cut off the step now running, so Roam is still started
    // below.
    StopRoutineByName(self, Names::kPauseRoutine);
    StartRoutineByName(self, Names::kRoamRoutine);
}

System::Collections::IEnumerator* PatrolShooterMotion::Roam()
{
    return Routine(RunRoam(this));
}

XELCOR_ITERATOR xelcor::Iterator PatrolShooterMotion::RunRoam(PatrolShooterMotion* self)
{
    const int32_t facingFrames = Random::Range(kFewestFacingFrames, kPastMostFacingFrames);
    // Holds the facing for a few frames before the leg's way point is chosen.
    for (int32_t frame = 0; frame < facingFrames; ++frame)
    {
        self->ApplyFacing();
        co_yield nullptr;
    }
    self->roaming = true;
    NullCheck(self->mover)->speed = self->cruiseSpeed;
    const float height = float(Random::Range(kLowestWayPoint, kPastHighestWayPoint));
    const Vector3 from = self->RootPosition();
    // From a root at x 100 the way point lies between x 40 and 160. Depth is kept, so the creature
    // stays in its plane.
    self->wayPoint = Vector3{from.x + Random::Range(-kWayPointReach, kWayPointReach), height, from.z};
    while (self->roaming)
    {
        // The order within a frame counts: UpdateAim reads aimPoint, and ApplyFacing and
        // SetSpeedByDistance then use the side and the distance it found.
        self->aimPoint = self->wayPoint;
        self->UpdateAim();
        self->ApplyFacing();
        // Firing depends on this flag alone, not on whether the target is in front.
        if (self->canShoot)
            StartRoutineByName(self, Names::kVolleyRoutine);
        self->SetSpeedByDistance();
        if (self->targetInFront)
        {
            const float rootY = self->RootPosition().y;
            // With the way point at height 20, a root above 22 is pushed down and one below 18 up.
            // In between no force acts, which keeps the body from being pushed to and fro about
            // the exact height.
            if (rootY > self->aimPoint.y + kHeightTolerance)
                NullCheck(self->body)->AddForce(OrvexEngine::Vector2{0.0f, -self->cruiseSpeed});
            else if (rootY < self->aimPoint.y - kHeightTolerance)
                NullCheck(self->body)->AddForce(OrvexEngine::Vector2{0.0f, self->cruiseSpeed});
        }
        // Uses the distance found earlier in this frame. Height is not tested, so a leg can end
        // above or below its way point.
        if (self->wayPointDistance < kArrivalDistance)
            self->roaming = false;
        co_yield nullptr;
    }
    NullCheck(self->mover)->speed = 0.0f;
    self->legsLeft -= 1;
    // With 2 legs drawn, the first leaves 1 and starts another Roam; the second leaves 0 and goes
    // back to HandleContact for a fresh aim.
    StartRoutineByName(self, self->legsLeft == 0 ? Names::kHandleContactRoutine : Names::kRoamRoutine);
}

System::Collections::IEnumerator* PatrolShooterMotion::Volley()
{
    // The two values bound this kind's long pause, 1.5 to 3.
    return Routine(RunVolley(this, kLongPauseMin, kLongPauseMax));
}

void PatrolShooterMotion::ReactToThreat(Vector3 point)
{
    // The target test comes first, so no number is drawn while the target is not in front.
    if (!targetInFront || ThreatDraw(kDodgeDrawBase) > 0)
        return;
    const float rootY = RootPosition().y;
    // Pushes away from the threat: a root at 12 and a threat at 8 give an upward impulse. At equal
    // heights the push is downward.
    dodgeImpulse = rootY > point.y ? kDodgeImpulse : -kDodgeImpulse;
    // Beyond this height difference there is no push, but the pause is still broken off and a new
    // leg begun.
    if (OrvexEngine::Mathf::Abs(rootY - point.y) < kDodgeReach)
        NullCheck(body)->AddForce(OrvexEngine::Vector2{0.0f, dodgeImpulse}, OrvexEngine::ForceMode2D::Impulse);
    // A pause left waiting would start a Roam of its own later.
    StopRoutineByName(this, Names::kPauseRoutine);
    StartRoutineByName(this, Names::kRoamRoutine);
}
}
