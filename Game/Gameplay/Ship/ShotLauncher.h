#pragma once

// Fires the ship's special and charged shots from the shot pool at the muzzle, along the ship's
// velocity mirrored so that no shot gets a direction with positive x: one shot of power
// `shotCount`, or a fan of `shotCount` + 1 shots of power 1 turned a few degrees apart.

#include <cstdint>

#include "Managed/EngineAPI/Component.h"

namespace Game
{
struct PlayerProjectile;
struct ShipMover;
struct SoundEffectsPlayer;

struct ShotLauncher : OrvexEngine::MonoBehaviour
{
    int32_t shotCount;
    int32_t fanIndex;
    OrvexEngine::GameObject* muzzle;
    OrvexEngine::GameObject* projectilePrefab;
    SoundEffectsPlayer* soundEffects;
    bool fanMode;
    ShipMover* mover;
    bool busy;
    bool skipZeroAngle;
    float fanAngleStep;

    XELCOR_MANAGED_CLASS();

    void Awake();
    // A fan or one shot, then the launch sound at pitch 1 / shotCount; a call while one runs
    // does nothing.
    void FireCharged();
    void FireOne();
    void FireFan();

private:
    PlayerProjectile* SpawnShot();
    void AimAndLaunch(PlayerProjectile* shot, int32_t power);
};
}
