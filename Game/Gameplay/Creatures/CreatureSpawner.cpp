/*
 * Drives the waves with a polling Update and one coroutine. BeginWave sizes and queues a wave, the
 * coroutine turns the queue entries into live creatures one by one, and Update notices when the
 * live list has emptied and calls OnWaveCleared, which either goes back to BeginWave or completes
 * the level. Three flags carry the state between them: waveActive lets Update poll,
 * waveFullySpawned tells a beaten wave from one that has not appeared yet, and waveEnding switches
 * the polling off. Start has to run before BeginWave, because the game data, the level layout and
 * the difficulty come from it.
 */
#include "Game/Gameplay/Creatures/CreatureSpawner.h"

#include <algorithm>

#include "Game/FrontEnd/GameDataManager.h"
#include "Game/FrontEnd/SoundEffectsPlayer.h"
#include "Game/GameScripts/GameAssembly.h"
#include "Game/Gameplay/Creatures/CreatureDifficulty.h"
#include "Game/Gameplay/Creatures/SpawnWeightTable.h"
#include "Game/Gameplay/GameNames.h"
#include "Game/Gameplay/GamePools.h"
#include "Game/Gameplay/Level/LevelController.h"
#include "Game/Gameplay/Level/LevelLayout.h"
#include "Game/Gameplay/TruncatedInt.h"
#include "Game/Kit/Pooling/CoroutineRoutine.h"
#include "Game/Gameplay/CoroutineWaits.h"
#include "Game/Gameplay/GamePools.h"
#include "Game/Kit/Pooling/PoolRegistry.h"
#include "Game/Kit/Pooling/SpawnPool.h"
#include "Managed/EngineAPI/Math/Random.h"
#include "Managed/EngineAPI/Time.h"
#include "Managed/EngineAPI/Transform.h"
#include "Managed/EngineAPI/YieldBase.h"
#include "Platform/Xelcor/ClassBuilder.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"
#include "Platform/Xelcor/SemanticChecks.h"

XELCOR_DEFINE_CLASS(Game::CreatureSpawner, GameScripts::kGameAssemblyName, "", "CreatureSpawner", OrvexEngine::MonoBehaviour)
{
    using Game::CreatureSpawner;
    c.Flags(kTypeAttributePublic);
    c.StaticField<&CreatureSpawner::instance>("instance");
    c.Field<&CreatureSpawner::waveQueue>("waveQueue");
    c.Field<&CreatureSpawner::liveCreatures>("liveCreatures");
    c.Field<&CreatureSpawner::spawnEffectPrefab>("spawnEffectPrefab");
    c.Field<&CreatureSpawner::waveNumber>("waveNumber");
    c.Field<&CreatureSpawner::waveSize>("waveSize");
    c.Field<&CreatureSpawner::maxWaves>("maxWaves");
    c.Field<&CreatureSpawner::maxSpawnHeight>("maxSpawnHeight");
    c.Field<&CreatureSpawner::minSpawnDelay>("minSpawnDelay");
    c.Field<&CreatureSpawner::waveStartDelay>("waveStartDelay");
    c.Field<&CreatureSpawner::spawnPoint>("spawnPoint");
    c.Field<&CreatureSpawner::waveFullySpawned>("waveFullySpawned");
    c.Field<&CreatureSpawner::randomWaveSize>("randomWaveSize");
    c.Field<&CreatureSpawner::waveEnding>("waveEnding");
    c.Field<&CreatureSpawner::endlessWaves>("endlessWaves");
    c.Field<&CreatureSpawner::spawnCentre>("spawnCentre");
    c.Field<&CreatureSpawner::soundEffects>("soundEffects");
    c.Field<&CreatureSpawner::weightTable>("weightTable");
    c.Field<&CreatureSpawner::levelLayout>("levelLayout");
    c.Field<&CreatureSpawner::levelController>("levelController");
    c.Field<&CreatureSpawner::waveBaseMin>("waveBaseMin");
    c.Field<&CreatureSpawner::waveBaseMax>("waveBaseMax");
    c.Field<&CreatureSpawner::waveBase>("waveBase");
    c.Field<&CreatureSpawner::maxSpawnDelay>("maxSpawnDelay");
    c.Field<&CreatureSpawner::difficulty>("difficulty");
    c.Field<&CreatureSpawner::gameData>("gameData");
    c.Field<&CreatureSpawner::waveActive>("waveActive");
    c.Field<&CreatureSpawner::nextCheckTime>("nextCheckTime");
    c.Constructor<&CreatureSpawner::_ctor>();
    c.Method<&CreatureSpawner::Start>("Start", kMethodPrivate);
    c.Method<&CreatureSpawner::BeginWave>("BeginWave");
    c.Method<&CreatureSpawner::StopSpawning>("StopSpawning");
    c.Method<&CreatureSpawner::SyncWaveNumber>("SyncWaveNumber");
    c.Method<&CreatureSpawner::BuildWave>("BuildWave", kMethodPrivate);
    // BuildWave starts this routine by name, so the name registered here has to match
    // Names::kSpawnWaveRoutine.
    c.Method<&CreatureSpawner::SpawnWaveRoutine>("SpawnWaveRoutine", kMethodPrivate);
    c.Method<&CreatureSpawner::ChooseSpawnPoint>("ChooseSpawnPoint", kMethodPrivate);
    c.Method<&CreatureSpawner::PruneLiveCreatures>("PruneLiveCreatures", kMethodPrivate);
    c.Method<&CreatureSpawner::OnWaveCleared>("OnWaveCleared", kMethodPrivate);
    c.Method<&CreatureSpawner::Update>("Update", kMethodPrivate);
}

