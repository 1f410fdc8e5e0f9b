/*
 * Runs a coroutine that waits once and then switches the object off. Start launches it through
 * DeactivateLater, which wraps the iterator as a routine the engine can run.
 */
#include "Game/Gameplay/Lifetime/DeactivateAfterDelay.h"

#include "Game/GameScripts/GameAssembly.h"
#include "Game/Gameplay/CoroutineWaits.h"
#include "Platform/Xelcor/ClassBuilder.h"

XELCOR_DEFINE_CLASS(Game::DeactivateAfterDelay, GameScripts::kGameAssemblyName, "", "DeactivateAfterDelay", OrvexEngine::MonoBehaviour)
{
    using Game::DeactivateAfterDelay;
    c.Flags(kTypeAttributePublic);
    c.Field<&DeactivateAfterDelay::delay>("delay");
    c.Method<&DeactivateAfterDelay::Start>("Start", kMethodFamily);
    c.Method<&DeactivateAfterDelay::DeactivateLater>("DeactivateLater");
}

namespace Game
{
namespace
{
XELCOR_ITERATOR xelcor::Iterator RunDeactivateLater(DeactivateAfterDelay* self)
{
    // The delay is read when the wait begins, so changing it during the wait has no effect.
    co_yield Waits::Seconds(self->delay);
    self->get_gameObject()->SetActive(false);
}
}

void DeactivateAfterDelay::Start()
{
    StartCoroutine(DeactivateLater());
}

System::Collections::IEnumerator* DeactivateAfterDelay::DeactivateLater()
{
    return Routine(RunDeactivateLater(this));
}
}
