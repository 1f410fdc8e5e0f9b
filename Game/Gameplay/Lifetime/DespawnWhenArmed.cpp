/*
 * Uses the disabling of the component as the signal to give its object back to the pool, provided
 * armed has been set since the last hand-out or disabling.
 */
#include "Game/Gameplay/Lifetime/DespawnWhenArmed.h"

#include "Game/GameScripts/GameAssembly.h"
#include "Game/Gameplay/GameNames.h"
#include "Game/Gameplay/GamePools.h"
#include "Managed/EngineAPI/Transform.h"
#include "Platform/Xelcor/ClassBuilder.h"

XELCOR_DEFINE_CLASS(Game::DespawnWhenArmed, GameScripts::kGameAssemblyName, "", "DespawnWhenArmed", OrvexEngine::MonoBehaviour)
{
    using Game::DespawnWhenArmed;
    c.Flags(kTypeAttributePublic);
    c.Field<&DespawnWhenArmed::armed>("armed");
    c.Method<&DespawnWhenArmed::OnTakenFromPool>("OnTakenFromPool");
    c.Method<&DespawnWhenArmed::OnDisable>("OnDisable", kMethodFamily);
}

namespace Game
{
void DespawnWhenArmed::OnDisable()
{
    if (!armed)
        return;
    // Cleared before the call, so a disable caused by the despawn does not despawn a second time.
    armed = false;
    PoolNamed(Names::kEffectsPool)->Despawn(get_transform());
}
}
