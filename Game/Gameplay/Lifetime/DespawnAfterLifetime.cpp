/*
 * Compares the level clock with the time of the last enabling and returns the object to its pool
 * when the lifetime is over. The two methods share enabledAt, which OnEnable must set before
 * Update reads it.
 */
#include "Game/Gameplay/Lifetime/DespawnAfterLifetime.h"

#include "Game/GameScripts/GameAssembly.h"
#include "Game/Gameplay/GameNames.h"
#include "Game/Gameplay/GamePools.h"
#include "Managed/EngineAPI/Time.h"
#include "Managed/EngineAPI/Transform.h"
#include "Platform/Xelcor/ClassBuilder.h"

XELCOR_DEFINE_CLASS(Game::DespawnAfterLifetime, GameScripts::kGameAssemblyName, "", "DespawnAfterLifetime", OrvexEngine::MonoBehaviour)
{
    using Game::DespawnAfterLifetime;
    c.Flags(kTypeAttributePublic);
    c.Field<&DespawnAfterLifetime::lifetime>("lifetime");
    c.Field<&DespawnAfterLifetime::keep>("keep");
    c.Field<&DespawnAfterLifetime::enabledAt>("enabledAt");
    c.Constructor<&DespawnAfterLifetime::_ctor>();
    c.Method<&DespawnAfterLifetime::OnEnable>("OnEnable", kMethodFamily);
    c.Method<&DespawnAfterLifetime::Update>("Update", kMethodFamily);
    c.Method<&DespawnAfterLifetime::OnBecameVisible>("OnBecameVisible", kMethodFamily);
    c.Method<&DespawnAfterLifetime::OnBecameInvisible>("OnBecameInvisible", kMethodFamily);
}

namespace Game
{
void DespawnAfterLifetime::OnEnable()
{
    enabledAt = OrvexEngine::Time::get_timeSinceLevelLoad();
}

void DespawnAfterLifetime::Update()
{
    // With enabledAt 12 and lifetime 3, the first update at 15 or later despawns. A lifetime of
    // zero or less does so at the first update.
    if (OrvexEngine::Time::get_timeSinceLevelLoad() >= enabledAt + lifetime)
        PoolNamed(Names::kSmokePool)->Despawn(get_transform());
}
}
