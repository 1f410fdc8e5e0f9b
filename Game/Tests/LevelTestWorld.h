#pragma once

// The level's pieces for the creature and wave tests, in the game's test world: the level's tags
// in a tag manager, an input manager for keys, the game data and sound objects, the creature and smoke pools, a creature
// prefab of the three base scripts under a root with its reward, and the game controller with
// its spawner, weight table, layout and level controller. Objects are configured while inactive
// and woken together, as a scene load wakes them.

#include <cstdint>

#include "Game/Kit/Pooling/SpawnPool.h"
#include "Game/Tests/GameTestWorld.h"

class InputManager;
class TagManager;

namespace Game
{
struct CameraShake;
struct CreatureAnimationBase;
struct CreatureDamageReceiver;
struct CreatureDeathRelay;
struct HealthRecord;
struct ScoreCounter;
struct CreatureHitBase;
struct CreatureMotionBase;
struct CreatureReward;
struct CreatureSpawner;
struct GameDataManager;
struct LevelController;
struct LevelLayout;
struct SoundEffectsPlayer;
struct SpawnWeightTable;
}

class LevelWorldTest : public GameWorldTest
{
protected:
    using Transform = OrvexEngine::Transform;
    using SpawnPool = Quillomar::SpawnPool;

    // One creature instance's scripts: the reward on the root, the others on its child.
    struct Creature
    {
        Transform* root = nullptr;
        Game::CreatureReward* reward = nullptr;
        Game::CreatureHitBase* hit = nullptr;
        Game::CreatureMotionBase* motion = nullptr;
        Game::CreatureAnimationBase* animation = nullptr;
        Game::CreatureDamageReceiver* receiver = nullptr;
        Game::HealthRecord* health = nullptr;
        Game::CreatureDeathRelay* relay = nullptr;
    };

    void SetUp() override;
    void TearDown() override;

    // The game data (with its menu-music child) and sound objects, awake and started.
    void MakePersistentCore();
    // What a level's creatures find: the persistent core, the effects and coin pools, the tagged
    // main camera with its shake, the score counter and the reward's source (value 7); made by
    // SetUp.
    void MakeLevelSceneObjects();
    // An awake spawn pool named `name`.
    SpawnPool* MakePool(const char* name);
    // An inactive creature prefab: a root with the reward (base health 1, score 10), health record,
    // damage receiver, creature root and mover, and its scripted child with the three base
    // scripts, the death relay, a sprite and the three presentation scripts; the motion and
    // animation classes default to the bases, as do the hit script's and the death relay's.
    GameObject& MakeCreaturePrefab(const char* name, XelcorClass* motionClass = nullptr, XelcorClass* animationClass = nullptr,
                                   XelcorClass* hitClass = nullptr, XelcorClass* relayClass = nullptr);
    static Creature ScriptsOf(Transform* root);
    // The game controller with its four components, inactive until WakeController; the weight
    // table holds the prefab under weight 100.
    void MakeController(GameObject& creaturePrefab);
    void WakeController();
    // Frames of the game's length until the condition holds or the seconds have passed; false then.
    template <typename Condition>
    bool RunUntil(Condition condition, double seconds)
    {
        for (double passed = 0.0; passed <= seconds; passed += kFrameSeconds)
        {
            if (condition())
                return true;
            RunFrame();
        }
        return condition();
    }
    // Every handed-out creature back into the creature pool.
    void DespawnLiveCreatures();

    Game::GameDataManager* m_Data = nullptr;
    Game::SoundEffectsPlayer* m_Sound = nullptr;
    SpawnPool* m_Creatures = nullptr;
    SpawnPool* m_Effects = nullptr;
    SpawnPool* m_Coins = nullptr;
    Game::CameraShake* m_CameraShake = nullptr;
    Game::ScoreCounter* m_Score = nullptr;
    GameObject* m_CoinPrefab = nullptr;
    GameObject* m_HitEffect = nullptr;
    GameObject* m_LightHitEffect = nullptr;
    GameObject* m_UpgradedHitEffect = nullptr;
    SpawnPool* m_Smoke = nullptr;
    GameObject* m_Controller = nullptr;
    GameObject* m_SpawnEffect = nullptr;
    Game::CreatureSpawner* m_Spawner = nullptr;
    Game::SpawnWeightTable* m_Table = nullptr;
    Game::LevelLayout* m_Layout = nullptr;
    Game::LevelController* m_Level = nullptr;
    // Keys are set on it and read by the scripts; the test ends each frame's key changes.
    InputManager* m_Input = nullptr;

private:
    TagManager* m_Tags = nullptr;
    Object* m_FormerTags = nullptr;
};
