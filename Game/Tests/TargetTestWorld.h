#pragma once

// The scene of the hazards', targets' and objective's tests: the ship's test world with the main
// camera and its shake, the game data and a sound player whose every effect has a source, and
// the pools the hazards and targets use (rubble, smoke, effects, shots, objects, coins and
// creatures), with an effect prefab and a debris prefab.

#include "Game/Kit/Pooling/SpawnPool.h"
#include "Game/Tests/PlayTestWorld.h"

class TargetWorldTest : public PlayWorldTest
{
protected:
    using SpawnPool = Quillomar::SpawnPool;
    using Transform = OrvexEngine::Transform;

    void SetUp() override;

    static Transform* TransformOf(GameObject& gameObject) { return GameTest::Managed<Transform>(gameObject.GetTransform()); }
    // A static box (6 by 4) on the layer at the place, with a 2D body when `dynamic`.
    GameObject& MakeBody(const char* name, OrvexEngine::Vector3 place, uint32_t layer, bool dynamic);

    SpawnPool* m_Rubble = nullptr;
    SpawnPool* m_Smoke = nullptr;
    SpawnPool* m_Effects = nullptr;
    SpawnPool* m_Shots = nullptr;
    SpawnPool* m_Objects = nullptr;
    SpawnPool* m_Coins = nullptr;
    SpawnPool* m_Creatures = nullptr;
    GameObject* m_EffectPrefab = nullptr;
    GameObject* m_DebrisPrefab = nullptr;
};
