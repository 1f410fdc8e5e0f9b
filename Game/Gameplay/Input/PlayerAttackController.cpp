/*
 * Turns presses and releases reported by TouchInputController into shots, with coroutines for
 * whatever takes time. A press starts ChargeRoutine or AutoFireRoutine; a release looks at
 * chargeLevel and goes to ReleaseCharged or ReleaseUncharged. Single releases, bursts and
 * automatic fire meet in FireOrdinaryShot, which picks the kind of shot. Update copies the
 * finger's state and clears the charge once the finger is up, so pressHeld and chargeLevel are
 * shared between the callbacks, Update and the coroutines. lastFireTime spaces the uncharged
 * releases.
 */
#include "Game/Gameplay/Input/PlayerAttackController.h"

#include "Game/FrontEnd/SoundEffectsPlayer.h"
#include "Game/GameScripts/GameAssembly.h"
#include "Game/Gameplay/Camera/CameraShake.h"
#include "Game/Gameplay/CoroutineWaits.h"
#include "Game/Gameplay/GameNames.h"
#include "Game/Gameplay/GamePools.h"
#include "Game/Gameplay/Input/TouchInputController.h"
#include "Game/Gameplay/Ship/PlayerProjectile.h"
#include "Game/Gameplay/Ship/ShotLauncher.h"
#include "Managed/EngineAPI/Components/Camera.h"
#include "Managed/EngineAPI/Math/Random.h"
#include "Managed/EngineAPI/Time.h"
#include "Managed/EngineAPI/Transform.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"

XELCOR_DEFINE_CLASS(Game::PlayerAttackController, GameScripts::kGameAssemblyName, "", "PlayerAttackController",
                    OrvexEngine::MonoBehaviour)
{
    using Game::PlayerAttackController;
    // Marks what is worked out while playing; fields registered without it can carry values set in
    // the scene.
    constexpr uint32_t kState = kFieldPublic | kFieldNotSerialized;
    c.Flags(kTypeAttributePublic);
    c.Field<&PlayerAttackController::touchInput>("touchInput", kState);
    c.Field<&PlayerAttackController::launcher>("launcher");
    c.Field<&PlayerAttackController::shotPrefab>("shotPrefab");
    c.Field<&PlayerAttackController::chargedShotParent>("chargedShotParent");
    c.Field<&PlayerAttackController::muzzle>("muzzle");
    c.Field<&PlayerAttackController::chargeGlowPrefab>("chargeGlowPrefab");
    c.Field<&PlayerAttackController::shotFlash>("shotFlash");
    c.Field<&PlayerAttackController::chargeGlow>("chargeGlow", kState);
    c.Field<&PlayerAttackController::chargedReleasePrefab>("chargedReleasePrefab");
    c.Field<&PlayerAttackController::chargedReleaseTrailPrefab>("chargedReleaseTrailPrefab");
    c.Field<&PlayerAttackController::soundEffects>("soundEffects");
    c.Field<&PlayerAttackController::chargeEffectPrefab>("chargeEffectPrefab");
    c.Field<&PlayerAttackController::chargeEffect>("chargeEffect", kState);
    c.Field<&PlayerAttackController::bigReleasePrefab>("bigReleasePrefab");
    c.Field<&PlayerAttackController::pressHeld>("pressHeld", kState);
    c.Field<&PlayerAttackController::cooldownActive>("cooldownActive", kState);
    c.Field<&PlayerAttackController::chargeMode>("chargeMode");
    c.Field<&PlayerAttackController::charging>("charging", kState);
    c.Field<&PlayerAttackController::bigRelease>("bigRelease");
    c.Field<&PlayerAttackController::spreadShot>("spreadShot");
    c.Field<&PlayerAttackController::autoFire>("autoFire");
    c.Field<&PlayerAttackController::autoFiring>("autoFiring", kState);
    c.Field<&PlayerAttackController::specialShot>("specialShot");
    c.Field<&PlayerAttackController::chargeStep>("chargeStep");
    c.Field<&PlayerAttackController::chargeDelay>("chargeDelay");
    c.Field<&PlayerAttackController::chargeLevel>("chargeLevel", kState);
    c.Field<&PlayerAttackController::maxCharge>("maxCharge");
    c.Field<&PlayerAttackController::shieldObject>("shieldObject");
    c.Field<&PlayerAttackController::fireInterval>("fireInterval");
    c.Field<&PlayerAttackController::lastFireTime>("lastFireTime", kState);
    c.Field<&PlayerAttackController::cameraShake>("cameraShake", kState);
    c.Field<&PlayerAttackController::burstInterval>("burstInterval", kState);
    c.Field<&PlayerAttackController::shotsPerRelease>("shotsPerRelease");
    c.Field<&PlayerAttackController::spreadAngle>("spreadAngle");
    c.Field<&PlayerAttackController::aimLink>("aimLink", kState);
    c.Constructor<&PlayerAttackController::_ctor>();
    c.Method<&PlayerAttackController::Awake>("Awake");
    c.Method<&PlayerAttackController::Update>("Update");
    c.Method<&PlayerAttackController::OnPressBegan>("OnPressBegan");
    c.Method<&PlayerAttackController::OnPressEnded>("OnPressEnded");
    c.Method<&PlayerAttackController::FireSingle>("FireSingle");
    c.Method<&PlayerAttackController::FireSpread>("FireSpread");
    c.Method<&PlayerAttackController::ChargeRoutine>("ChargeRoutine");
    c.Method<&PlayerAttackController::BurstRoutine>("BurstRoutine");
    c.Method<&PlayerAttackController::AutoFireRoutine>("AutoFireRoutine");
}

