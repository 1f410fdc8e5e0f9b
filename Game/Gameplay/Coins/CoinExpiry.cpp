/*
 * Ties a coin's lifetime to the two pool callbacks: being taken starts a routine that waits,
 * shrinks the coin and despawns it, and being returned cancels that routine.
 */
#include "Game/Gameplay/Coins/CoinExpiry.h"

#include "Game/FrontEnd/NamedRoutines.h"
#include "Game/GameScripts/GameAssembly.h"
#include "Game/Gameplay/CoroutineWaits.h"
#include "Game/Gameplay/GameNames.h"
#include "Game/Gameplay/GamePools.h"
#include "Managed/EngineAPI/Transform.h"
#include "Platform/Xelcor/ClassBuilder.h"

XELCOR_DEFINE_CLASS(Game::CoinExpiry, GameScripts::kGameAssemblyName, "", "CoinExpiry", OrvexEngine::MonoBehaviour)
{
    using Game::CoinExpiry;
    constexpr uint32_t kState = kFieldPublic | kFieldNotSerialized;
    c.Flags(kTypeAttributePublic);
    c.Field<&CoinExpiry::lifetime>("lifetime");
    c.Field<&CoinExpiry::running>("running", kState);
    c.Method<&CoinExpiry::OnTakenFromPool>("OnTakenFromPool");
    c.Method<&CoinExpiry::OnReturnedToPool>("OnReturnedToPool");
    c.Method<&CoinExpiry::ShrinkAndReturn>(Game::Names::kShrinkAndReturnRoutine);
}

namespace Game
{
namespace
{
constexpr float kShrinkFactor = 0.75f;
constexpr float kGoneScale = 0.01f;

XELCOR_ITERATOR xelcor::Iterator RunShrinkAndReturn(CoinExpiry* self)
{
    co_yield Waits::Seconds(self->lifetime);
    if (!self->running)
        co_return;
    OrvexEngine::Transform* own = self->get_transform();
    // From a scale of 1 this takes 17 frames: after 16 the scale is about 0.01002, still above the
    // limit. The time it takes therefore depends on the frame rate.
    while (own->get_localScale().x > kGoneScale)
    {
        own->set_localScale(OrvexEngine::Vector3::op_Multiply(own->get_localScale(), kShrinkFactor));
        co_yield nullptr;
    }
    PoolNamed(Names::kCoinPool)->Despawn(own);
}
}

void CoinExpiry::OnTakenFromPool(Quillomar::SpawnPool*)
{
    StartRoutineByName(this, Names::kShrinkAndReturnRoutine);
    // Setting this after the start is early enough, as the routine reads it only after its wait.
    running = true;
}

void CoinExpiry::OnReturnedToPool(Quillomar::SpawnPool*)
{
    // Without this an old wait could run out after the coin is handed out again and cut its new
    // lifetime short.
    StopAllCoroutines();
    running = false;
}

System::Collections::IEnumerator* CoinExpiry::ShrinkAndReturn() { return Routine(RunShrinkAndReturn(this)); }
}
