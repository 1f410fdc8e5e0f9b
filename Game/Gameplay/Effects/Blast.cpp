/*
 * Runs one short life per take from the pool: being taken starts the expiry routine and sets a
 * size, trigger entries deal damage meanwhile, and the routine returns the object at the end.
 * Because the object is reused, the set-up hangs on the pool's message and not on Start, which the
 * engine runs only once.
 */
#include "Game/Gameplay/Effects/Blast.h"

#include "Game/FrontEnd/NamedRoutines.h"
#include "Game/GameScripts/GameAssembly.h"
#include "Game/Gameplay/CoroutineWaits.h"
#include "Game/Gameplay/GameNames.h"
#include "Game/Gameplay/GamePools.h"
#include "Managed/EngineAPI/Components/Collider2D.h"
#include "Managed/EngineAPI/GameObject.h"
#include "Managed/EngineAPI/Math/Random.h"
#include "Managed/EngineAPI/Transform.h"
#include "Platform/Xelcor/ClassBuilder.h"

XELCOR_DEFINE_CLASS(Game::Blast, GameScripts::kGameAssemblyName, "", "Blast", OrvexEngine::MonoBehaviour)
{
    using Game::Blast;
    c.Flags(kTypeAttributePublic);
    c.Method<&Blast::OnTakenFromPool>("OnTakenFromPool", kMethodPrivate);
    c.Method<&Blast::OnTriggerEnter2D>("OnTriggerEnter2D", kMethodPrivate);
    c.Method<&Blast::Expire>("Expire", kMethodPrivate);
}

namespace Game
{
namespace
{
constexpr int32_t kSmallestSize = 7;
// Exclusive bound of the integer Range, so the sizes are whole numbers from 7 to 11.
constexpr int32_t kPastLargestSize = 12;
constexpr float kLifetime = 0.25f;
constexpr float kDamage = 1.0f;
}

void Blast::OnTakenFromPool()
{
    StartRoutineByName(this, Names::kExpireRoutine);
    const float size = float(OrvexEngine::Random::Range(kSmallestSize, kPastLargestSize));
    get_transform()->set_localScale(OrvexEngine::Vector3{size, size, 1.0f});
}

void Blast::OnTriggerEnter2D(OrvexEngine::Collider2D* other)
{
    // The message comes on entry only, so a creature that stays inside is not hit again. The
    // damage is boxed because SendMessage takes an object.
    if (xelcor::NullCheck(other)->CompareTag(System::String::FromUtf8(Names::kCreatureTag)))
        other->get_gameObject()->SendMessage(System::String::FromUtf8(Names::kTakeDamageMethod), reinterpret_cast<System::Object*>(xelcor::Box(kDamage)));
}

System::Collections::IEnumerator* Blast::Expire() { return Routine(RunExpire(this)); }

// Static, with the blast passed in explicitly, so the routine holds its own pointer to it across
// the wait.
XELCOR_ITERATOR xelcor::Iterator Blast::RunExpire(Blast* self)
{
    co_yield Waits::Seconds(kLifetime);
    // Despawned and not destroyed, so that the pool can hand the same object out again.
    PoolNamed(Names::kEffectsPool)->Despawn(self->get_transform());
}
}
