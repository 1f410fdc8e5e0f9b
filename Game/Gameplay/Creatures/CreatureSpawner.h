#pragma once

// Runs the waves of a level from the game controller object. A wave draws its size, chooses a
// prefab per creature through the weight table and spawns them one at a time from the creature
// pool, each announced by an effect from the smoke pool and the spawn sound. The spawned
// creatures are kept in `liveCreatures`; a wave that is fully spawned and has none left alive
// begins the next, and after the last the level controller completes the level.
//
// Creatures leave the live list themselves when they die, through `instance`; a creature
// despawned into its pool (no longer active in the hierarchy) or destroyed is pruned, at most
// once every 0.3 s of level time.

#include "Managed/EngineAPI/Component.h"
#include "Platform/Xelcor/ClassLibrary/System/Collections/IteratorEnumerator.h"
#include "Managed/EngineAPI/Math/Vector3.h"
#include "Platform/Xelcor/ClassLibrary/System/Collections/Generic/List.h"

namespace Game
{
struct GameDataManager;
struct LevelController;
struct LevelLayout;
struct SoundEffectsPlayer;
struct SpawnWeightTable;

struct CreatureSpawner : OrvexEngine::MonoBehaviour
{
    using TransformList = System::Collections::Generic::List<OrvexEngine::Transform*>;

    // The spawner whose start-up ran last.
    static CreatureSpawner* instance;

    TransformList* waveQueue;
    TransformList* liveCreatures;
    OrvexEngine::GameObject* spawnEffectPrefab;
    int32_t waveNumber;
    int32_t waveSize;
    int32_t maxWaves;
    float maxSpawnHeight;
    float minSpawnDelay;
    float waveStartDelay;
    OrvexEngine::Vector3 spawnPoint;
    bool waveFullySpawned;
    bool randomWaveSize;
    // A wave end is being handled, the level is over, or spawning was stopped.
    bool waveEnding;
    // Set by the level layout for a target level with its briefing: the waves never run out.
    bool endlessWaves;
    OrvexEngine::Transform* spawnCentre;
    SoundEffectsPlayer* soundEffects;
    SpawnWeightTable* weightTable;
    LevelLayout* levelLayout;
    LevelController* levelController;
    int32_t waveBaseMin;
    int32_t waveBaseMax;
    int32_t waveBase;
    float maxSpawnDelay;
    float difficulty;
    GameDataManager* gameData;
    bool waveActive;
    float nextCheckTime;

    XELCOR_MANAGED_CLASS();

    void _ctor();
    // Reads the game data; begins no wave.
    void Start();
    void BeginWave();
    void StopSpawning();
    void SyncWaveNumber();
    void BuildWave();
    System::Collections::IEnumerator* SpawnWaveRoutine();
    void ChooseSpawnPoint();
    void PruneLiveCreatures();
    void OnWaveCleared();
    void Update();

private:
    XELCOR_ITERATOR static xelcor::Iterator RunSpawnWave(CreatureSpawner* self);
    OrvexEngine::Transform* QueuedPrefab(int32_t index);
    void SpawnQueued(int32_t index);
};
}