namespace Game
{
CreatureSpawner* CreatureSpawner::instance = nullptr;

namespace
{
using OrvexEngine::Random;
using OrvexEngine::Transform;
using OrvexEngine::Vector3;
using System::String;

constexpr int32_t kFewestWaves = 2;
constexpr float kWavesPerDifficulty = 1.25f;
// Replaces a drawn size of zero or less; it is no lower limit, as a draw of 1 or 2 stands.
constexpr int32_t kSmallestWave = 3;
constexpr int32_t kLargestWave = 15;
// The wave number divided by this comes off the longest spawn delay. With maxSpawnDelay at 2, the
// upper bound is about 1.44 s in wave 1 and about -0.22 s in wave 4.
constexpr float kDelayDropPerWave = 1.8f;
constexpr float kShortestPauseAfterSpawn = 0.125f;
constexpr float kLongestPauseAfterSpawn = 1.0f;
constexpr float kSpawnHalfWidth = 50.0f;
constexpr float kLowestSpawnHeight = 4.0f;
constexpr float kCheckInterval = 0.3f;
constexpr int32_t kWaveBaseSpread = 5;

// Ints wrap as managed arithmetic does.
int32_t Wrapped(int64_t value)
{
    // The caller computes in 64 bits and the cast keeps the low 32, so no signed overflow occurs:
    // 2 * 1,500,000,000 comes out as -1,294,967,296.
    return int32_t(uint32_t(uint64_t(value)));
}

bool IsGone(Transform* creature)
{
    // The destroyed test must come first: a destroyed creature has no game object left to ask
    // whether it is active.
    return !OrvexEngine::Object::op_Implicit(creature) || !creature->get_gameObject()->get_activeInHierarchy();
}
}

// Both lists are created here because BuildWave, SpawnQueued and PruneLiveCreatures null-check
// them and never create them. BeginWave overwrites waveBaseMin and waveBaseMax, while waveBase
// keeps its value for as long as randomWaveSize is off.
void CreatureSpawner::_ctor()
{
    waveQueue = TransformList::New();
    liveCreatures = TransformList::New();
    waveBaseMin = 5;
    waveBaseMax = 8;
    waveBase = 5;
    maxSpawnDelay = 2.0f;
}

void CreatureSpawner::Start()
{
    gameData = FindGameData();
    levelLayout = GetComponent<LevelLayout>();
    waveNumber = 1;
    // The wave counter in the game data is restarted together with the local one; OnWaveCleared
    // counts on the shared one and copies it back.
    xelcor::NullCheck(gameData)->currentWave = 1;
    waveEnding = false;
    instance = this;
    randomWaveSize = gameData->specialWaveMode;
    difficulty = SpawnDifficultyOf(gameData);
    // The product is cut to a whole number and raised to at least 2: difficulty 4 gives 5 waves,
    // difficulty 1 gives 1.25, then 1, then 2.
    maxWaves = std::max(kFewestWaves, TruncateToInt32(difficulty * kWavesPerDifficulty));
}

void CreatureSpawner::BeginWave()
{
    // The range follows the cargo still left, so it is worked out anew for each wave: 4 pieces
    // give 8 to 13.
    waveBaseMin = Wrapped(int64_t(2) * xelcor::NullCheck(levelController)->cargoRemaining);
    waveBaseMax = Wrapped(int64_t(waveBaseMin) + kWaveBaseSpread);
    waveEnding = false;
    waveActive = true;
    BuildWave();
}

void CreatureSpawner::StopSpawning()
{
    // The flag stops Update from starting another wave. The coroutine has to be stopped as well,
    // because after its start delay it would clear the flag again. Creatures already spawned stay,
    // and a later BeginWave resumes the waves.
    waveEnding = true;
    StopAllCoroutines();
}

void CreatureSpawner::SyncWaveNumber()
{
    // In the spawn routine this number shortens the delays, so a change to the shared counter
    // reaches the pace of spawning only after this call or the next cleared wave.
    waveNumber = xelcor::NullCheck(gameData)->currentWave;
}

void CreatureSpawner::BuildWave()
{
    // The queue is emptied first, since the spawn routine runs to the end of whatever the queue
    // holds.
    xelcor::NullCheck(waveQueue)->Clear();
    if (randomWaveSize)
        waveBase = TruncateToInt32(Random::Range(float(waveBaseMin) + difficulty, float(waveBaseMax) + difficulty));
    // A second draw on top of the base: base 5 with difficulty 4 gives a size between 5 and 9.
    // Without randomWaveSize the base is the same for each wave and this draw is the only
    // variation.
    waveSize = TruncateToInt32(Random::Range(float(waveBase), float(waveBase) + difficulty));
    if (waveSize <= 0)
        waveSize = kSmallestWave;
    if (waveSize > kLargestWave)
        waveSize = kLargestWave;
    for (int32_t i = 0; i < waveSize; ++i)
        waveQueue->Add(QueuedPrefab(i));
    StartCoroutine(String::FromUtf8(Names::kSpawnWaveRoutine));
}

// With a random wave size on a normal level, the first half of the wave base is the first prefab.
Transform* CreatureSpawner::QueuedPrefab(int32_t index)
{
    SpawnWeightTable* table = xelcor::NullCheck(weightTable);
    // waveBaseMin is twice the remaining cargo, so its half is the cargo count: with 4 pieces
    // left, queue entries 0 to 3 are the first prefab and the weight table chooses the rest.
    if (randomWaveSize && index < waveBaseMin / 2 && !xelcor::NullCheck(levelLayout)->targetLevel && !levelLayout->objectLevel)
        return xelcor::NullCheck(table->prefabs)->get_Item(0);
    return table->ChoosePrefab();
}

System::Collections::IEnumerator* CreatureSpawner::SpawnWaveRoutine()
{
    return Quillomar::Routine(RunSpawnWave(this));
}

XELCOR_ITERATOR xelcor::Iterator CreatureSpawner::RunSpawnWave(CreatureSpawner* self)
{
    co_yield Waits::Seconds(self->waveStartDelay);
    // Cleared before the first creature appears, so that Update does not take the empty live list
    // for a beaten wave.
    self->waveFullySpawned = false;
    self->waveEnding = false;
    for (int32_t i = 0; i < xelcor::NullCheck(self->waveQueue)->get_Count(); ++i)
    {
        // The upper bound falls with every wave; a wait of zero or less ends at the next frame.
        co_yield Waits::Seconds(Random::Range(self->minSpawnDelay, self->maxSpawnDelay - float(self->waveNumber) / kDelayDropPerWave));
        self->SpawnQueued(i);
        co_yield Waits::Seconds(Random::Range(kShortestPauseAfterSpawn, kLongestPauseAfterSpawn));
    }
    // Set after the last creature has joined the live list and its pause is over; from here on an
    // empty list means the wave is beaten.
    self->waveFullySpawned = true;
    co_yield nullptr;
}

void CreatureSpawner::SpawnQueued(int32_t index)
{
    // Must come first, as it writes the spawnPoint that the effect is placed at; the creature then
    // takes its position from the effect.
    ChooseSpawnPoint();
    OrvexEngine::GameObject* effectPrefab = xelcor::NullCheck(spawnEffectPrefab);
    Transform* effect = PoolNamed(Names::kSmokePool)->Spawn(effectPrefab, spawnPoint, effectPrefab->get_transform()->get_rotation());
    xelcor::NullCheck(soundEffects)->PlayEffect11();
    Transform* prefab = xelcor::NullCheck(waveQueue->get_Item(index));
    Transform* creature =
        PoolNamed(Names::kCreaturePool)->Spawn(prefab, xelcor::NullCheck(effect)->get_position(), prefab->get_localRotation());
    // Joining the live list is what keeps the wave open until this creature is gone.
    xelcor::NullCheck(liveCreatures)->Add(creature);
}

void CreatureSpawner::ChooseSpawnPoint()
{
    const Vector3 centre = xelcor::NullCheck(spawnCentre)->get_position();
    const float x = Random::Range(centre.x - kSpawnHalfWidth, centre.x + kSpawnHalfWidth);
    // The height is a world height from 4 up to maxSpawnHeight and does not depend on the centre,
    // unlike x, which for a centre at 20 lies between -30 and 70.
    const float y = Random::Range(kLowestSpawnHeight, maxSpawnHeight);
    spawnPoint = Vector3{x, y, 0.0f};
}

void CreatureSpawner::PruneLiveCreatures()
{
    // Walked from the end, because RemoveAt moves the later entries down by one: going forwards,
    // the entry after a removed one would be skipped.
    TransformList* live = xelcor::NullCheck(liveCreatures);
    for (int32_t i = live->get_Count() - 1; i >= 0; --i)
        if (IsGone(live->get_Item(i)))
            live->RemoveAt(i);
}

void CreatureSpawner::Update()
{
    if (waveEnding)
        return;
    const float now = OrvexEngine::Time::get_timeSinceLevelLoad();
    if (!(now > nextCheckTime && waveActive))
        return;
    // Pruning comes before the count, so creatures that went back to their pool since the last
    // check no longer hold the wave open. It also null-checks the list for the next line.
    PruneLiveCreatures();
    if (liveCreatures->get_Count() == 0 && waveFullySpawned)
        OnWaveCleared();
    nextCheckTime = OrvexEngine::Time::get_timeSinceLevelLoad() + kCheckInterval;
}

void CreatureSpawner::OnWaveCleared()
{
    if (waveEnding)
        return;
    // Blocks a second entry while this wave end is handled. If the level is over it stays set, and
    // Update does nothing more.
    waveEnding = true;
    const int32_t cleared = xelcor::NullCheck(gameData)->currentWave;
    // The shared counter moves on even after the last wave: with maxWaves 5, clearing wave 5
    // leaves it at 6 and completes the level.
    gameData->currentWave = Wrapped(int64_t(cleared) + 1);
    if (!endlessWaves && cleared >= maxWaves)
    {
        StopAllCoroutines();
        waveFullySpawned = true;
        waveEnding = true;
        xelcor::NullCheck(levelController)->CompleteLevel();
        return;
    }
    // Has to be cleared before BeginWave: the new wave sets waveActive at once, and through its
    // start delay the live list is still empty, which would otherwise count as another cleared
    // wave.
    waveFullySpawned = false;
    waveEnding = false;
    waveActive = false;
    waveNumber = gameData->currentWave;
    BeginWave();
}
}
