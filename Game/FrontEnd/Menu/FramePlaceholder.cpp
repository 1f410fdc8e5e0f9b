/*
 * Starts a coroutine by name that yields once and ends, with no effect on the item list or on
 * other objects.
 */
#include "Game/FrontEnd/Menu/FramePlaceholder.h"

#include "Game/FrontEnd/NamedRoutines.h"
#include "Game/Gameplay/CoroutineWaits.h"
#include "Game/GameScripts/GameAssembly.h"

XELCOR_DEFINE_CLASS(Game::FramePlaceholder, GameScripts::kGameAssemblyName, "", "FramePlaceholder", OrvexEngine::MonoBehaviour)
{
    using Game::FramePlaceholder;
    c.Flags(kTypeAttributePublic);
    c.Field<&FramePlaceholder::items>("items");
    c.Constructor<&FramePlaceholder::_ctor>();
    c.Method<&FramePlaceholder::Run>("Run");
    c.Method<&FramePlaceholder::DelayedStart>(FramePlaceholder::kRoutine);
}

namespace Game
{
void FramePlaceholder::_ctor()
{
    items = System::Collections::Generic::List<OrvexEngine::Component*>::New();
}

void FramePlaceholder::Run()
{
    // The same constant registers DelayedStart and starts it here, so the two names cannot drift
    // apart.
    StartRoutineByName(this, kRoutine);
}

System::Collections::IEnumerator* FramePlaceholder::DelayedStart()
{
    return Routine(WaitAFrame());
}

XELCOR_ITERATOR xelcor::Iterator FramePlaceholder::WaitAFrame()
{
    // Yielding null resumes the routine on the next frame, where it finishes.
    co_yield nullptr;
}
}
