#pragma once

// The patrol shooter's motion: when the ship touches the creature's trigger it turns to the
// ship, pauses, then roams between random way points in legs, firing a volley whenever the ship
// is in front of it and inside the trigger, and re-aims at the ship after a few legs. A player
// shot passing close makes it dodge up or down, more often the higher the difficulty.
//
// The body whose Euler angles give the facing is the script's own object, the creature's
// visual child: the root carries the mover, which moves it in its own space.

#include <cstdint>

#include "Game/Gameplay/CoroutineWaits.h"
#include "Game/Gameplay/Creatures/CreatureMotionBase.h"
#include "Managed/EngineAPI/Math/Random.h"
#include "Platform/Xelcor/ClassLibrary/System/Collections/IteratorEnumerator.h"

namespace OrvexEngine
{
struct Rigidbody2D;
}

namespace Game
{
struct DirectionalMover;
struct FloatSetting;
struct GameDataManager;
struct TurningAnimation;

struct PatrolShooterMotion : CreatureMotionBase
{
    float cruiseSpeed;
    float altSpeed;
    float nearSpeed;
    float verticalForce;
    float backOffSpeed;
    float currentSpeed;
    float shotInterval;
    float linkedValue;
    float roamHeightMax;
    float roamRange;
    float currentRoamHeight;
    float farDistance;
    float backOffDistance;
    bool aiming;
    float wayPointDistance;
    bool roaming;
    OrvexEngine::Vector3 wayPoint;
    OrvexEngine::Vector3 aimPoint;
    int32_t legsLeft;
    int32_t shotCount;
    float dodgeImpulse;
    FloatSetting* linked;
    TurningAnimation* animationLink;
    DirectionalMover* mover;
    OrvexEngine::Rigidbody2D* body;
    OrvexEngine::Transform* muzzle;
    float difficulty;
    GameDataManager* gameData;

    XELCOR_MANAGED_CLASS();

    void _ctor();
    void Start();
    void Configure();
    void ResetState();
    System::Collections::IEnumerator* HandleContact();
    System::Collections::IEnumerator* Pause();
    System::Collections::IEnumerator* Roam();
    System::Collections::IEnumerator* Volley();
    void SampleTurn();
    void ApplyFacing();
    void UpdateAim();
    void CheckTargetInFront();
    void ReactToThreat(OrvexEngine::Vector3 point);

    // The shared steps of the kinds built on this one.
    OrvexEngine::Vector3 RootPosition();
    // The walker's direction and the facing's Euler angles for `facingLeft`; the turn counts as
    // done once the last sampled angles are within 2 degrees of them.
    void SelectFacing();
    // Aims at the ship and takes the contact's speed and facing; the start of every re-aim.
    void AimAtTarget();
    // The walker's speed for the distance left to the way point.
    void SetSpeedByDistance();
    // 0 with the likelihood that grows with the difficulty: 1 in (base - trunc(difficulty / 1.5)),
    // and always from there on.
    int32_t ThreatDraw(int32_t base);
    // One shot of a volley: from the shot pool at the muzzle, with the creature-shot sound.
    void FireVolleyShot();
    // At most one shot when the ship is in front and in range; a volley of one shot (or of two
    // when it fired none) ends with the short pause, one that reached its count with the long
    // pause, its factor drawn in [longPauseMin, longPauseMax]. Then the next volley may start.
    template <typename Motion>
    XELCOR_ITERATOR static xelcor::Iterator RunVolley(Motion* self, float longPauseMin, float longPauseMax);

private:
    XELCOR_ITERATOR static xelcor::Iterator RunHandleContact(PatrolShooterMotion* self);
    XELCOR_ITERATOR static xelcor::Iterator RunPause(PatrolShooterMotion* self);
    XELCOR_ITERATOR static xelcor::Iterator RunRoam(PatrolShooterMotion* self);
};

template <typename Motion>
XELCOR_ITERATOR xelcor::Iterator PatrolShooterMotion::RunVolley(Motion* self, float longPauseMin, float longPauseMax)
{
    constexpr float kAimSeconds = 0.125f;
    // One or two shots.
    constexpr int32_t kFewestShots = 1;
    constexpr int32_t kPastMostShots = 3;
    self->canShoot = false;
    co_yield Waits::Seconds(kAimSeconds);
    const int32_t volley = OrvexEngine::Random::Range(kFewestShots, kPastMostShots);
    self->shotCount = 0;
    if (self->targetInFront && self->targetInRange)
    {
        self->FireVolleyShot();
        self->shotCount += 1;
    }
    if (self->shotCount < volley)
    {
        co_yield Waits::Seconds(self->shotInterval);
    }
    else
    {
        self->shotCount = 0;
        co_yield Waits::Seconds(self->shotInterval * OrvexEngine::Random::Range(longPauseMin, longPauseMax));
    }
    self->canShoot = true;
}
}
