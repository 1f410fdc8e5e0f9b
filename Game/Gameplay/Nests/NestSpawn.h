#pragma once

// The end both nests share: the spawn effect at the nest, a creature from the creature pool with
// the prefab's rotation that leaves as the nest's settings say, and the spent nest in the coin
// pool.

#include "Managed/EngineAPI/Component.h"

namespace Game
{
struct SpawnWeightTable;

// `localRotation` chooses the prefab's local rotation over its rotation.
void SpawnFromNest(OrvexEngine::MonoBehaviour* nest, OrvexEngine::GameObject* effectPrefab, SpawnWeightTable* table, bool localRotation);
}
