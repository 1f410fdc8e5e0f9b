/*
 * Each TakeDamage call throws debris first, then hands the hit to the shared TakeTargetHit, and
 * only when that reports the health gone shows the destruction and despawns the object. Start
 * gathers the scene references; the vitals and both prefabs are not set here and must be in place
 * before the first hit.
 */
#include "Game/Gameplay/Targets/DebrisTarget.h"

#include <cmath>

#include "Game/GameScripts/GameAssembly.h"
#include "Game/Gameplay/GamePools.h"
#include "Game/Gameplay/Level/HealthRecord.h"
#include "Game/Gameplay/Targets/TargetHits.h"
#include "Game/Gameplay/Targets/TargetLookups.h"
#include "Game/Gameplay/TruncatedInt.h"
#include "Managed/EngineAPI/Transform.h"
#include "Platform/Xelcor/ClassBuilder.h"

XELCOR_DEFINE_CLASS(Game::DebrisTarget, GameScripts::kGameAssemblyName, "", "DebrisTarget", OrvexEngine::MonoBehaviour)
{
    using Game::DebrisTarget;
    c.Flags(kTypeAttributePublic);
    c.Field<&DebrisTarget::hitEffectPrefab>("hitEffectPrefab");
    c.Field<&DebrisTarget::vitals>("vitals");
    c.Field<&DebrisTarget::soundPlayer>("soundPlayer");
    c.Field<&DebrisTarget::ownTransform>("ownTransform");
    c.Field<&DebrisTarget::debrisPrefab>("debrisPrefab");
    c.Field<&DebrisTarget::cameraShake>("cameraShake");
    c.Method<&DebrisTarget::Start>("Start", kMethodPrivate);
    c.Method<&DebrisTarget::TakeDamage>("TakeDamage");
}

namespace Game
{
namespace
{
constexpr float kDebrisPerDamage = 10.0f;
}

void DebrisTarget::Start()
{
    soundPlayer = TaggedSoundPlayer();
    ownTransform = get_transform();
    cameraShake = MainCameraShake();
}

void DebrisTarget::TakeDamage(float amount)
{
    // Sized from the raw amount, before the shield and the damage factor, so a hit the shield
    // absorbs still throws pieces.
    ThrowDebris(amount);
    const TargetHitParts parts{vitals, soundPlayer, ownTransform, cameraShake, hitEffectPrefab};
    if (!TakeTargetHit(parts, amount))
        return;
    ShowTargetDestroyed(parts);
    PoolNamed(Names::kCreaturePool)->Despawn(xelcor::NullCheck(ownTransform));
}

void DebrisTarget::ThrowDebris(float amount)
{
    // The negated test turns away NaN as well as zero and negative amounts, and does so before the
    // prefab is required.
    if (!(amount > 0.0f))
        return;
    OrvexEngine::Transform* prefab = xelcor::NullCheck(debrisPrefab);
    const OrvexEngine::Vector3 at = xelcor::NullCheck(ownTransform)->get_position();
    // Rounding up gives any positive hit at least one piece: 0.25 makes 2.5, so 3 pieces, and 1
    // makes 10.
    const int32_t pieces = TruncateToInt32(std::ceil(kDebrisPerDamage * amount));
    for (int32_t i = 0; i < pieces; ++i)
        PoolNamed(Names::kCoinPool)->Spawn(prefab, at, prefab->get_rotation());
}
}
