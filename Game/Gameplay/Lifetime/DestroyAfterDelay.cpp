/*
 * Schedules the destruction of the object from Start through a routine started by name;
 * DestroyLater supplies the iterator that waits and then destroys. This component never stops the
 * routine itself.
 */
#include "Game/Gameplay/Lifetime/DestroyAfterDelay.h"

#include "Game/FrontEnd/NamedRoutines.h"
#include "Game/GameScripts/GameAssembly.h"
#include "Game/Gameplay/CoroutineWaits.h"
#include "Game/Gameplay/GameNames.h"
#include "Platform/Xelcor/ClassBuilder.h"

XELCOR_DEFINE_CLASS(Game::DestroyAfterDelay, GameScripts::kGameAssemblyName, "", "DestroyAfterDelay", OrvexEngine::MonoBehaviour)
{
    using Game::DestroyAfterDelay;
    c.Flags(kTypeAttributePublic);
    c.Field<&DestroyAfterDelay::delay>("delay");
    c.Method<&DestroyAfterDelay::Start>("Start", kMethodFamily);
    c.Method<&DestroyAfterDelay::DestroyLater>("DestroyLater");
}

namespace Game
{
namespace
{
XELCOR_ITERATOR xelcor::Iterator RunDestroyLater(DestroyAfterDelay* self)
{
    // A later change to the delay does not alter a wait already begun.
    co_yield Waits::Seconds(self->delay);
    OrvexEngine::Object::Destroy(self->get_gameObject());
}
}

void DestroyAfterDelay::Start()
{
    StartRoutineByName(this, Names::kDestroyLaterRoutine);
}

System::Collections::IEnumerator* DestroyAfterDelay::DestroyLater()
{
    return Routine(RunDestroyLater(this));
}
}