namespace Game
{
namespace
{
using OrvexEngine::Time;
using OrvexEngine::Transform;
using OrvexEngine::Vector3;

constexpr int32_t kSpreadShotCount = 3;
constexpr int32_t kOrdinaryShotPower = 1;
// Charged releases shake the camera by a tenth of the charge level, in world units.
constexpr float kShakePerChargeLevel = 1.0f / 10.0f;

// Coroutines are started and stopped by name, so the text has to match a method name registered
// above.
System::String* AttackText(const char* text) { return System::String::FromUtf8(text); }

float ShakeForLevel(int32_t level) { return static_cast<float>(level) * kShakePerChargeLevel; }
}

void PlayerAttackController::_ctor()
{
    maxCharge = 5;
    spreadAngle = 5;
}

// Needs the tagged input object and a main camera in the scene. A camera without CameraShake gets
// through here and fails at the first charged release.
void PlayerAttackController::Awake()
{
    OrvexEngine::GameObject* inputObject = nullptr;
    touchInput = TouchInputController::FindTagged(&inputObject);
    OrvexEngine::Camera* mainCamera = xelcor::NullCheck(OrvexEngine::Camera::get_main());
    cameraShake = mainCamera->get_gameObject()->GetComponent<CameraShake>();
}

void PlayerAttackController::Update()
{
    // Polled as well as set by the callbacks, so a hold that ends without OnPressEnded, as when
    // all touches disappear, is noticed too.
    pressHeld = xelcor::NullCheck(touchInput)->secondaryHeld;
    if (!pressHeld)
    {
        // Stops a ChargeRoutine that is still waiting, which would otherwise raise the level after
        // it was cleared. On a reported release OnPressEnded has already used the level, since the
        // input controller calls it in the same step that clears secondaryHeld.
        StopCoroutine(AttackText(Names::kChargeRoutine));
        chargeLevel = 0;
        charging = false;
    }
    else if (chargeMode)
    {
        // ChargeRoutine tests this after its first waits; left false, the charge would end at
        // level 1.
        charging = true;
    }
}

Transform* PlayerAttackController::SpawnAtMuzzle(const char* poolName, OrvexEngine::GameObject* prefab)
{
    Transform* from = xelcor::NullCheck(muzzle)->get_transform();
    return PoolNamed(poolName)->Spawn(prefab, from->get_position(), from->get_rotation());
}

void PlayerAttackController::SpawnAttached(const char* poolName, OrvexEngine::GameObject* prefab, Transform*& into)
{
    into = SpawnAtMuzzle(poolName, prefab);
    if (OrvexEngine::Object::op_Implicit(into))
        into->SetParent(get_transform());
}

void PlayerAttackController::OnPressBegan()
{
    // Set before either routine starts, since both read it first: with false, ChargeRoutine would
    // end at once and AutoFireRoutine would skip its loop.
    pressHeld = true;
    if (chargeMode)
    {
        chargeLevel = 0;
        SpawnAttached(Names::kObjectsPool, chargeGlowPrefab, chargeGlow);
        SpawnAttached(Names::kSmokePool, chargeEffectPrefab, chargeEffect);
        StartCoroutine(AttackText(Names::kChargeRoutine));
        return;
    }
    // A loop still waiting from the last press is not doubled; it sees pressHeld true again and
    // carries on.
    if (autoFire && !cooldownActive && !autoFiring)
    {
        autoFiring = true;
        StartCoroutine(AttackText(Names::kAutoFireRoutine));
    }
}

void PlayerAttackController::OnPressEnded()
{
    pressHeld = false;
    // In charge mode a release before the first level lands here too: with a delay of 0.5 and a
    // step of 0.25, one within about 0.75 seconds is treated as an ordinary release.
    if (chargeLevel <= 0)
        ReleaseUncharged();
    if (chargeLevel >= 1)
        ReleaseCharged();
}

void PlayerAttackController::ReleaseUncharged()
{
    cooldownActive = true;
    // With a last shot at 10.0 and an interval of 0.25, a release at 10.2 is dropped and one at
    // 10.25 goes on to fire.
    if (Time::get_timeSinceLevelLoad() < lastFireTime + fireInterval)
        return;
    cooldownActive = false;
    // Automatic fire rules out a burst but not the single shot; a count of 0 fires nothing.
    if (shotsPerRelease == 1)
        FireOrdinaryShot(false);
    else if (shotsPerRelease >= 2 && !autoFire)
        StartCoroutine(AttackText(Names::kBurstRoutine));
}

void PlayerAttackController::ReleaseCharged()
{
    const float shake = ShakeForLevel(chargeLevel);
    if (bigRelease)
    {
        xelcor::NullCheck(cameraShake)->Shake(shake);
        xelcor::NullCheck(soundEffects)->PlayEffect13();
        SpawnAtMuzzle(Names::kSmokePool, bigReleasePrefab);
        return;
    }
    xelcor::NullCheck(launcher)->shotCount = chargeLevel;
    launcher->FireCharged();
    xelcor::NullCheck(cameraShake)->Shake(shake);
    SpawnAtMuzzle(Names::kEffectsPool, chargedReleasePrefab);
    // The trail goes under chargedShotParent, not this object, and so needs a successful spawn,
    // unlike the release effect above.
    Transform* trail = SpawnAtMuzzle(Names::kEffectsPool, chargedReleaseTrailPrefab);
    xelcor::NullCheck(trail)->SetParent(xelcor::NullCheck(chargedShotParent)->get_transform());
}

// With spreadShot off this leads to FireSingle; with it on, specialShot chooses between the
// launcher's fan and FireSpread. Inside FireSingle specialShot chooses again, between the launcher
// and a shot from the pool.
void PlayerAttackController::FireOrdinaryShot(bool fromBurst)
{
    if (!spreadShot)
    {
        FireSingle();
        return;
    }
    if (!specialShot)
    {
        FireSpread();
        return;
    }
    xelcor::NullCheck(soundEffects)->PlayEffect01();
    xelcor::NullCheck(launcher)->shotCount = 1;
    launcher->FireFan();
    if (fromBurst)
        lastFireTime = Time::get_timeSinceLevelLoad();
}

void PlayerAttackController::NoteShotFired()
{
    xelcor::NullCheck(soundEffects)->PlayEffect01();
    lastFireTime = Time::get_timeSinceLevelLoad();
    xelcor::NullCheck(shotFlash)->SetActive(true);
}

Transform* PlayerAttackController::SpawnOrdinaryShot()
{
    Transform* shot = xelcor::NullCheck(SpawnAtMuzzle(Names::kShotPool, shotPrefab));
    if (PlayerProjectile* projectile = shot->GetComponent<PlayerProjectile>(); OrvexEngine::Object::op_Implicit(projectile))
    {
        projectile->power = kOrdinaryShotPower;
        projectile->Launch();
    }
    return shot;
}

void PlayerAttackController::FireSingle()
{
    if (specialShot)
    {
        xelcor::NullCheck(launcher)->shotCount = 1;
        launcher->FireOne();
    }
    else
    {
        Transform* shot = SpawnOrdinaryShot();
        shot->set_position(muzzle->get_transform()->get_position());
        // UpdateHold copies this into holdLevel, so the hold climbs again from 0 after the shot.
        xelcor::NullCheck(touchInput)->holdRamp = 0.0f;
    }
    NoteShotFired();
}

void PlayerAttackController::FireSpread()
{
    for (int32_t i = 0; i < kSpreadShotCount; ++i)
    {
        Transform* shot = SpawnOrdinaryShot();
        const Vector3 euler = shot->get_eulerAngles();
        // Drawn separately for each shot, so the three scatter at random within the angle to
        // either side and two may overlap; with the default 5, a shot at 90 degrees ends between
        // 85 and 95.
        const int32_t turn = OrvexEngine::Random::Range(-spreadAngle, spreadAngle);
        shot->set_eulerAngles(Vector3{euler.x, euler.y, euler.z + static_cast<float>(turn)});
    }
    NoteShotFired();
}

System::Collections::IEnumerator* PlayerAttackController::ChargeRoutine() { return Routine(RunCharge(this)); }

System::Collections::IEnumerator* PlayerAttackController::BurstRoutine() { return Routine(RunBurst(this)); }

System::Collections::IEnumerator* PlayerAttackController::AutoFireRoutine() { return Routine(RunAutoFire(this)); }

XELCOR_ITERATOR xelcor::Iterator PlayerAttackController::RunCharge(PlayerAttackController* attack)
{
    attack->chargeLevel = 0;
    if (!attack->pressHeld)
        co_return;
    // Two waits come before the first level: with a delay of 0.5 and a step of 0.25, level 1 comes
    // at about 0.75 seconds and level 5 at about 1.75.
    co_yield Waits::Seconds(attack->chargeDelay);
    co_yield Waits::Seconds(attack->chargeStep);
    while (true)
    {
        ++attack->chargeLevel;
        // At the top level the routine ends, and the level stays until the release has read it.
        if (!attack->charging || attack->chargeLevel >= attack->maxCharge)
            co_return;
        co_yield Waits::Seconds(attack->chargeStep);
    }
}

XELCOR_ITERATOR xelcor::Iterator PlayerAttackController::RunBurst(PlayerAttackController* attack)
{
    attack->cooldownActive = true;
    // Spreads the burst over one interval: 0.6 and three shots give 0.2 between shots.
    // ReleaseUncharged starts the burst with a count of 2 or more, which keeps the divisor above
    // 0.
    attack->burstInterval = attack->fireInterval / static_cast<float>(attack->shotsPerRelease);
    for (int32_t n = 1; n <= attack->shotsPerRelease; ++n)
    {
        attack->FireOrdinaryShot(true);
        co_yield Waits::Seconds(attack->burstInterval);
    }
    attack->cooldownActive = false;
}

XELCOR_ITERATOR xelcor::Iterator PlayerAttackController::RunAutoFire(PlayerAttackController* attack)
{
    attack->cooldownActive = true;
    attack->autoFiring = true;
    // The wait comes before the shot, so the first shot follows the press by one interval, and a
    // finger lifted during a wait still gets the shot at its end.
    while (attack->pressHeld)
    {
        co_yield Waits::Seconds(attack->fireInterval);
        attack->FireOrdinaryShot(false);
    }
    attack->autoFiring = false;
    attack->cooldownActive = false;
}
}
