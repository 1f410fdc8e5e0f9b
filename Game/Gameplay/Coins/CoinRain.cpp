/*
 * Drops coins through a routine that handles one coin and then starts itself again by name. Start
 * decides once, from the game data, whether it rains at all; after that the spawner's two wave
 * flags decide after each drop whether another follows.
 */
#include "Game/Gameplay/Coins/CoinRain.h"

#include "Game/FrontEnd/GameDataManager.h"
#include "Game/FrontEnd/NamedRoutines.h"
#include "Game/GameScripts/GameAssembly.h"
#include "Game/Gameplay/CoroutineWaits.h"
#include "Game/Gameplay/Creatures/CreatureDifficulty.h"
#include "Game/Gameplay/Creatures/CreatureSpawner.h"
#include "Game/Gameplay/GameLog.h"
#include "Game/Gameplay/GameNames.h"
#include "Game/Gameplay/GamePools.h"
#include "Managed/EngineAPI/GameObject.h"
#include "Managed/EngineAPI/Math/Random.h"
#include "Managed/EngineAPI/Transform.h"
#include "Platform/Xelcor/ClassBuilder.h"

XELCOR_DEFINE_CLASS(Game::CoinRain, GameScripts::kGameAssemblyName, "", "CoinRain", OrvexEngine::MonoBehaviour)
{
    using Game::CoinRain;
    constexpr uint32_t kState = kFieldPublic | kFieldNotSerialized;
    c.Flags(kTypeAttributePublic);
    c.Field<&CoinRain::coinPrefab>("coinPrefab");
    c.Field<&CoinRain::rainArea>("rainArea");
    c.Field<&CoinRain::spawnPosition>("spawnPosition", kState);
    c.Field<&CoinRain::coinsDropped>("coinsDropped", kState);
    c.Field<&CoinRain::spawner>("spawner");
    c.Method<&CoinRain::Start>("Start", kMethodPrivate);
    c.Method<&CoinRain::RainLoop>(Game::Names::kRainLoopRoutine);
}

namespace Game
{
namespace
{
constexpr float kDropInterval = 0.125f;
constexpr int32_t kHighestDropRow = 20;

// The wave flags are read after the drop, so a rain that has started drops at least one coin even
// if the wave is already over.
XELCOR_ITERATOR xelcor::Iterator RunRainLoop(CoinRain* self)
{
    using xelcor::NullCheck;
    co_yield Waits::Seconds(kDropInterval);
    const float width = NullCheck(self->rainArea)->get_transform()->get_localScale().x;
    // A width of 8 gives an x from -4 to 4 around the world's origin, as the area's own position
    // is not used. The whole-number range leaves out its upper end, so heights run from 0 to 19.
    self->spawnPosition = OrvexEngine::Vector3{OrvexEngine::Random::Range(-0.5f * width, 0.5f * width),
                                               float(OrvexEngine::Random::Range(0, kHighestDropRow)), 0.0f};
    self->coinsDropped += 1.0f;
    OrvexEngine::Transform* prefab = NullCheck(self->coinPrefab)->get_transform();
    PoolNamed(Names::kCoinPool)->Spawn(prefab, self->spawnPosition, prefab->get_rotation());
    CreatureSpawner* spawner = NullCheck(self->spawner);
    // Both flags clear means another coin, both set means the end is logged, and just one set
    // stops the rain without a log line.
    if (!spawner->waveEnding && !spawner->waveFullySpawned)
        StartRoutineByName(self, Names::kRainLoopRoutine);
    else if (spawner->waveEnding && spawner->waveFullySpawned)
        LogInfo(Names::kCoinRainEndedLog);
}
}

void CoinRain::Start()
{
    if (xelcor::NullCheck(FindGameData())->beamBossPending)
        return;
    coinsDropped = 0.0f;
    StartRoutineByName(this, Names::kRainLoopRoutine);
}

System::Collections::IEnumerator* CoinRain::RainLoop() { return Routine(RunRainLoop(this)); }
}
