/*
 * Spawns pooled projectiles at the muzzle and launches them, either one whose power is the whole
 * shot count or a fan of shots of power 1. FireCharged picks the mode and plays the sound
 * afterwards; both modes go through SpawnShot and then AimAndLaunch, which reads the ship's
 * velocity from the mover that Awake looked up, so Awake has to run before a shot is fired.
 */
#include "Game/Gameplay/Ship/ShotLauncher.h"

#include "Game/FrontEnd/SoundEffectsPlayer.h"
#include "Game/GameScripts/GameAssembly.h"
#include "Game/Gameplay/GameNames.h"
#include "Game/Gameplay/GamePools.h"
#include "Game/Gameplay/Ship/PlayerProjectile.h"
#include "Game/Gameplay/Ship/ShipMover.h"
#include "Managed/EngineAPI/Transform.h"

XELCOR_DEFINE_CLASS(Game::ShotLauncher, GameScripts::kGameAssemblyName, "", "ShotLauncher", OrvexEngine::MonoBehaviour)
{
    using Game::ShotLauncher;
    constexpr uint32_t kState = kFieldPublic | kFieldNotSerialized;
    c.Flags(kTypeAttributePublic);
    c.Field<&ShotLauncher::shotCount>("shotCount", kState);
    c.Field<&ShotLauncher::fanIndex>("fanIndex", kState);
    c.Field<&ShotLauncher::muzzle>("muzzle");
    c.Field<&ShotLauncher::projectilePrefab>("projectilePrefab");
    c.Field<&ShotLauncher::soundEffects>("soundEffects");
    c.Field<&ShotLauncher::fanMode>("fanMode");
    c.Field<&ShotLauncher::mover>("mover", kState);
    c.Field<&ShotLauncher::busy>("busy", kState);
    c.Field<&ShotLauncher::skipZeroAngle>("skipZeroAngle", kState);
    c.Field<&ShotLauncher::fanAngleStep>("fanAngleStep", kState);
    c.Method<&ShotLauncher::Awake>("Awake");
    c.Method<&ShotLauncher::FireCharged>("FireCharged");
    c.Method<&ShotLauncher::FireOne>("FireOne");
    c.Method<&ShotLauncher::FireFan>("FireFan");
}

namespace Game
{
namespace
{
using OrvexEngine::Transform;
using OrvexEngine::Vector3;

constexpr float kFanDegreesPerShot = 2.0f;
}

void ShotLauncher::Awake()
{
    mover = GetComponent<ShipMover>();
    busy = false;
}

void ShotLauncher::FireCharged()
{
    if (busy)
        return;
    busy = true;
    if (fanMode)
        FireFan();
    else
        FireOne();
    xelcor::NullCheck(soundEffects)->PlayEffect07(1.0f / static_cast<float>(shotCount));
    busy = false;
}

PlayerProjectile* ShotLauncher::SpawnShot()
{
    Transform* from = xelcor::NullCheck(muzzle)->get_transform();
    const Vector3 muzzlePosition = from->get_position();
    // The muzzle's depth is dropped but its rotation kept: a muzzle at (4, 2, -7) spawns its shot
    // at (4, 2, 0).
    Transform* shot = PoolNamed(Names::kShotPool)->Spawn(projectilePrefab, Vector3{muzzlePosition.x, muzzlePosition.y, 0.0f},
                                                         from->get_rotation());
    return xelcor::NullCheck(shot)->GetComponent<PlayerProjectile>();
}

void ShotLauncher::AimAndLaunch(PlayerProjectile* shot, int32_t power)
{
    xelcor::NullCheck(shot)->power = power;
    shot->direction = xelcor::NullCheck(mover)->velocity;
    // The whole vector is negated, not just x, so the shot stays on the ship's line of movement: a
    // velocity of (3, 1, 0) gives (-3, -1, 0), while (-3, 1, 0) is left as it is.
    if (shot->direction.x > 0.0f)
        shot->direction = Vector3::op_UnaryNegation(shot->direction);
    shot->Launch();
}

void ShotLauncher::FireOne() { AimAndLaunch(SpawnShot(), shotCount); }

void ShotLauncher::FireFan()
{
    const int32_t n = shotCount;
    fanIndex = -n;
    fanAngleStep = n == 0 ? 0.0f : kFanDegreesPerShot;
    skipZeroAngle = true;
    if (n < 0)
        return;
    // With a shotCount of 3 the index starts at -3 and the four shots turn by -3, 0, 3 and 7
    // degrees. A count of 0 still fires one shot, turned by 1 degree.
    for (int32_t k = -1; k < n; ++k)
    {
        // The index reaches 0 at the last shot, which is why that one turns by 1 + 6 = 7 degrees
        // and not 6.
        if (fanIndex == 0 && skipZeroAngle)
            fanIndex = 1;
        PlayerProjectile* shot = SpawnShot();
        Transform* shotTransform = xelcor::NullCheck(shot)->get_transform();
        const Vector3 euler = shotTransform->get_eulerAngles();
        const float turn = static_cast<float>(fanIndex) + static_cast<float>(k + 1) * fanAngleStep;
        shotTransform->set_eulerAngles(Vector3{euler.x, euler.y, euler.z + turn});
        ++fanIndex;
        AimAndLaunch(shot, 1);
    }
}
}
