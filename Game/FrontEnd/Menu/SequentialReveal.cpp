/*
 * Hides a list of menu items and later shows them in list order, driven by one coroutine. HideAll
 * is the separate first step: Reveal does not hide anything itself, so items still visible when it
 * starts simply stay visible. Delays are read as the coroutine reaches them.
 */
#include "Game/FrontEnd/Menu/SequentialReveal.h"

#include "Game/FrontEnd/NamedRoutines.h"
#include "Game/Gameplay/CoroutineWaits.h"
#include "Game/Gameplay/GameNames.h"
#include "Game/GameScripts/GameAssembly.h"
#include "Managed/EngineAPI/GameObject.h"

XELCOR_DEFINE_CLASS(Game::SequentialReveal, GameScripts::kGameAssemblyName, "", "SequentialReveal", OrvexEngine::MonoBehaviour)
{
    using Game::SequentialReveal;
    c.Flags(kTypeAttributePublic);
    c.Field<&SequentialReveal::firstDelay>("firstDelay");
    c.Field<&SequentialReveal::stepDelay>("stepDelay");
    c.Field<&SequentialReveal::lastDelay>("lastDelay");
    c.Field<&SequentialReveal::items>("items");
    c.Constructor<&SequentialReveal::_ctor>();
    c.Method<&SequentialReveal::HideAll>("HideAll");
    // Registered under the shared name constant, as is RevealDone, because callers start these
    // routines by name.
    c.Method<&SequentialReveal::Reveal>(Game::Names::kRevealRoutine);
    c.Method<&SequentialReveal::RevealDone>(Game::Names::kRevealDoneRoutine);
}

namespace Game
{
void SequentialReveal::_ctor()
{
    items = System::Collections::Generic::List<OrvexEngine::MonoBehaviour*>::New();
}

void SequentialReveal::HideAll()
{
    auto* list = xelcor::NullCheck(items);
    for (int32_t i = 0; i < list->get_Count(); ++i)
        xelcor::NullCheck(list->get_Item(i))->get_gameObject()->SetActive(false);
}

System::Collections::IEnumerator* SequentialReveal::Reveal()
{
    return Routine(RevealSteps(this));
}

// With three items and delays of 1, 0.5 and 2 seconds, items appear at 1, 1.5 and 2. The step
// delay also follows the last item, so the closing routine starts at 4.5.
XELCOR_ITERATOR xelcor::Iterator SequentialReveal::RevealSteps(SequentialReveal* reveal)
{
    co_yield Waits::Seconds(reveal->firstDelay);
    auto* list = xelcor::NullCheck(reveal->items);
    // The count is read again after each wait, so an item appended during the reveal is still
    // shown.
    for (int32_t i = 0; i < list->get_Count(); ++i)
    {
        OrvexEngine::MonoBehaviour* item = xelcor::NullCheck(list->get_Item(i));
        item->get_gameObject()->SetActive(true);
        StartRoutineByName(item, Names::kRevealItemRoutine);
        co_yield Waits::Seconds(reveal->stepDelay);
    }
    co_yield Waits::Seconds(reveal->lastDelay);
    StartRoutineByName(reveal, Names::kRevealDoneRoutine);
}

System::Collections::IEnumerator* SequentialReveal::RevealDone()
{
    return Routine(OneFrame());
}

XELCOR_ITERATOR xelcor::Iterator SequentialReveal::OneFrame()
{
    co_yield nullptr;
}
}
