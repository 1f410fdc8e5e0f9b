/*
 * Flies one pooled player shot from launch to its return to the pool. Awake reads the upgrade
 * flags, Launch stamps the time and the hit count of one flight, and Update then moves the shot,
 * ends it on time and lets Steer bend its direction. A timeout and a final collision both end in
 * ReturnToPool, and ResetShot clears what one flight would leave for the next. `power` has to be
 * set before Launch, which derives the hits and the trail width from it.
 */
#include "Game/Gameplay/Ship/PlayerProjectile.h"

#include "Game/FrontEnd/GameDataManager.h"
#include "Game/FrontEnd/RequiredGameData.h"
#include "Game/GameScripts/GameAssembly.h"
#include "Game/Gameplay/GameNames.h"
#include "Game/Gameplay/GamePools.h"
#include "Game/Gameplay/Ship/ProjectileTrail.h"
#include "Managed/EngineAPI/Components/Collider2D.h"
#include "Managed/EngineAPI/Components/Rigidbody2D.h"
#include "Managed/EngineAPI/Time.h"
#include "Managed/EngineAPI/Transform.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"

XELCOR_DEFINE_CLASS(Game::PlayerProjectile, GameScripts::kGameAssemblyName, "", "PlayerProjectile", OrvexEngine::MonoBehaviour)
{
    using Game::PlayerProjectile;
    constexpr uint32_t kState = kFieldPublic | kFieldNotSerialized;
    c.Flags(kTypeAttributePublic);
    c.Field<&PlayerProjectile::body>("body", kState);
    c.Field<&PlayerProjectile::lifetime>("lifetime", kState);
    c.Field<&PlayerProjectile::direction>("direction", kState);
    c.Field<&PlayerProjectile::power>("power", kState);
    c.Field<&PlayerProjectile::hitsLeft>("hitsLeft", kState);
    c.Field<&PlayerProjectile::trail>("trail", kState);
    c.Field<&PlayerProjectile::homing>("homing", kState);
    c.Field<&PlayerProjectile::powered>("powered", kState);
    c.Field<&PlayerProjectile::homingArmed>("homingArmed", kState);
    c.Field<&PlayerProjectile::homingLocked>("homingLocked", kState);
    c.Field<&PlayerProjectile::launchTime>("launchTime", kState);
    c.Field<&PlayerProjectile::target>("target", kState);
    c.Field<&PlayerProjectile::homingMarker>("homingMarker");
    c.Field<&PlayerProjectile::speed>("speed", kState);
    c.Field<&PlayerProjectile::baseSpeed>("baseSpeed");
    c.Field<&PlayerProjectile::baseLifetime>("baseLifetime");
    c.Field<&PlayerProjectile::trailTime>("trailTime", kState);
    c.Field<&PlayerProjectile::gameData>("gameData", kState);
    c.Constructor<&PlayerProjectile::_ctor>();
    c.Method<&PlayerProjectile::Awake>("Awake");
    c.Method<&PlayerProjectile::Update>("Update");
    c.Method<&PlayerProjectile::OnTriggerEnter2D>("OnTriggerEnter2D");
    c.Method<&PlayerProjectile::Launch>("Launch");
    c.Method<&PlayerProjectile::ReturnToPool>("ReturnToPool");
    c.Method<&PlayerProjectile::ResetShot>("ResetShot");
    c.Method<&PlayerProjectile::OnReturnedToPool>("OnReturnedToPool");
}

