/*
 * Settles hits on a structure whose loss costs cargo. TakeDamage passes the references cached by
 * Start to TakeTargetHit, which works out shield and health, and goes no further while the
 * structure stands. Otherwise it shows the destruction, charges the cargo and takes the object out
 * of play, in that order.
 */
#include "Game/Gameplay/Targets/DefendedStructure.h"

#include "Game/FrontEnd/RequiredGameData.h"
#include "Game/GameScripts/GameAssembly.h"
#include "Game/Gameplay/GamePools.h"
#include "Game/Gameplay/Level/HealthRecord.h"
#include "Game/Gameplay/Targets/TargetHits.h"
#include "Game/Gameplay/Targets/TargetLookups.h"
#include "Managed/EngineAPI/Transform.h"
#include "Platform/Xelcor/ClassBuilder.h"

XELCOR_DEFINE_CLASS(Game::DefendedStructure, GameScripts::kGameAssemblyName, "", "DefendedStructure", OrvexEngine::MonoBehaviour)
{
    using Game::DefendedStructure;
    c.Flags(kTypeAttributePublic);
    c.Field<&DefendedStructure::hitEffectPrefab>("hitEffectPrefab");
    c.Field<&DefendedStructure::vitals>("vitals");
    c.Field<&DefendedStructure::soundPlayer>("soundPlayer");
    c.Field<&DefendedStructure::ownTransform>("ownTransform");
    c.Field<&DefendedStructure::cameraShake>("cameraShake");
    c.Field<&DefendedStructure::levelController>("levelController");
    c.Method<&DefendedStructure::Start>("Start", kMethodPrivate);
    c.Method<&DefendedStructure::TakeDamage>("TakeDamage");
}

namespace Game
{
void DefendedStructure::Start()
{
    soundPlayer = TaggedSoundPlayer();
    ownTransform = get_transform();
    cameraShake = MainCameraShake();
    levelController = TaggedLevelController();
}

void DefendedStructure::TakeDamage(float amount)
{
    // Holds only pointers, so TakeTargetHit changes the real health record even though it receives
    // the bundle as const.
    const TargetHitParts parts{vitals, soundPlayer, ownTransform, cameraShake, hitEffectPrefab};
    if (!TakeTargetHit(parts, amount))
        return;
    ShowTargetDestroyed(parts);
    xelcor::NullCheck(levelController)->LoseCargo(1);
    // The scene kind is read at the moment of destruction, not cached in Start; only the ordinary
    // case needs the objects pool.
    if (RequiredGameData()->bossScene)
        get_gameObject()->SetActive(false);
    else
        PoolNamed(Names::kObjectsPool)->Despawn(xelcor::NullCheck(ownTransform));
}
}
