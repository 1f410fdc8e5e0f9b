/*
 * Gives a spark a random square size on enable and returns it to a pool after its lifetime. The
 * hand-out notes which pool to return to, and the routine started on enable reads that note when
 * its wait is over.
 */
#include "Game/Gameplay/Effects/RandomScaleSpark.h"

#include "Game/GameScripts/GameAssembly.h"
#include "Game/Gameplay/CoroutineWaits.h"
#include "Game/Gameplay/GameNames.h"
#include "Game/Gameplay/GamePools.h"
#include "Managed/EngineAPI/Math/Random.h"
#include "Managed/EngineAPI/Transform.h"

XELCOR_DEFINE_CLASS(Game::RandomScaleSpark, GameScripts::kGameAssemblyName, "", "RandomScaleSpark", OrvexEngine::MonoBehaviour)
{
    using Game::RandomScaleSpark;
    c.Flags(kTypeAttributePublic);
    c.Field<&RandomScaleSpark::lifetime>("lifetime");
    c.Field<&RandomScaleSpark::handedOutBy>("handedOutBy", kFieldPublic | kFieldNotSerialized);
    c.Constructor<&RandomScaleSpark::_ctor>();
    c.Method<&RandomScaleSpark::OnEnable>("OnEnable");
    c.Method<&RandomScaleSpark::Start>("Start");
    c.Method<&RandomScaleSpark::OnTakenFromPool>("OnTakenFromPool");
}

namespace Game
{
namespace
{
constexpr float kSparkSmallest = 3.0f;
constexpr float kSparkLargest = 5.0f;
}

void RandomScaleSpark::_ctor() { lifetime = 0.125f; }

void RandomScaleSpark::OnEnable()
{
    const float size = OrvexEngine::Random::Range(kSparkSmallest, kSparkLargest);
    get_transform()->set_localScale(OrvexEngine::Vector3{size, size, 0.0f});
    // Deactivating an object ends its coroutines, so each enable has to start the wait afresh.
    StartCoroutine(Routine(RunLifetime(this)));
}

XELCOR_ITERATOR xelcor::Iterator RandomScaleSpark::RunLifetime(RandomScaleSpark* spark)
{
    co_yield Waits::Seconds(spark->lifetime);
    // Read after the wait, so a hand-out message that arrives after the enable still counts.
    Quillomar::SpawnPool* pool = spark->handedOutBy;
    // The test is false for a destroyed pool as well as for null; both fall back to the effects
    // pool.
    if (!OrvexEngine::Object::op_Implicit(pool))
        pool = PoolNamed(Names::kEffectsPool);
    pool->Despawn(spark->get_transform());
}
}
