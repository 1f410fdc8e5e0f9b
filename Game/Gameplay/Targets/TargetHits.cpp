/*
 * Holds the damage arithmetic and feedback shared by DebrisTarget and DefendedStructure. Callers
 * run TakeTargetHit first and call ShowTargetDestroyed only when it returns true; removing the
 * object is left to them.
 */
#include "Game/Gameplay/Targets/TargetHits.h"

#include "Game/FrontEnd/RequiredGameData.h"
#include "Game/FrontEnd/SoundEffectsPlayer.h"
#include "Game/Gameplay/Camera/CameraShake.h"
#include "Game/Gameplay/GameNames.h"
#include "Game/Gameplay/GamePools.h"
#include "Game/Gameplay/Level/HealthRecord.h"
#include "Managed/EngineAPI/Transform.h"
#include "Platform/Xelcor/SemanticChecks.h"

namespace Game
{
namespace
{
constexpr float kHitShake = 1.0f;
constexpr float kDestroyedShake = 10.0f;

void SpawnTargetEffect(const TargetHitParts& parts)
{
    OrvexEngine::Transform* at = xelcor::NullCheck(parts.ownTransform);
    PoolNamed(Names::kEffectsPool)->Spawn(xelcor::NullCheck(parts.hitEffectPrefab), at->get_position(), at->get_rotation());
}
}

bool TakeTargetHit(const TargetHitParts& parts, float amount)
{
    HealthRecord* vitals = xelcor::NullCheck(parts.vitals);
    // The game's factor scales shield and health damage alike: a factor of 2 turns a hit of 1 into
    // 2.
    const float damage = float(RequiredGameData()->damageFactor) * amount;
    if (vitals->shield > 0.0f)
    {
        // Nothing spills over: a shield of 0.5 hit for 2 ends at -1.5 with the health untouched,
        // and the next hit reaches the health.
        vitals->shield -= damage;
        return false;
    }
    vitals->health -= damage;
    // Leaving before the feedback keeps the ordinary hit sound and shake from mixing with the
    // destruction's.
    if (vitals->health <= 0.0f)
        return true;
    xelcor::NullCheck(parts.soundPlayer)->PlayEffect03();
    SpawnTargetEffect(parts);
    xelcor::NullCheck(parts.cameraShake)->Shake(kHitShake);
    return false;
}

void ShowTargetDestroyed(const TargetHitParts& parts)
{
    xelcor::NullCheck(parts.soundPlayer)->PlayEffect16();
    SpawnTargetEffect(parts);
    xelcor::NullCheck(parts.cameraShake)->Shake(kDestroyedShake);
}
}
