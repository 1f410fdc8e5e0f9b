/*
 * Counts down in a coroutine and destroys the object at the end. Start launches it when autoStart
 * is set; otherwise other code has to start the routine CountDown returns.
 */
#include "Game/Gameplay/Lifetime/DestroyAfterCountdown.h"

#include "Game/GameScripts/GameAssembly.h"
#include "Game/Gameplay/CoroutineWaits.h"
#include "Platform/Xelcor/ClassBuilder.h"

XELCOR_DEFINE_CLASS(Game::DestroyAfterCountdown, GameScripts::kGameAssemblyName, "", "DestroyAfterCountdown", OrvexEngine::MonoBehaviour)
{
    using Game::DestroyAfterCountdown;
    c.Flags(kTypeAttributePublic);
    c.Field<&DestroyAfterCountdown::count>("count");
    c.Field<&DestroyAfterCountdown::interval>("interval");
    c.Field<&DestroyAfterCountdown::autoStart>("autoStart");
    c.Constructor<&DestroyAfterCountdown::_ctor>();
    c.Method<&DestroyAfterCountdown::Start>("Start", kMethodFamily);
    c.Method<&DestroyAfterCountdown::CountDown>("CountDown");
}

namespace Game
{
namespace
{
XELCOR_ITERATOR xelcor::Iterator RunCountDown(DestroyAfterCountdown* self)
{
    // A count of zero or less skips the loop and destroys without waiting.
    while (self->count > 0.0f)
    {
        // Lowered before the wait, so a count of 2 reads 1 and then 0 during its two waits. Both
        // count and interval are read again at each pass, so outside changes take effect there.
        self->count -= 1.0f;
        co_yield Waits::Seconds(self->interval);
    }
    OrvexEngine::Object::Destroy(self->get_gameObject());
}
}

void DestroyAfterCountdown::Start()
{
    if (autoStart)
        StartCoroutine(CountDown());
}

System::Collections::IEnumerator* DestroyAfterCountdown::CountDown()
{
    return Routine(RunCountDown(this));
}
}
