/*
 * Registers a script whose one method logs the call and then spawns from the effects pool.
 */
#include "Game/Gameplay/Ship/PoolSpawnTrigger.h"

#include "Game/GameScripts/GameAssembly.h"
#include "Game/Gameplay/GameLog.h"
#include "Game/Gameplay/GameNames.h"
#include "Game/Gameplay/GamePools.h"
#include "Managed/EngineAPI/Transform.h"
#include "Platform/Xelcor/ClassBuilder.h"

XELCOR_DEFINE_CLASS(Game::PoolSpawnTrigger, GameScripts::kGameAssemblyName, "", "PoolSpawnTrigger", OrvexEngine::MonoBehaviour)
{
    using Game::PoolSpawnTrigger;
    c.Flags(kTypeAttributePublic);
    c.Field<&PoolSpawnTrigger::prefab>("prefab");
    c.Method<&PoolSpawnTrigger::Spawn>("Spawn");
}

namespace Game
{
void PoolSpawnTrigger::Spawn()
{
    LogInfo(kSpawnLog);
    OrvexEngine::Transform* own = get_transform();
    // Position and rotation are read at the moment of the call; the spawned object is not kept, so
    // nothing here takes it back.
    PoolNamed(Names::kEffectsPool)->Spawn(prefab, own->get_position(), own->get_rotation());
}
}
