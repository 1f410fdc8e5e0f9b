#pragma once

// Fires the ship's shots on the fire finger's press and release, which the touch input
// controller reports. The scene chooses one way of firing: charge mode (a press gathers charge
// levels, one per `chargeStep` after `chargeDelay`, and the release throws a charged shot or fan
// and shakes the camera by a tenth of the level), automatic fire while the finger is held, or
// shots on release (one, or a burst of `shotsPerRelease`, at most one release per `fireInterval`).
// Ordinary shots are single shots, three-shot spreads or the launcher's fan.

#include <cstdint>

#include "Managed/EngineAPI/Component.h"
#include "Platform/Xelcor/ClassLibrary/System/Collections/IteratorEnumerator.h"

namespace Quillomar
{
struct SpawnPool;
}

namespace Game
{
struct CameraShake;
struct ShotLauncher;
struct SoundEffectsPlayer;
struct TouchInputController;

struct PlayerAttackController : OrvexEngine::MonoBehaviour
{
    TouchInputController* touchInput;
    ShotLauncher* launcher;
    OrvexEngine::GameObject* shotPrefab;
    OrvexEngine::GameObject* chargedShotParent;
    OrvexEngine::GameObject* muzzle;
    OrvexEngine::GameObject* chargeGlowPrefab;
    OrvexEngine::GameObject* shotFlash;
    OrvexEngine::Transform* chargeGlow;
    OrvexEngine::GameObject* chargedReleasePrefab;
    OrvexEngine::GameObject* chargedReleaseTrailPrefab;
    SoundEffectsPlayer* soundEffects;
    OrvexEngine::GameObject* chargeEffectPrefab;
    OrvexEngine::Transform* chargeEffect;
    OrvexEngine::GameObject* bigReleasePrefab;
    bool pressHeld;
    bool cooldownActive;
    bool chargeMode;
    bool charging;
    bool bigRelease;
    bool spreadShot;
    bool autoFire;
    bool autoFiring;
    bool specialShot;
    float chargeStep;
    float chargeDelay;
    int32_t chargeLevel;
    int32_t maxCharge;
    OrvexEngine::GameObject* shieldObject;
    float fireInterval;
    float lastFireTime;
    CameraShake* cameraShake;
    float burstInterval;
    int32_t shotsPerRelease;
    int32_t spreadAngle;
    // The aiming companion a release stops; the player's aiming scripts come later, and until
    // then nothing is linked.
    OrvexEngine::MonoBehaviour* aimLink;

    XELCOR_MANAGED_CLASS();

    void _ctor();
    void Awake();
    void Update();
    void OnPressBegan();
    void OnPressEnded();
    void FireSingle();
    void FireSpread();
    System::Collections::IEnumerator* ChargeRoutine();
    System::Collections::IEnumerator* BurstRoutine();
    System::Collections::IEnumerator* AutoFireRoutine();

private:
    void FireOrdinaryShot(bool fromBurst);
    void ReleaseUncharged();
    void ReleaseCharged();
    void NoteShotFired();
    // An ordinary shot is launched like the launcher's, with power 1: its lifetime and hits
    // count from this hand-out, not from an earlier flight.
    OrvexEngine::Transform* SpawnOrdinaryShot();
    // Spawned from the pool at the muzzle, or null when the pool refused.
    OrvexEngine::Transform* SpawnAtMuzzle(const char* poolName, OrvexEngine::GameObject* prefab);
    void SpawnAttached(const char* poolName, OrvexEngine::GameObject* prefab, OrvexEngine::Transform*& into);
    XELCOR_ITERATOR static xelcor::Iterator RunCharge(PlayerAttackController* attack);
    XELCOR_ITERATOR static xelcor::Iterator RunBurst(PlayerAttackController* attack);
    XELCOR_ITERATOR static xelcor::Iterator RunAutoFire(PlayerAttackController* attack);
};
}