namespace Game
{
namespace
{
using OrvexEngine::Time;
using OrvexEngine::Transform;
using OrvexEngine::Vector3;

constexpr float kLongShotLifetime = 0.75f;
constexpr float kPoweredTrailTime = 0.075f;
constexpr float kPlainTrailTime = 0.04f;
constexpr float kTrailWidthPerPower = 1.0f / 5.0f;
constexpr float kTrailBaseWidth = 0.25f;
// Added to the direction toward the target's quadrant; after normalisation the shot turns
// there within a frame.
constexpr float kHomingPull = 100.0f;

// Compares a single axis and answers with the pull's sign, or 0 when both are level, so an axis
// already lined up gets no push.
float PullToward(float target, float own)
{
    if (target > own)
        return kHomingPull;
    if (target < own)
        return -kHomingPull;
    return 0.0f;
}
}

void PlayerProjectile::_ctor()
{
    baseSpeed = 4.0f;
    baseLifetime = 0.3f;
}

float PlayerProjectile::FlagLifetime() const
{
    // Needs gameData, so Awake calls this only after the lookup.
    return xelcor::NullCheck(gameData)->longShots ? kLongShotLifetime : baseLifetime;
}

void PlayerProjectile::Awake()
{
    lifetime = baseLifetime;
    speed = baseSpeed;
    xelcor::NullCheck(homingMarker)->SetActive(false);
    trail = GetComponent<ProjectileTrail>();
    body = GetComponent<OrvexEngine::Rigidbody2D>();
    gameData = xelcor::NullCheck(FindGameData());
    if (gameData->homingShots)
    {
        homing = true;
        homingMarker->SetActive(true);
    }
    powered = gameData->poweredShots || gameData->difficultyFlag;
    trailTime = powered ? kPoweredTrailTime : kPlainTrailTime;
    lifetime = FlagLifetime();
    if (OrvexEngine::Object::op_Implicit(trail))
        trail->time = trailTime;
}

void PlayerProjectile::Launch()
{
    launchTime = Time::get_timeSinceLevelLoad();
    hitsLeft = powered ? power : 1;
    if (!OrvexEngine::Object::op_Implicit(trail))
        return;
    // Has to precede Attach, which copies the width to the renderer; power 5 gives 5 / 5 + 0.25 =
    // 1.25.
    trail->width = static_cast<float>(power) * kTrailWidthPerPower + kTrailBaseWidth;
    trail->Attach();
}

void PlayerProjectile::Update()
{
    Transform* transform = get_transform();
    // Normalising first keeps the length of the direction out of the pace. The step is per frame,
    // not scaled by the frame time, and the left vector is added on top: speed 4 and direction (0,
    // 2, 0) move the shot by (-1, 4, 0).
    transform->Translate(Vector3::op_Addition(Vector3::get_left(), Vector3::op_Multiply(Vector3::Normalize(direction), speed)));
    if (Time::get_timeSinceLevelLoad() >= launchTime + lifetime)
        ReturnToPool();
    if (homing && homingArmed && homingLocked)
        Steer();
}

void PlayerProjectile::Steer()
{
    speed = baseSpeed;
    // A target is lost when it is gone or merely inactive, as a pooled object can be; the shot
    // then keeps its last direction and shows the marker again.
    if (!OrvexEngine::Object::op_Implicit(target) || !target->get_gameObject()->get_activeInHierarchy())
    {
        homingArmed = false;
        homingLocked = false;
        xelcor::NullCheck(homingMarker)->SetActive(true);
        return;
    }
    const Vector3 goal = target->get_position();
    const Vector3 own = get_transform()->get_position();
    // From direction (1, 0) with the target up and to the right, one call gives (101, 100), which
    // the next Update normalises to about (0.71, 0.70).
    direction.y += PullToward(goal.y, own.y);
    direction.x += PullToward(goal.x, own.x);
}

void PlayerProjectile::OnTriggerEnter2D(OrvexEngine::Collider2D* other)
{
    OrvexEngine::GameObject* hit = xelcor::NullCheck(other)->get_gameObject();
    const int32_t layer = hit->get_layer();
    const bool stopsPoweredShots = layer == Names::kCreatureLayer || layer == Names::kSolidLayer;
    if (powered && stopsPoweredShots)
    {
        // With power 3 the third contact returns the shot. The test for exactly zero keeps a later
        // contact, which takes the count below zero, from returning it again.
        if (--hitsLeft == 0)
            ReturnToPool();
        return;
    }
    if (!powered && (layer == Names::kSolidLayer || other->CompareTag(System::String::FromUtf8(Names::kSceneryTag))))
        ReturnToPool();
}

void PlayerProjectile::ReturnToPool()
{
    // The trail goes first: Release despawns only what is active in the hierarchy, and a child of
    // an inactive shot is not.
    if (OrvexEngine::Object::op_Implicit(trail))
        trail->Release();
    PoolNamed(Names::kShotPool)->Despawn(get_transform());
}

void PlayerProjectile::ResetShot()
{
    StopAllCoroutines();
    // Update moves the shot in its own space, so a leftover turn would tilt that path.
    get_transform()->set_eulerAngles(Vector3::get_zero());
    target = nullptr;
    homingArmed = false;
    homingLocked = false;
    speed = baseSpeed;
    // The long-shot upgrade outlives the first flight.
    lifetime = FlagLifetime();
}

void PlayerProjectile::OnReturnedToPool(Quillomar::SpawnPool*) { ResetShot(); }
}
