#pragma once

// The scene of the hazards', targets' and objective's tests: the ship's test world with the main
// camera and its shake, the game data and a sound player whose every effect has a source, and
// the pools the hazards and targets use (rubble, smoke, effects, shots, objects, coins and
// creatures), with an effect prefab and a debris prefab.

#include "Game/Kit/Pooling/SpawnPool.h"
#include "Game/Tests/PlayTestWorld.h"

namespace Game
{
struct DriftingTarget;
struct LevelController;
struct LevelLayout;
struct LevelObjective;
}

class TargetWorldTest : public PlayWorldTest
{
protected:
    using SpawnPool = Quillomar::SpawnPool;
    using Transform = OrvexEngine::Transform;

    void SetUp() override;

    static Transform* TransformOf(GameObject& gameObject) { return GameTest::Managed<Transform>(gameObject.GetTransform()); }
    // A static box (6 by 4) on the layer at the place, with a 2D body when `dynamic`.
    GameObject& MakeBody(const char* name, OrvexEngine::Vector3 place, uint32_t layer, bool dynamic);
    // The tagged game controller with the spawner, level controller (3 cargo), objective and
    // layout, awake.
    void MakeLevel();
    // An awake drifting target with its hitbox (a trigger circle), registered with the objective.
    Game::DriftingTarget* MakeDriftingTarget(int32_t hitPoints);

    SpawnPool* m_Rubble = nullptr;
    SpawnPool* m_Smoke = nullptr;
    SpawnPool* m_Effects = nullptr;
    SpawnPool* m_Shots = nullptr;
    SpawnPool* m_Objects = nullptr;
    SpawnPool* m_Coins = nullptr;
    SpawnPool* m_Creatures = nullptr;
    GameObject* m_EffectPrefab = nullptr;
    GameObject* m_DebrisPrefab = nullptr;
    GameObject* m_Controller = nullptr;
    Game::LevelController* m_Level = nullptr;
    Game::LevelObjective* m_Objective = nullptr;
    Game::LevelLayout* m_Layout = nullptr;
};
