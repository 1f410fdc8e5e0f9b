/*
 * Gives a blast its size, its short life and its damage. Start sets the scale, while
 * OnTakenFromPool starts the Expire routine on each spawn, which hands the object back to the
 * effects pool. In between, each tagged collider that enters the trigger is sent one damage
 * message.
 */
#include "Game/Gameplay/Creatures/ExplosionBlast.h"

#include "Game/FrontEnd/NamedRoutines.h"
#include "Game/GameScripts/GameAssembly.h"
#include "Game/Gameplay/CoroutineWaits.h"
#include "Game/Gameplay/GameNames.h"
#include "Game/Gameplay/GamePools.h"
#include "Managed/EngineAPI/Components/Collider2D.h"
#include "Managed/EngineAPI/GameObject.h"
#include "Managed/EngineAPI/Math/Random.h"
#include "Managed/EngineAPI/Transform.h"
#include "Platform/Xelcor/Allocation.h"
#include "Platform/Xelcor/ClassBuilder.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"
#include "Platform/Xelcor/SemanticChecks.h"

XELCOR_DEFINE_CLASS(Game::ExplosionBlast, GameScripts::kGameAssemblyName, "", "ExplosionBlast", OrvexEngine::MonoBehaviour)
{
    using Game::ExplosionBlast;
    c.Flags(kTypeAttributePublic);
    c.Method<&ExplosionBlast::Start>("Start", kMethodPrivate);
    c.Method<&ExplosionBlast::OnTakenFromPool>("OnTakenFromPool", kMethodPrivate);
    c.Method<&ExplosionBlast::Expire>(Game::Names::kExpireRoutine);
    c.Method<&ExplosionBlast::OnTriggerEnter2D>("OnTriggerEnter2D", kMethodPrivate);
}

namespace Game
{
namespace
{
constexpr float kBlastDamage = 3.0f;
constexpr float kBlastLifetime = 0.25f;
}

void ExplosionBlast::Start()
{
    // The whole-number range leaves out its upper end, so the size is 14 to 19. Start runs once
    // per object, so a blast reused from the pool keeps its size.
    const float size = float(OrvexEngine::Random::Range(14, 20));
    get_transform()->set_localScale(OrvexEngine::Vector3{size, size, 1.0f});
}

// The timer starts here and not in Start, which does not run again for a reused object; without it
// a reused blast would never go back.
void ExplosionBlast::OnTakenFromPool() { StartRoutineByName(this, Names::kExpireRoutine); }

System::Collections::IEnumerator* ExplosionBlast::Expire() { return Routine(RunExpire(this)); }

XELCOR_ITERATOR xelcor::Iterator ExplosionBlast::RunExpire(ExplosionBlast* self)
{
    co_yield Waits::Seconds(kBlastLifetime);
    PoolNamed(Names::kEffectsPool)->Despawn(self->get_transform());
}

void ExplosionBlast::OnTriggerEnter2D(OrvexEngine::Collider2D* other)
{
    xelcor::NullCheck(other);
    if (!other->CompareTag(System::String::FromUtf8(Names::kHazardTargetTag)) && !other->CompareTag(System::String::FromUtf8(Names::kShipTag)))
        return;
    // The message carries its argument as an object, so the float is boxed; the receiving method
    // has to take a single float.
    other->get_gameObject()->SendMessage(System::String::FromUtf8(Names::kTakeDamageMethod), reinterpret_cast<System::Object*>(xelcor::Box(kBlastDamage)));
}
}
