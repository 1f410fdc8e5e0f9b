/*
 * Runs a nest's whole ending in one call, reading what it needs from the nest before giving the
 * nest up.
 */
#include "Game/Gameplay/Nests/NestSpawn.h"

#include "Game/Gameplay/Creatures/SpawnWeightTable.h"
#include "Game/Gameplay/GameNames.h"
#include "Game/Gameplay/GamePools.h"
#include "Game/Gameplay/Nests/NestSettings.h"
#include "Managed/EngineAPI/GameObject.h"
#include "Managed/EngineAPI/Transform.h"
#include "Platform/Xelcor/SemanticChecks.h"

namespace Game
{
void SpawnFromNest(OrvexEngine::MonoBehaviour* nest, OrvexEngine::GameObject* effectPrefab, SpawnWeightTable* table, bool localRotation)
{
    OrvexEngine::Transform* own = nest->get_transform();
    const OrvexEngine::Vector3 at = own->get_position();
    OrvexEngine::GameObject* effect = xelcor::NullCheck(effectPrefab);
    OrvexEngine::Object::Instantiate(effect, at, effect->get_transform()->get_rotation());
    // A null table, or a choice of no prefab, raises the null reference here, when the effect
    // already exists.
    OrvexEngine::Transform* prefab = xelcor::NullCheck(xelcor::NullCheck(table)->ChoosePrefab());
    const OrvexEngine::Quaternion rotation = localRotation ? prefab->get_localRotation() : prefab->get_rotation();
    OrvexEngine::Transform* creature = PoolNamed(Names::kCreaturePool)->Spawn(prefab, at, rotation);
    // The launch goes to the spawned creature, not to the prefab, so it has to follow the spawn.
    xelcor::NullCheck(nest->GetComponent<NestSettings>())->Launch(creature);
    DespawnOrDeactivate(Names::kCoinPool, own);
}
}
